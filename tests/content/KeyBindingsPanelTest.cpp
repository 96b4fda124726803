/*
 * Drives the keyboard layout panel through the real menu: taps go to controls on screen and keys
 * go through the engine's input. Results are read back from the button labels, the shared vehicle
 * settings and the bindings file. SetUp registers the file before it starts the menu, then taps
 * its way to the panel, so each test begins with the panel open.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "content/gameplay/ScreenTaps.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "menu/MenuFixture.h"
#include "packages/controls/KeyBindings.h"
#include "packages/controls/KeyRemapPanel.h"
#include "packages/vehicle/VehicleSettings.h"

namespace {

// The keyboard layout of the Controls panel, clicked and typed as a player
// does, with the bindings file in a data folder of its own.
class KeyBindingsPanelTest : public menu_testing::MenuFixture {
 protected:
  gameplay_testing::ScreenTaps taps{engine};
  testing_support::TempDir dataDir;
  // Not owned here: the engine's services hold the object, and this points to it from SetUp on.
  packages::KeyBindingsFile* file = nullptr;

  void SetUp() override {
    MenuFixture::SetUp();
    file = &engine.services().set(std::make_shared<packages::KeyBindingsFile>(packages::keyBindingsFileIn(dataDir.path())));
    startMenu();
    runFor(0.5f);
    tap("Play");
    tap("Controls");
    tap("Keyboard And Pad");
  }
  // A failed ASSERT in a helper leaves the helper, not the test, so the test's later checks still
  // run and may fail as well.
  void tap(const char* control) {
    ASSERT_TRUE(taps.tap(control)) << control << " is not on screen";
    runFor(0.2f);
  }
  // Frames run between press and release, and again afterwards, so the game sees both as separate
  // events before the next step.
  void type(const char* key) {
    engine.input().pressKey(key);
    frames(2);
    engine.input().releaseKey(key);
    frames(2);
  }
  packages::KeyRemapPanel& panel() {
    auto* p = scene().findObjectOfType<packages::KeyRemapPanel>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // Reads the label the player sees, not the stored binding. A missing button or label child gives
  // "<missing>", which fails the comparison with a readable message.
  std::string keyShown(const char* action) {
    engine::UIButton* b = taps.button(std::string("Binding ") + action);
    engine::Transform* t = b ? b->sceneObject().transform().find("Text") : nullptr;
    return t ? t->sceneObject().getComponent<engine::UIText>()->text : "<missing>";
  }
  // An action the panel doesn't list gives rows.size(), so the result is a valid index only for a
  // listed one.
  std::size_t row(const std::string& action) {
    for (std::size_t i = 0; i < panel().rows.size(); ++i)
      if (panel().rows[i].action == action) return i;
    return panel().rows.size();
  }
  packages::VehicleSettings& settings() { return engine.services().getOrCreate<packages::VehicleSettings>(); }
};

TEST_F(KeyBindingsPanelTest, ClickAnActionThenPressAKeyAndItIsSavedForNextTime) {
  EXPECT_EQ(keyShown("boost"), "F");
  EXPECT_FALSE(std::filesystem::exists(file->file())) << "nothing written until a key changes";

  tap("Binding boost");
  EXPECT_TRUE(panel().listening());
  EXPECT_EQ(keyShown("boost"), "press a key");
  type("f9");  // the screenshot key stays the screenshot's
  EXPECT_TRUE(panel().listening());
  type("g");
  EXPECT_FALSE(panel().listening());
  EXPECT_EQ(keyShown("boost"), "G");
  EXPECT_EQ(settings().boostKB, "g") << "the rickshaw listens to the new key";

  // Boost started on F, so a G in this fresh object shows the file was written and read back.
  packages::VehicleSettings reread;
  EXPECT_EQ(file->load(reread, log), packages::KeyBindingsFile::Loaded::Applied);
  EXPECT_EQ(reread.boostKB, "g");

  tap("Binding gas");
  type("escape");
  EXPECT_FALSE(panel().listening());
  EXPECT_EQ(keyShown("gas"), "W") << "Escape leaves the key as it was";
}

TEST_F(KeyBindingsPanelTest, AKeyTwoActionsShareIsMarkedOnBothUntilOneMoves) {
  tap("Binding boost");
  // Space is already the handbrake's key, so this makes the clash.
  type("space");
  const std::size_t boost = row("boost");
  const std::size_t handbrake = row("handbrake");
  EXPECT_TRUE(panel().marked(boost));
  EXPECT_TRUE(panel().marked(handbrake));
  EXPECT_FALSE(panel().marked(row("gas")));
  EXPECT_EQ(panel().rows[boost].face->color, panel().conflictColour);
  EXPECT_NE(panel().status->text.find("two things"), std::string::npos) << panel().status->text;

  // Moving one of the two is enough to clear both marks; boost keeps space.
  tap("Binding handbrake");
  type("b");
  EXPECT_FALSE(panel().marked(boost));
  EXPECT_FALSE(panel().marked(handbrake));
  EXPECT_EQ(panel().rows[boost].face->color, panel().keyColour);
  EXPECT_EQ(settings().handbrakeKB, "b");
}

}  // namespace
