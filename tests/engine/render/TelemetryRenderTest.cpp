#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "vehicle/VehicleTestScene.h"
#include "GlTestContext.h"
#include "WindowRendererTesting.h"
#include "engine/render/ScreenCapture.h"
#include "engine/window/WindowRenderer.h"
#include "vehicle/TelemetryOverlay.h"
#include "vehicle/VehicleAddOns.h"

namespace {

using vehicle::Kestro_CarControllerV3;

// The read-out as a player sees it, drawn by the real renderer in a hidden
// window and read back.
class TelemetryRender : public vehicle_testing::VehicleFixture {
 protected:
  render_testing::GlTestContext gl;
  std::unique_ptr<engine::WindowRenderer> renderer;

  void SetUp() override {
    VehicleFixture::SetUp();
    if (!gl.open(1024, 400)) GTEST_SKIP() << "no OpenGL context could be made: " << gl.failure;
    renderer = render_testing::attachWindowRenderer(gl, engine);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    engine.setRenderer(nullptr);
    engine.scenes().unloadAll();
    renderer.reset();
  }
  static bool grey(const render_testing::GlTestContext::Rgb& p) {
    return std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12 && p.r > 50 && p.r < 140;
  }
};

TEST_F(TelemetryRender, PanelAndPedalBarsShowOnlyWhileTheSwitchIsOn) {
  Kestro_CarControllerV3& car = bareController<Kestro_CarControllerV3>(
      [](Kestro_CarControllerV3& k) { vehicle::fitVehicleAddOns(k.sceneObject()); });
  frames(1);
  const int half = gl.width() / 2;
  // Inside the panel, clear of the text columns; and on the gas bar's baseline.
  const int panelX = half - 396, panelY = 150;
  const int gasX = half - 15, gasY = 255;
  EXPECT_FALSE(grey(gl.pixel(panelX, panelY))) << "the switch is off";

  settings().useTelemetry = true;
  settings().useAutomaticGear = false;  // no gear change to cut the gas
  car.stopAllRoutines();
  car.changingGear = false;
  car.canControl = false;
  frames(1);
  EXPECT_FALSE(grey(gl.pixel(panelX, panelY))) << "not drawn while the vehicle is out of control";

  car.canControl = true;
  car.engineRunning = true;
  car.fuelInput = 1.0f;
  holdGas(1.0f);
  frames(1);
  EXPECT_TRUE(grey(gl.pixel(panelX, panelY)));
  ASSERT_FLOAT_EQ(car._gasInput(), 1.0f);
  const auto bar = gl.pixel(gasX, gasY);
  EXPECT_GT(bar.g, 200) << "the gas bar is green";
  EXPECT_LT(bar.r, 60);
  // RICKSHAW_KEEP_PNG=/some/file.png keeps a picture of the read-out.
  if (const char* keep = std::getenv("RICKSHAW_KEEP_PNG")) {
    engine.services().getOrCreate<engine::ScreenCapture>().request(keep);
    frames(1);
  }
}

// A rickshaw driven on the proving ground with the read-out switched on:
// the panel is up while it runs, and its numbers are the drive's.
TEST_F(TelemetryRender, DrivenRickshawShowsTheReadOutWithItsSpeed) {
  settings().useTelemetry = true;
  Kestro_CarControllerV3& car = rickshawOnGround(0);
  holdGas(1.0f);
  runFor(3.0f);
  ASSERT_GT(car.speed, 10.0f);
  const int half = gl.width() / 2;
  EXPECT_TRUE(grey(gl.pixel(half - 396, 150))) << "the panel is drawn over the drive";
  const auto labels = vehicle::TelemetryOverlay::labels(car, static_cast<float>(gl.width()));
  const auto speed = std::find_if(labels.begin(), labels.end(), [](const vehicle::TelemetryLabel& l) {
    return l.text.rfind("Speed (KM/H)", 0) == 0;
  });
  ASSERT_NE(speed, labels.end());
  EXPECT_EQ(speed->text, "Speed (KM/H)" + std::to_string(static_cast<int>(std::ceil(car.speed))));
  settings().useTelemetry = false;
  frames(1);
  EXPECT_FALSE(grey(gl.pixel(half - 396, 150))) << "switched off, it goes";
}

}  // namespace
