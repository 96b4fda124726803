/*
 * Draws one frame into the window in a fixed order: the 3D scene, then canvases and GUI hooks
 * inside one ImGui frame, then pending screenshots, then the swap. create() hands out a renderer
 * only when both the scene renderer and the ImGui layer have started, so the other methods use
 * scene_ and gui_ without null checks. The window's GL context is made current before either is
 * built, drawn with or destroyed. On a software driver the time between frames also steers the
 * scale of the 3D pass.
 */
#include "engine/window/WindowRenderer.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/window/ImGuiLayer.h"
#include "engine/window/UIPainter.h"
#include "engine/window/Window.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <ctime>

namespace engine {
namespace {

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  // Seconds and nanoseconds both become milliseconds: 2 s and 500000 ns give 2000.5.
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

std::unique_ptr<WindowRenderer> WindowRenderer::create(Window& window, Engine& engine) {
  std::unique_ptr<WindowRenderer> r(new WindowRenderer(window, engine));
  window.makeCurrent();
  r->scene_ = SceneRenderer::create(engine.log());
  // Returning early destroys r, so the destructor has to cope with scene_ and gui_ still being
  // null.
  if (!r->scene_) return nullptr;
  r->scene_->setEdgeSmoothing(r->scene_->softwareDriver());
  r->scaleFollowsFrameTimes_ = r->scene_->softwareDriver();
  r->gui_ = ImGuiLayer::create(window, engine.log());
  if (!r->gui_) return nullptr;
  engine.services().getOrCreate<ScreenCapture>().setScreenAvailable(true);
  ui::setScreenSize(engine, {static_cast<float>(window.drawableWidth()), static_cast<float>(window.drawableHeight())});
  return r;
}

WindowRenderer::WindowRenderer(Window& window, Engine& engine) : window_(window), engine_(engine) {}

WindowRenderer::~WindowRenderer() {
  // Looked up with a null check, as a renderer that failed in create() can be destroyed before the
  // service was ever made.
  if (ScreenCapture* capture = engine_.services().find<ScreenCapture>()) capture->setScreenAvailable(false);
  window_.makeCurrent();
  gui_.reset();
  scene_.reset();
}

void WindowRenderer::setRenderScale(std::optional<float> scale) {
  scaleFollowsFrameTimes_ = !scale && scene_->softwareDriver();
  scene_->setRenderScale(scale.value_or(scaleFollowsFrameTimes_ ? governor_.scale() : 1.0f));
  // Forgetting the last start keeps a frame time measured under the old setting from reaching the
  // governor; the next followed frame only records its start.
  lastFrame_.reset();
}

float WindowRenderer::renderScale() const { return scene_->renderScale(); }

// From one frame's start to the next: what the player waits, the game's own
// work and the swap's included.
void WindowRenderer::followFrameTimes() {
  const auto now = std::chrono::steady_clock::now();
  if (lastFrame_) {
    const double frameMs = std::chrono::duration<double, std::milli>(now - *lastFrame_).count();
    scene_->setRenderScale(governor_.observe(frameMs));
  }
  lastFrame_ = now;
}

void WindowRenderer::render(Scene& scene) {
  window_.makeCurrent();
  if (scaleFollowsFrameTimes_) followFrameTimes();
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  ui::setScreenSize(engine_, {static_cast<float>(w), static_cast<float>(h)});
  const double start = timed_ ? processCpuMs() : 0.0;
  scene_->render(scene, w, h);
  double guiStart = 0.0;
  if (timed_) {
    // Without this wait, GL work still queued from the scene would be charged to the GUI pass.
    glFinish();
    guiStart = processCpuMs();
    costs_.sceneCpuMs = guiStart - start;
  }

  // The SDL backend reads no mouse without focus; scripted runs still point.
  const Vector2 p = engine_.input().pointerPosition();
  gui_->beginFrame(window_.focused(), p.x, p.y, engine_.input().pointerHeld());
  // Canvases lie under every GUI-pass window (the telemetry overlay sits on top).
  UIPainter::paint(scene, *ImGui::GetBackgroundDrawList(), gui_->uiFonts());
  scene.runGuiHooks();
  gui_->endFrame();
  if (timed_) {
    glFinish();
    costs_.guiCpuMs = processCpuMs() - guiStart;
  }
  // ImGui's draw data describes the frame just ended and stays valid until the next one begins.
  // These counts are taken even with timing off.
  if (const ImDrawData* drawn = ImGui::GetDrawData()) {
    costs_.guiVertices = drawn->TotalVtxCount;
    costs_.guiIndices = drawn->TotalIdxCount;
    costs_.guiDrawCalls = 0;
    // A command list can hold several draw commands, so two lists with 3 and 4 commands add up to
    // 7.
    for (int i = 0; i < drawn->CmdListsCount; ++i) costs_.guiDrawCalls += drawn->CmdLists[i]->CmdBuffer.Size;
  }

  // Taken before the swap, because a back buffer's contents are undefined afterwards.
  for (const auto& path : engine_.services().getOrCreate<ScreenCapture>().takePending()) {
    SceneRenderer::captureScreenshot(path, w, h, engine_.log());
  }
  if (swap_) window_.swap();
  window_.frameFence().frameSubmitted();
}

}  // namespace engine
