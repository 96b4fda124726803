#pragma once

#include <string>
#include <vector>

#include "packages/controls/KeyBindings.h"
#include "packages/vehicle/VehicleSettings.h"

namespace play {

// One line of the key-hint panel: what the player does, the keys that do it
// and the pad control that does it ("Gas", "W / Up", "RT").
struct KeyHint {
  std::string action;
  std::string keys;
  std::string pad;
};

using packages::keyCaption;
using packages::keysCaption;

// The driving controls as the settings bind them, in the order a new player
// needs them. The gear keys show only with the manual gearbox; an action with
// no key and no pad control is left out. The pad controls are the ones the
// window binds to the same actions.
std::vector<KeyHint> drivingKeyHints(const packages::VehicleSettings& settings);
// The most lines drivingKeyHints gives (with the manual gearbox).
inline constexpr int kMostKeyHints = 14;

}  // namespace play
