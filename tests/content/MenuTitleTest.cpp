#include <gtest/gtest.h>

#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "menu/MenuFixture.h"

namespace {

// The title shows the town and the rickshaw on its stand in their own warm
// colours; only the logo gets a shade of its own to stand out on the sky.
class MenuTitleTest : public menu_testing::MenuFixture {};

float area(const engine::Rect& r) { return r.width * r.height; }

// The logo's box is wider than its letters: the backing must hold its middle.
bool behind(const engine::Rect& backing, const engine::Rect& logo) {
  const float x = logo.x + logo.width * 0.5f;
  return backing.xMin() <= x && x <= backing.xMax() && backing.yMin() <= logo.yMin() && logo.yMax() <= backing.yMax();
}

TEST_F(MenuTitleTest, NothingDimsTheWholeSceneAndTheLogoHasABackingOfItsOwn) {
  startMenu();
  frames(30);  // the logo's slide settles
  auto& m = menu();
  ASSERT_TRUE(shown(m.MainMenu));
  const engine::Rect screen = m.MainMenu->getComponent<engine::UIRect>()->screenRect();
  engine::Rect logo;
  for (const auto* text : m.MainMenu->getComponentsInChildren<engine::UIText>())
    if (text->text == "RICKSHAW") logo = text->sceneObject().getComponent<engine::UIRect>()->screenRect();
  ASSERT_GT(area(logo), 0.0f) << "the title has its logo";

  bool logoBacked = false;
  for (const auto* image : m.MainMenu->getComponentsInChildren<engine::UIImage>()) {
    const engine::Rect r = image->sceneObject().getComponent<engine::UIRect>()->screenRect();
    if (area(r) > area(screen) * 0.5f) {
      EXPECT_LT(image->color.a, 0.05f) << image->sceneObject().name() << " shades most of the screen";
    }
    if (image->color.a > 0.0f && behind(r, logo) && area(r) < area(screen) * 0.25f) logoBacked = true;
  }
  EXPECT_TRUE(logoBacked) << "a shade of the logo's own size behind it";
}

}  // namespace
