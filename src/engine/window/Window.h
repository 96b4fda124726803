#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/input/DeviceAxes.h"
#include "engine/window/FrameFence.h"
#include "engine/math/Vector2.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Input;
class Log;

struct WindowSettings {
  std::string title = "Rickshaw";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  // Not shown on screen: renderers under test and benchmarks.
  bool hidden = false;
  // Whether the window's own framebuffer has depth. Without it the window
  // holds colour only, which is all it needs when the 3D pass is drawn into a
  // target of its own and copied in (the scene renderer sees to that).
  bool depthBuffer = true;
};

// What the events of one pump meant for the loop.
struct WindowEvents {
  bool quit = false;
  bool focusChanged = false;
  bool resized = false;
};

// An SDL window with an OpenGL 3.3 core context (functions through libepoxy).
// Keys reach the input under the game's names: SDL's key names in lower case
// ("w", "space", "left shift", "escape", "return", "up", "f9").
class Window {
 public:
  // Empty when no window can be made (no display, no GL); error says why.
  static std::unique_ptr<Window> open(const WindowSettings& settings, Log& log, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains SDL's queue into the input. Without hidden events in between,
  // the pointer is fed here too: the UI reads it from the input.
  WindowEvents pumpEvents(Input& input);
  void swap();
  void makeCurrent();
  // Bounds the frames the GL may queue behind the game; marked after each swap.
  FrameFence& frameFence() { return *frameFence_; }

  int drawableWidth() const;
  int drawableHeight() const;
  bool focused() const { return focused_; }
  bool vsyncActive() const { return vsyncActive_; }
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

  // Sees every SDL event before the input does (the GUI backend needs them).
  void setEventTap(std::function<void(const SDL_Event&)> tap) { tap_ = std::move(tap); }
  // Wheel steps of the last pump.
  float wheelDelta() const { return wheel_; }

  // The game's name of a key from SDL's name: lower case.
  static std::string keyName(const char* sdlName);
  // The key a gamepad button stands for by default ("space" for A...); empty for none.
  static std::string padButtonKey(int sdlButton);
  // The key a button presses in this window: the default unless bound anew,
  // so a pad follows the keys a player remapped in the settings file.
  void bindPadButton(int sdlButton, std::string key) { padKeys_[sdlButton] = std::move(key); }
  std::string padKey(int sdlButton) const;

  // Keyboard and gamepad axes; the loop eases and writes them once a frame.
  DeviceAxes& deviceAxes() { return axes_; }

 private:
  Window() = default;
  void handle(const SDL_Event& event, Input& input, WindowEvents& out);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<FrameFence> frameFence_;  // made with the context, gone before it
  bool focused_ = true;
  bool vsyncActive_ = false;
  float wheel_ = 0.0f;
  std::function<void(const SDL_Event&)> tap_;
  DeviceAxes axes_;
  float padTriggers_[2] = {0.0f, 0.0f};
  float padStickY_ = 0.0f;
  bool padsOn_ = false;
  std::unordered_map<int, std::string> padKeys_;
};

}  // namespace engine
