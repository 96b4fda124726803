#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "app/ReplayFile.h"
#include "app/ReplaySession.h"
#include "app/RunModes.h"
#include "content/GameRecords.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/assets/ClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/TouchInput.h"
#include "engine/render/PicturesFolder.h"
#include "engine/render/ScreenCapture.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRenderer.h"
#include "packages/vehicle/VehicleSettings.h"

namespace app {
namespace {

// A pad presses the keys the vehicle settings name, so remapping a key moves
// its button with it. Redone whenever the settings' keys move (the player may
// remap in play), not every frame.
void bindPadToVehicleKeys(engine::Window& window, const packages::VehicleSettings& keys) {
  const std::pair<int, const std::string*> buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, &keys.handbrakeKB},
      {SDL_CONTROLLER_BUTTON_B, &keys.boostKB},
      {SDL_CONTROLLER_BUTTON_X, &keys.lowBeamHeadlightsKB},
      {SDL_CONTROLLER_BUTTON_Y, &keys.startEngineKB},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, &keys.shiftGearDown},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, &keys.shiftGearUp},
      {SDL_CONTROLLER_BUTTON_BACK, &keys.NGear},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, &keys.highBeamHeadlightsKB},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, &keys.leftIndicatorKB},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, &keys.rightIndicatorKB},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, &keys.hazardIndicatorKB},
  };
  for (const auto& [button, key] : buttons)
    if (!key->empty()) window.bindPadButton(button, *key);
  // The keyboard's axes too, so keys the player moved in Controls drive at once.
  window.deviceAxes().setKeys(keys.verticalInput, keys.verticalPositiveKeys, keys.verticalNegativeKeys);
  window.deviceAxes().setKeys(keys.horizontalInput, keys.horizontalPositiveKeys, keys.horizontalNegativeKeys);
}

}  // namespace

int runWindowed(const Options& options, engine::Engine& engine, engine::InputScript* script, const ReplayTape& tape) {
  engine::WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.fullscreen = options.fullscreen;
  settings.vsync = options.vsync;
  settings.depthBuffer = false;  // the 3D pass has its own on every path
  std::string error;
  auto window = engine::Window::open(settings, engine.log(), error);
  if (!window) {
    engine.log().warning("No display to open a window on (" + error + "): running headless instead; pass --headless to skip this");
    return -1;
  }
  auto renderer = engine::WindowRenderer::create(*window, engine);
  if (!renderer) {
    engine.log().warning("The window opened but drawing could not start: running headless instead; pass --headless to skip this");
    return -1;
  }
  if (options.renderScale) renderer->setRenderScale(options.renderScale);
  content::loadGameRecords(engine);
  engine.services().getOrCreate<engine::ScreenCapture>().setFolder(engine::resolvePicturesDirectory(options.screenshotDir));
  auto& audio = engine.services().getOrCreate<engine::AudioSystem>();
  audio.openDefaultDevice(engine.log());
  engine.setRenderer(renderer.get());

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto loopStart = last;
  const std::int64_t firstFrame = engine.time().frameCount();
  const packages::VehicleSettings* boundSettings = nullptr;
  std::uint32_t boundRevision = 0;
  if (tape.recorder) tape.recorder->start(options);
  // A replay's inputs come from the recording: what the player does to the
  // window now only closes it.
  engine::Input ignoredDevices;
  engine::Input& devices = tape.player ? ignoredDevices : engine.input();
  for (;;) {
    if (tape.player && tape.player->finished()) break;
    if (tape.recorder) tape.recorder->listen(engine.input());
    const engine::WindowEvents events = window->pumpEvents(devices);
    if (events.quit) engine.requestQuit(0);
    if (events.focusChanged) audio.setFocusPaused(!window->focused());
    // The orbit cameras read the wheel as an axis, one frame's worth at a time.
    devices.setAxis("Mouse ScrollWheel", window->wheelDelta());
    if (engine.quitRequested()) break;

    const double now = engine.time().realTimeAsDouble();
    if (script) {
      if (script->finished(now)) break;
      // Script points are on the reference screen; the window may be any size.
      if (const auto screen = engine.services().getOrCreate<engine::UIScreen>().size()) script->setScreenSize(*screen);
      script->playUntil(now, engine.input());
    }
    if (!tape.player && options.seconds && now >= *options.seconds) break;

    const auto current = Clock::now();
    float realSeconds = std::chrono::duration<float>(current - last).count();
    last = current;
    // Played back, a frame lasts what it lasted when it was recorded, so
    // physics takes the same steps.
    if (tape.player) realSeconds = tape.player->playFrame(engine.input());
    if (tape.recorder) realSeconds = std::min(realSeconds, kLongestReplayFrameSeconds);
    // Keyboard and pad axes are eased in real time, so a paused game's menus steer the same.
    if (const auto* keys = engine.services().find<packages::VehicleSettings>();
        keys && (keys != boundSettings || keys->keysRevision != boundRevision)) {
      bindPadToVehicleKeys(*window, *keys);
      boundSettings = keys;
      boundRevision = keys->keysRevision;
    }
    window->deviceAxes().update(devices, realSeconds);
    engine.services().getOrCreate<engine::TouchInput>().update(engine.input());
    if (tape.recorder) tape.recorder->frame(engine.input(), realSeconds);
    engine.frame(realSeconds);
    // The sounds a scene just asked for are made now, while it loads, rather
    // than at their first play in the middle of a race.
    if (!audio.silent()) engine.services().getOrCreate<engine::ClipLibrary>().makePending();

    // Paced here as well as by the swap: offscreen and some X servers accept a
    // swap interval and then never wait, and a software GL left unpaced queues
    // frames faster than it can draw them.
    const int fps = engine.time().targetFrameRate();
    // A replay keeps the pace it was played at.
    const double frameSeconds = tape.player ? static_cast<double>(realSeconds) : fps > 0 ? 1.0 / fps : 0.0;
    if (frameSeconds > 0.0) {
      const auto frameEnd = current + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
      std::this_thread::sleep_until(frameEnd);
    }
  }
  if (tape.recorder) tape.recorder->finish();
  // The windowed bench's frame rate comes from this note.
  engine.log().debug("Windowed run ended after " + std::to_string(engine.time().frameCount() - firstFrame) +
                     " frames in " + std::to_string(std::chrono::duration<double>(Clock::now() - loopStart).count()) + " s");
  engine.setRenderer(nullptr);
  // Scenes go while the GL context and the sound device still exist.
  engine.scenes().unloadAll();
  audio.useSilence();
  return engine.exitCode();
}

}  // namespace app
