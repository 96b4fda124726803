#pragma once

#include <string_view>

namespace engine {

// The names the window gives keys (SDL's key names in lower case: "w",
// "left shift", "keypad 4", "f9"), so a script or a settings file naming a
// key that no keyboard sends can be told at once.
bool isKeyName(std::string_view name);

// The axes the engine and the game read: the two driving axes, the wheel and
// the mouse movement.
bool isAxisName(std::string_view name);

}  // namespace engine
