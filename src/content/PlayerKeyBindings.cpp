/*
 * Registers the key bindings file as a service and applies it to the vehicle settings.
 */
#include "content/PlayerKeyBindings.h"

#include <memory>

#include "content/GameRecords.h"
#include "engine/Engine.h"
#include "packages/controls/KeyBindings.h"
#include "packages/vehicle/VehicleSettings.h"

namespace content {

void loadPlayerKeyBindings(engine::Engine& engine, const std::filesystem::path& dataDirectory) {
  loadGameRecords(engine);
  auto& services = engine.services();
  auto& file = services.set(std::make_shared<packages::KeyBindingsFile>(packages::keyBindingsFileIn(dataDirectory)));
  // With no vehicle settings registered nothing is loaded, but the file service is still there.
  if (auto* settings = services.find<packages::VehicleSettings>()) file.load(*settings, engine.log());
}

}  // namespace content
