#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/render/RenderScaleGovernor.h"

namespace engine {

class ImGuiLayer;
class SceneRenderer;
class Window;

// The window's side of a frame: the scene from its cameras, the GUI pass in
// an ImGui frame, screenshots asked for during the frame, then the swap.
// On a software GL the 3D pass has its edges smoothed as it is copied into
// the window, and is drawn smaller when frames run long (see
// RenderScaleGovernor); on graphics hardware it is multisampled at the
// window's full size.
class WindowRenderer : public FrameRenderer {
 public:
  // Empty when the renderer or the GUI can't start on this window.
  static std::unique_ptr<WindowRenderer> create(Window& window, Engine& engine);
  ~WindowRenderer() override;

  void render(Scene& scene) override;
  SceneRenderer& sceneRenderer() { return *scene_; }
  // Off: the frame stays in the back buffer (tests read it back).
  void setSwapEnabled(bool swap) { swap_ = swap; }
  // A fixed share of the window's width and height for the 3D pass, or
  // none: chosen from the frame times on a software GL, 1 on hardware.
  void setRenderScale(std::optional<float> scale);
  float renderScale() const;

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
  void followFrameTimes();
  Window& window_;
  Engine& engine_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ImGuiLayer> gui_;
  bool swap_ = true;
  bool timed_ = false;
  PassCosts costs_;
  bool scaleFollowsFrameTimes_ = false;
  RenderScaleGovernor governor_;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace engine
