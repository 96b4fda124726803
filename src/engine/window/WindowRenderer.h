#pragma once

#include <memory>

#include "engine/Engine.h"

namespace engine {

class ImGuiLayer;
class SceneRenderer;
class Window;

// The window's side of a frame: the scene from its cameras, the GUI pass in
// an ImGui frame, screenshots asked for during the frame, then the swap.
class WindowRenderer : public FrameRenderer {
 public:
  // Empty when the renderer or the GUI can't start on this window.
  static std::unique_ptr<WindowRenderer> create(Window& window, Engine& engine);
  ~WindowRenderer() override;

  void render(Scene& scene) override;
  SceneRenderer& sceneRenderer() { return *scene_; }
  // Off: the frame stays in the back buffer (tests read it back).
  void setSwapEnabled(bool swap) { swap_ = swap; }

 private:
  WindowRenderer(Window& window, Engine& engine);
  Window& window_;
  Engine& engine_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ImGuiLayer> gui_;
  bool swap_ = true;
};

}  // namespace engine
