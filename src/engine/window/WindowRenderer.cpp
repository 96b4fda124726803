#include "engine/window/WindowRenderer.h"

#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/window/ImGuiLayer.h"
#include "engine/window/Window.h"

namespace engine {

std::unique_ptr<WindowRenderer> WindowRenderer::create(Window& window, Engine& engine) {
  std::unique_ptr<WindowRenderer> r(new WindowRenderer(window, engine));
  window.makeCurrent();
  r->scene_ = SceneRenderer::create(engine.log());
  if (!r->scene_) return nullptr;
  r->gui_ = ImGuiLayer::create(window, engine.log());
  if (!r->gui_) return nullptr;
  engine.services().get<ScreenCapture>().setScreenAvailable(true);
  return r;
}

WindowRenderer::WindowRenderer(Window& window, Engine& engine) : window_(window), engine_(engine) {}

WindowRenderer::~WindowRenderer() {
  if (ScreenCapture* capture = engine_.services().find<ScreenCapture>()) capture->setScreenAvailable(false);
  window_.makeCurrent();
  gui_.reset();
  scene_.reset();
}

void WindowRenderer::render(Scene& scene) {
  window_.makeCurrent();
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  scene_->render(scene, w, h);

  // The SDL backend reads no mouse without focus; scripted runs still point.
  const Vector2 p = engine_.input().pointerPosition();
  gui_->beginFrame(window_.focused(), p.x, p.y, engine_.input().pointerHeld());
  scene.runGuiHooks();
  gui_->endFrame();

  for (const auto& path : engine_.services().get<ScreenCapture>().takePending()) {
    SceneRenderer::captureScreenshot(path, w, h, engine_.log());
  }
  if (swap_) window_.swap();
}

}  // namespace engine
