// The driver on foot drawn for real: mid-stride the legs stand apart, as a
// walker's do, where standing they hang together. Pictures of the walk go to
// /tmp/onfoot-shots/ for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "content/gameplay/OnFootDriver.h"
#include "engine/input/Input.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/store/ProgressStore.h"
#include "play/LeftJoystickPlayerController.h"
#include "play/WalkCycle.h"
#include "progress/ProgressKeys.h"
#include "vehicle/ProvingGround.h"

namespace {

using engine::Vector3;

const std::filesystem::path kShots = "/tmp/onfoot-shots";

class OnFootRenderTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  void SetUp() override {
    if (!gl.open(640, 360)) GTEST_SKIP() << "no OpenGL context could be made: " << gl.failure;
  }
  void startWalker(int character) {
    engine.store().setInt(progress::keys::kCharacterNo, character);
    startScene([this](engine::Scene& s) {
      vehicle::buildProvingGround(s, 200.0f);
      driver = content::buildOnFootDriver(s);
      camera = &s.createObject("Main Camera").addComponent<engine::Camera>();
    });
    frames(1);
    gait = driver.controller->rotationTarget->getComponent<play::WalkCycle>();
    // The masks below measure the figure's own outline, not the patch it casts on the ground.
    for (engine::BlobShadow* shadow : scene().findObjectsOfType<engine::BlobShadow>()) shadow->setEnabled(false);
  }
  // The camera a few metres off the figure, looking at its middle.
  void lookFrom(Vector3 offset) {
    const Vector3 middle = driver.root->transform().position() + Vector3{0.0f, 0.85f, 0.0f};
    camera->transform().setPosition(middle + offset);
    camera->transform().setRotation(engine::Quaternion::lookRotation(-offset));
  }
  std::vector<std::uint8_t> draw() {
    gl.renderer->render(scene(), gl.width(), gl.height());
    return engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
  }
  // Pixels where the figure is: the frame with it against the frame without.
  std::vector<bool> figureMask() {
    const auto with = draw();
    driver.root->setActive(false);
    const auto without = draw();
    driver.root->setActive(true);
    std::vector<bool> mask(with.size() / 4);
    for (std::size_t i = 0; i < mask.size(); ++i) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(with[i * 4 + c] - without[i * 4 + c]);
      mask[i] = d > 24;
    }
    return mask;
  }
  // Side-on, how wide the figure is across its shins, in pixels.
  int shinSpan() {
    const auto mask = figureMask();
    const int w = gl.width(), h = gl.height();
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (mask[static_cast<std::size_t>(y * w + x)]) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (bottom < 0) return 0;
    const int tall = bottom - top;
    int left = w, right = -1;
    for (int y = bottom - tall * 25 / 100; y < bottom - tall * 8 / 100; ++y)
      for (int x = 0; x < w; ++x)
        if (mask[static_cast<std::size_t>(y * w + x)]) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return right < 0 ? 0 : right - left;
  }
  void save(const char* name) {
    std::filesystem::create_directories(kShots);
    draw();
    engine::SceneRenderer::captureScreenshot(kShots / name, gl.width(), gl.height(), log);
  }
  // Walks on until the legs are at their widest.
  void walkToMidStride() {
    engine.input().pressKey("w");
    runFor(1.0f);
    for (int i = 0; i < 100 && std::fabs(gait->currentPose().leftLeg) < gait->legSwingDegrees * 0.97f; ++i) frames(1, 0.005f);
  }
  content::OnFootDriver driver;
  engine::Camera* camera = nullptr;
  play::WalkCycle* gait = nullptr;
};

TEST_F(OnFootRenderTest, MidStrideTheLegsStandApart) {
  startWalker(0);
  runFor(0.5f);
  const Vector3 side{3.2f, 0.0f, 0.0f};
  lookFrom(side);
  const int standing = shinSpan();
  save("standing-side.png");
  ASSERT_GT(standing, 0) << "the figure is in the picture";

  walkToMidStride();
  lookFrom(side);
  const int striding = shinSpan();
  save("walking-mid-stride-side.png");
  EXPECT_GT(striding, standing * 2) << "standing " << standing << " px, striding " << striding << " px";

  lookFrom({2.3f, 0.9f, 2.3f});
  save("walking-mid-stride-three-quarter.png");
}

TEST_F(OnFootRenderTest, EveryDriverWalks) {
  const char* names[] = {"walking-driver-0.png", "walking-driver-1.png", "walking-driver-2.png"};
  for (int character = 0; character < 3; ++character) {
    SCOPED_TRACE(character);
    startWalker(character);
    walkToMidStride();
    lookFrom({2.6f, 0.5f, 1.2f});
    EXPECT_GT(shinSpan(), 0);
    save(names[character]);
  }
}

}  // namespace
