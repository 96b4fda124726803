/*
 * Runs the window renderer against a real GL window and reads back what it drew. The fixture opens
 * the window, attaches the renderer to the engine and starts a scene whose overlay paints in the
 * GUI pass; tests then run a frame and inspect pixels or the screenshot file. Two further groups
 * need no renderer: one maps SDL key names to game names, the other sends pad events through the
 * window into an Input.
 */
#include "engine/window/WindowRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <filesystem>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "WindowRendererTesting.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/window/Window.h"

namespace {

// Paints a solid magenta square in the GUI pass, as an overlay would.
class GuiSquare : public engine::Behaviour {
 public:
  // The counter belongs to the fixture and must outlive this behaviour, which keeps just the
  // pointer.
  explicit GuiSquare(int* calls) : calls_(calls) {}
  void onGui() override {
    ++*calls_;
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(40, 40), IM_COL32(255, 0, 255, 255));
  }

 private:
  int* calls_;
};

class WindowRendererTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  std::unique_ptr<engine::WindowRenderer> renderer;
  int guiCalls = 0;

  void SetUp() override {
    // Opening GL comes first because the renderer is created on gl.window.
    OPEN_GL_OR_SKIP(gl);
    renderer = render_testing::attachWindowRenderer(gl, engine);
    ASSERT_NE(renderer, nullptr);
    startScene([this](engine::Scene& s) { s.createObject("Overlay").addComponent<GuiSquare>(&guiCalls); });
  }
  // The engine holds a raw pointer to the renderer, so it is detached before the renderer is
  // destroyed. Gtest calls TearDown even when SetUp was skipped or failed, so renderer may be null
  // here; resetting a null unique_ptr does nothing.
  void TearDown() override {
    engine.setRenderer(nullptr);
    engine.scenes().unloadAll();
    renderer.reset();
  }
};

TEST_F(WindowRendererTest, GuiPassRunsInsideTheFrameAndDrawsOverTheScene) {
  frames(1);
  EXPECT_EQ(guiCalls, 1);
  // Pixel (10, 10) lies well inside the 40 by 40 square. The limits of 240 and 15 leave room for
  // small rounding in the colour.
  const auto corner = gl.pixel(10, 10);
  EXPECT_GT(corner.r, 240);
  EXPECT_LT(corner.g, 15);
  EXPECT_GT(corner.b, 240);
  // Outside the square the default view's sky shows.
  const auto sky = gl.pixel(gl.width() / 2, 5);
  EXPECT_GT(sky.b, sky.r);
}

TEST_F(WindowRendererTest, RequestedScreenshotIsWrittenAtTheEndOfTheFrame) {
  auto& capture = engine.services().getOrCreate<engine::ScreenCapture>();
  ASSERT_TRUE(capture.screenAvailable());
  // The process id keeps test processes running side by side from sharing, and deleting, one
  // another's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("rickshaw-window-" + std::to_string(::getpid()));
  const auto file = dir / "screenshot1.png";
  EXPECT_TRUE(capture.request(file));
  EXPECT_FALSE(std::filesystem::exists(file)) << "written only once the frame is drawn";
  frames(1);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(log.contains("Screenshot saved"));
  std::filesystem::remove_all(dir);

  // Dropping the renderer takes the screen away while the capture service lives on, so the same
  // request that succeeded above must now be refused.
  renderer.reset();
  EXPECT_FALSE(capture.request(file)) << "no screen, no capture";
  engine.setRenderer(nullptr);
}

TEST(WindowKeyNamesTest, SdlNamesBecomeTheGameNames) {
  // The last pair covers a key for which there is no name: a null pointer gives an empty string.
  const std::vector<std::pair<const char*, const char*>> cases{
      {"W", "w"}, {"Space", "space"}, {"Left Shift", "left shift"}, {"Escape", "escape"},
      {"Return", "return"}, {"Up", "up"}, {"F9", "f9"}, {nullptr, ""}};
  for (const auto& [sdl, game] : cases) EXPECT_EQ(engine::Window::keyName(sdl), game);
}

TEST(WindowPadTest, PadButtonsPressTheirKeysAndFollowARemap) {
  render_testing::GlTestContext gl;
  OPEN_GL_OR_SKIP(gl);
  engine::Input input;
  // One press is a whole round: the event is queued in SDL, pumped through the window into input,
  // and a new input frame is begun. The checks therefore read the key state after beginFrame.
  auto press = [&](int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    SDL_PushEvent(&e);
    gl.window->pumpEvents(input);
    input.beginFrame();
  };
  press(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(input.getKey("space"));  // the handbrake's default key
  press(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_FALSE(input.getKey("space"));
  // A player who moved the handbrake to "b" gets it on the same button.
  gl.window->bindPadButton(SDL_CONTROLLER_BUTTON_A, "b");
  // The binding changed while the button was up, so no key was left held under the old one.
  press(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(input.getKey("b"));
  EXPECT_FALSE(input.getKey("space"));
  press(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_FALSE(input.getKey("b"));
  // Buttons without a meaning press nothing.
  press(SDL_CONTROLLER_BUTTON_GUIDE, true);
  // Every earlier press was released, so anyKey answers for the guide button alone.
  EXPECT_FALSE(input.anyKey());
}

}  // namespace
