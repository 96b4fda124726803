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

  // What the last frame cost, split into the 3D pass and the GUI pass. The
  // times are only taken when asked for: each pass then waits for the GL to
  // finish, which a player's frame should not.
  struct PassCosts {
    double sceneCpuMs = 0.0;  // CPU time of every thread, the GL driver's too
    double guiCpuMs = 0.0;
    int guiVertices = 0;
    int guiIndices = 0;
    int guiDrawCalls = 0;
  };
  void setPassTiming(bool timed) { timed_ = timed; }
  const PassCosts& lastPassCosts() const { return costs_; }

 private:
  WindowRenderer(Window& window, Engine& engine);
  Window& window_;
  Engine& engine_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ImGuiLayer> gui_;
  bool swap_ = true;
  bool timed_ = false;
  PassCosts costs_;
};

}  // namespace engine
