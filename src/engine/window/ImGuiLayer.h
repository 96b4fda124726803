#pragma once

#include <memory>

#include "engine/window/UIPainter.h"

union SDL_Event;

namespace engine {

class Window;
class Log;

// Dear ImGui on a window's GL context: one frame of it wraps the GUI pass.
class ImGuiLayer {
 public:
  static std::unique_ptr<ImGuiLayer> create(Window& window, Log& log);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Without window focus the pointer (window pixels, held flag) comes from the caller.
  void beginFrame(bool focused, float pointerX, float pointerY, bool pointerHeld);
  void endFrame();  // draws what the GUI pass made
  // The faces canvases are painted in (large sizes, so big titles stay crisp).
  const UIFonts& uiFonts() const { return fonts_; }

 private:
  explicit ImGuiLayer(Window& window) : window_(window) {}
  Window& window_;
  void* context_ = nullptr;
  bool fontAtlasInDriverOnly_ = false;
  UIFonts fonts_;
};

}  // namespace engine
