/*
 * Opens a desktop window with an OpenGL context and turns SDL's event queue into key, pointer,
 * wheel and axis input. Opening takes a share of the process-wide video subsystem, then makes the
 * window, its context and the frame fence in that order; the destructor undoes them in reverse.
 * Once a window is open, pumpEvents carries the control flow: it polls SDL, shows each event to
 * the tap and passes it to handle. There, gamepad buttons become key names and so share a path
 * with the keyboard, while sticks and triggers go to the axes object.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr int kDepthBits = 24;

// SDL's video subsystem is shared by every window of the process.
int videoUsers = 0;

// The count rises only on success, so a failed call owes no releaseVideo, while a successful one
// owes exactly one.
bool acquireVideo(std::string& error) {
  if (videoUsers == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  ++videoUsers;
  return true;
}

// With two windows open the count goes 2, 1, 0, and SDL's video shuts down only at the last step.
// The check for a positive count keeps a surplus call from taking it below zero.
void releaseVideo() {
  if (videoUsers > 0 && --videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace

// A null name gives an empty string, and "Left Shift" becomes "left shift". The cast to unsigned
// char matters because tolower is undefined for negative values, which bytes of non-ASCII key
// names can be where char is signed.
std::string Window::keyName(const char* sdlName) {
  std::string name = sdlName ? sdlName : "";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string Window::padButtonKey(int sdlButton) {
  // The vehicle's default keys; the game binds the keys of its settings file over these.
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return "space";
    case SDL_CONTROLLER_BUTTON_B: return "f";
    case SDL_CONTROLLER_BUTTON_X: return "l";
    case SDL_CONTROLLER_BUTTON_Y: return "i";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "left ctrl";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "left shift";
    case SDL_CONTROLLER_BUTTON_START: return "escape";
    case SDL_CONTROLLER_BUTTON_BACK: return "n";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "k";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "q";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "e";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "z";
    default: return {};
  }
}

// A binding wins even when it is an empty string; handle then ignores the button, as it does one
// with no default.
std::string Window::padKey(int sdlButton) const {
  if (auto it = padKeys_.find(sdlButton); it != padKeys_.end()) return it->second;
  return padButtonKey(sdlButton);
}

std::unique_ptr<Window> Window::open(const WindowSettings& settings, Log& log, std::string& error) {
  // A driver named in the environment skips the display check below and is what makes an offscreen
  // or dummy window acceptable.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
#if defined(__linux__)
  // With neither X nor Wayland to talk to, asking SDL only gets the Wayland
  // library's own complaint on the terminal before the same answer.
  const auto unset = [](const char* name) {
    const char* v = SDL_getenv(name);
    return !v || !*v;
  };
  if ((!asked || !*asked) && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
    error = "no display found: DISPLAY is not set";
    return nullptr;
  }
#endif
  // From here on, each failing return has to give the video share back itself.
  if (!acquireVideo(error)) return nullptr;
  // With no display SDL falls back to its offscreen driver by itself: a
  // window there is never seen, so unless that was asked for it is no window.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string current = driver ? driver : "";
  if ((current == "offscreen" || current == "dummy") && !(asked && current == asked)) {
    error = "no display found";
    releaseVideo();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.depthBuffer ? kDepthBits : 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  const int width = settings.width > 0 ? settings.width : 1280;
  const int height = settings.height > 0 ? settings.height : 720;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
  // The destructor releases video only when window_ is set, so this path releases it by hand.
  if (!w->window_) {
    error = SDL_GetError();
    releaseVideo();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    // The message is copied before the window is destroyed, since later SDL calls may replace the
    // error text.
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(w->window_);
    // Cleared so that the destructor, which runs as w goes out of scope, neither destroys the
    // window again nor releases video a second time.
    w->window_ = nullptr;
    releaseVideo();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->frameFence_ = std::make_unique<FrameFence>();
  // Some servers (Xvfb) refuse a swap interval; the loop paces itself then.
  w->vsyncActive_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  // glGetString may return null, hence the fallback texts in the log line.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));  // NOLINT
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));    // NOLINT
  log.info(std::string("Window ") + std::to_string(width) + "x" + std::to_string(height) + " on " +
           (renderer ? renderer : "an unknown renderer") + " (OpenGL " + (version ? version : "?") + ")");
  w->focused_ = !settings.hidden;
  // Gamepads are welcome, not needed: without the subsystem the keyboard drives.
  w->padsOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!w->padsOn_) log.info(std::string("No gamepad support: ") + SDL_GetError());
  return w;
}

Window::~Window() {
  if (padsOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // The fence goes while the context still exists, and that context is made current first because
  // another window's may be current by now.
  if (frameFence_) {
    makeCurrent();
    frameFence_.reset();
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    releaseVideo();
  }
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

// Counted in framebuffer pixels, which on a high-DPI display can outnumber the window's own units.
int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

WindowEvents Window::pumpEvents(Input& input) {
  WindowEvents out;
  // Reset once per pump and then summed, so two wheel events of 0.25 leave wheelDelta at 0.5 until
  // the next pump.
  wheel_ = 0.0f;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (tap_) tap_(event);
    handle(event, input, out);
  }
  return out;
}

void Window::handle(const SDL_Event& event, Input& input, WindowEvents& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
        out.focusChanged = true;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
        out.focusChanged = true;
        // Keys released while we can't see them would otherwise stay held.
        input.releaseAll();
      }
      // SDL sends this for size changes made by the program as well as by the user, unlike its
      // RESIZED event.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.resized = true;
      break;
    case SDL_KEYDOWN:
      // A held key makes SDL repeat the down event; only the first counts as a press.
      if (!event.key.repeat) input.pressKey(keyName(SDL_GetKeyName(event.key.keysym.sym)));
      break;
    case SDL_KEYUP:
      input.releaseKey(keyName(SDL_GetKeyName(event.key.keysym.sym)));
      break;
    case SDL_MOUSEMOTION:
      input.movePointer({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        input.pressPointer({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        input.releasePointer({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is an instance ID,
      // hence the different lookup below.
      if (SDL_IsGameController(event.cdevice.which)) SDL_GameControllerOpen(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
        SDL_GameControllerClose(pad);
        axes_.setPad("Horizontal", 0.0f);
        axes_.setPad("Vertical", 0.0f);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::string key = padKey(event.cbutton.button);
      if (key.empty()) break;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) input.pressKey(key);
      else input.releaseKey(key);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's axis values run from -32768 to 32767, so a stick reaches about -1 to 1 and a trigger
      // 0 to 1.
      const float v = static_cast<float>(event.caxis.value) / 32767.0f;
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: axes_.setPad("Horizontal", v); break;
        // SDL's stick Y grows downward, so the sign is flipped to make up positive. It is stored,
        // not sent, because the triggers may take precedence below.
        case SDL_CONTROLLER_AXIS_LEFTY: padStickY_ = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: padTriggers_[0] = v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: padTriggers_[1] = v; break;
        default: break;
      }
      // Triggers are throttle and brake; the stick serves while they rest.
      const float triggers = padTriggers_[0] - padTriggers_[1];
      // Both triggers at 0.6 cancel to 0, which hands the axis to the stick. The choice uses
      // stored values, so it holds whichever axis moved.
      axes_.setPad("Vertical", std::fabs(triggers) > DeviceAxes::kDeadZone ? triggers : padStickY_);
      break;
    }
    case SDL_MOUSEWHEEL:
      // The precise value keeps fractions: 0.25 of a step counts even while the whole-step y is
      // still 0.
      wheel_ += event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      input.scroll(event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y));
      break;
    default:
      break;
  }
}

}  // namespace engine
