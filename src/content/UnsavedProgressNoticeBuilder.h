#pragma once

namespace engine {
class Scene;
}

namespace content {

// A canvas above every other one with the "progress not saved" banner at the
// top of the screen, hidden while saving works.
void buildUnsavedProgressNotice(engine::Scene& scene);

}  // namespace content
