/*
 * Checks whether a piece of text is an accepted key or axis name. A key name passes if it is one
 * letter or digit, a prefix followed by a number in range, or an exact entry in a fixed table;
 * axis names have a table of their own. Matching is case-sensitive and no state is kept.
 */
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// The size must match the list: a larger number would leave empty entries at the end, and an empty
// name would then pass as a key.
constexpr std::array<std::string_view, 52> kNamedKeys = {
    "return",       "escape",      "backspace",   "tab",         "space",       "-",          "=",
    "[",            "]",           "\\",          ";",           "'",           "`",          ",",
    ".",            "/",           "capslock",    "printscreen", "scrolllock",  "pause",      "insert",
    "home",         "pageup",      "delete",      "end",         "pagedown",    "right",      "left",
    "down",         "up",          "numlock",     "keypad /",    "keypad *",    "keypad -",   "keypad +",
    "keypad enter", "keypad .",    "left ctrl",   "left shift",  "left alt",    "left gui",   "right ctrl",
    "right shift",  "right alt",   "right gui",   "menu",        "application", "keypad =",   "mute",
    "volumeup",     "volumedown",  "#",
};

constexpr std::array<std::string_view, 5> kAxes = {"Horizontal", "Vertical", "Mouse ScrollWheel", "Mouse X",
                                                   "Mouse Y"};

constexpr int kFunctionKeys = 12;

bool isLetterOrDigit(std::string_view name) {
  return name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'));
}

bool isNumbered(std::string_view name, std::string_view prefix, int first, int last) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  const std::string_view digits = name.substr(prefix.size());
  // One spelling per number: "f7" passes but "f07" does not. A lone "0" is still allowed, for
  // "keypad 0".
  if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return false;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number >= first && number <= last;
}

}  // namespace

bool isKeyName(std::string_view name) {
  return isLetterOrDigit(name) || isNumbered(name, "f", 1, kFunctionKeys) || isNumbered(name, "keypad ", 0, 9) ||
         std::find(kNamedKeys.begin(), kNamedKeys.end(), name) != kNamedKeys.end();
}

bool isAxisName(std::string_view name) { return std::find(kAxes.begin(), kAxes.end(), name) != kAxes.end(); }

}  // namespace engine
