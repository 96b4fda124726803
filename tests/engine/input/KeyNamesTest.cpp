/*
 * Checks which strings count as key names and which as axis names, with near misses beside the
 * valid ones.
 */
#include "engine/input/KeyNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KeyNamesTest, NamesTheWindowSendsAreKnownAndLookAlikesAreNot) {
  const std::vector<std::string> known = {"w",        "a",      "0",         "9",           "space",   "left shift",
                                          "right ctrl", "escape", "return",    "f1",          "f12",     "keypad 4",
                                          "up",       "pageup", "backspace", "keypad enter", "["};
  // The near misses differ by one detail each: a capital, a missing or extra space, a number
  // outside f1 to f12, a leading zero as in "f01", or a second keypad digit.
  const std::vector<std::string> unknown = {"",   "W",       "jump", "leftshift", "f0",  "f13", "f01",
                                            "ww", "keypad ", "Space", " space",    "\x01", "keypad 10"};
  for (const std::string& name : known) EXPECT_TRUE(engine::isKeyName(name)) << '"' << name << '"';
  for (const std::string& name : unknown) EXPECT_FALSE(engine::isKeyName(name)) << '"' << name << '"';
  for (const char* axis : {"Horizontal", "Vertical", "Mouse ScrollWheel"}) EXPECT_TRUE(engine::isAxisName(axis)) << axis;
  for (const char* axis : {"horizontal", "Sideways", ""}) EXPECT_FALSE(engine::isAxisName(axis)) << axis;
}

}  // namespace
