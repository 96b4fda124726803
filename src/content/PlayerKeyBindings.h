#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

namespace content {

// Loads the game records, then puts the player's own keys (from the bindings
// file in their data folder) over the vehicle settings' defaults, and keeps
// the file as a service so a changed key can be saved there.
void loadPlayerKeyBindings(engine::Engine& engine, const std::filesystem::path& dataDirectory);

}  // namespace content
