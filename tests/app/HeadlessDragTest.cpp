#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Options.h"
#include "app/RunModes.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "menu/MouseOrbitImproved.h"
#include "packages/links/OutwardLinks.h"

namespace {

struct Seen {
  float heading;
  engine::Quaternion camera;
};

// `rickshaw --headless --script` from the splash into the showroom, then the
// pointer dragged across the rickshaw by `dragPixels` (0: no drag at all).
Seen showroomAfterDrag(float dragPixels) {
  engine::Log log;
  engine::Engine engine(log);
  engine.services().getOrCreate<packages::UrlOpener>().setOpener([](const std::string&) { return true; });
  content::registerGameScenes(engine.scenes().list());
  engine.scenes().startWith(content::kSplashScene);
  std::string text = "2.5 tap 640 420\n";  // title: Play
  if (dragPixels != 0.0f) {
    const float from = 640.0f - dragPixels * 0.5f;
    text += "3.5 pointer down " + std::to_string(from) + " 450\n";
    for (int step = 1; step <= 10; ++step)
      text += std::to_string(3.5 + 0.05 * step) + " pointer move " + std::to_string(from + dragPixels * step / 10.0f) +
              " 450\n";
    text += "4.1 pointer up " + std::to_string(from + dragPixels) + " 450\n";
  }
  text += "4.6 end\n";
  std::string error;
  std::optional<engine::InputScript> script = engine::InputScript::parse(text, error);
  EXPECT_TRUE(script) << error;
  EXPECT_EQ(app::runHeadless(app::Options{}, engine, &*script), 0);
  EXPECT_TRUE(log.contains("Panel shown: Showroom"));
  engine::SceneObject* camera = engine.scenes().activeScene()->find("Main Camera");
  EXPECT_NE(camera, nullptr);
  const auto* orbit = camera ? camera->getComponent<menu::MouseOrbitImproved>() : nullptr;
  EXPECT_NE(orbit, nullptr);
  Seen seen{orbit ? orbit->heading() : 0.0f, camera ? camera->transform().rotation() : engine::Quaternion::identity()};
  engine.scenes().unloadAll();
  return seen;
}

// A script's drag turns the showroom camera headless as the mouse does in a
// window, each way; with no drag it stays where the showroom put it.
TEST(HeadlessDragTest, AScriptedDragCirclesTheShowroomCameraRoundTheRickshaw) {
  const Seen still = showroomAfterDrag(0.0f);
  const Seen right = showroomAfterDrag(240.0f);
  const Seen left = showroomAfterDrag(-240.0f);
  EXPECT_GT(right.heading, still.heading + 10.0f);
  EXPECT_LT(left.heading, still.heading - 10.0f);
  EXPECT_NEAR(right.heading - still.heading, still.heading - left.heading, 1.0f) << "the same drag either way";
  EXPECT_GT(engine::Quaternion::angle(still.camera, right.camera), 10.0f) << "the player sees the view turn";
}

}  // namespace
