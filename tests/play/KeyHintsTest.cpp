/*
 * Checks the list of driving hints built from the vehicle settings: how key names are written,
 * which rows appear and in what order. The first rows are checked by position and later ones by
 * action name, through a small lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/KeyHints.h"

namespace {

// Returns a pointer into the given list, or null if the action isn't there. It is valid only while
// that list lives, which is why the tests keep the hints in a named variable.
const play::KeyHint* find(const std::vector<play::KeyHint>& hints, const std::string& action) {
  auto it = std::find_if(hints.begin(), hints.end(), [&](const play::KeyHint& h) { return h.action == action; });
  return it == hints.end() ? nullptr : &*it;
}

TEST(KeyHintsTest, KeyNamesReadAsTheKeyboardPrintsThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"w", "W"}, {"space", "Space"}, {"left shift", "Left Shift"}, {"f9", "F9"}, {"", ""}};
  for (const auto& [key, caption] : cases) EXPECT_EQ(play::keyCaption(key), caption) << key;
  EXPECT_EQ(play::keysCaption({"w", "", "up"}), "W / Up") << "an unbound slot is left out";
}

TEST(KeyHintsTest, TheDefaultsListTheDrivingKeysInTheOrderANewPlayerNeedsThem) {
  const std::vector<play::KeyHint> hints = play::drivingKeyHints(packages::VehicleSettings{});
  ASSERT_GE(hints.size(), 5u);
  EXPECT_EQ(hints[0].action, "Gas");
  EXPECT_EQ(hints[0].keys, "W / Up");
  EXPECT_EQ(hints[1].keys, "S / Down");
  EXPECT_EQ(hints[2].keys, "A D / Left Right") << "left and right keys read in pairs";
  // ASSERT comes before the lines that follow the pointer, so a missing row ends the test instead
  // of crashing it.
  ASSERT_NE(find(hints, "Handbrake"), nullptr);
  EXPECT_EQ(find(hints, "Handbrake")->keys, "Space");
  EXPECT_EQ(find(hints, "Handbrake")->pad, "A");
  EXPECT_EQ(find(hints, "Gear up"), nullptr) << "the automatic gearbox shifts by itself";
  EXPECT_LE(static_cast<int>(hints.size()), play::kMostKeyHints);
}

TEST(KeyHintsTest, TheHintsFollowTheBindingsAndTheGearbox) {
  packages::VehicleSettings settings;
  settings.boostKB = "left alt";
  // An empty key removes the keyboard binding only; the row stays, with an empty caption, for the
  // gamepad.
  settings.hazardIndicatorKB = "";
  // Manual shifting adds the gear rows, which brings the list to its largest size, checked at the
  // end.
  settings.useAutomaticGear = false;
  const std::vector<play::KeyHint> hints = play::drivingKeyHints(settings);
  ASSERT_NE(find(hints, "Boost"), nullptr);
  EXPECT_EQ(find(hints, "Boost")->keys, "Left Alt");
  ASSERT_NE(find(hints, "Hazard lights"), nullptr) << "the pad still has it";
  EXPECT_EQ(find(hints, "Hazard lights")->keys, "");
  ASSERT_NE(find(hints, "Gear up"), nullptr);
  EXPECT_EQ(find(hints, "Gear up")->keys, "Left Shift");
  EXPECT_EQ(find(hints, "Gear down")->pad, "LB");
  EXPECT_EQ(static_cast<int>(hints.size()), play::kMostKeyHints) << "every row of the panels is used";
}

}  // namespace
