#pragma once

#include <memory>

#include "GlTestContext.h"
#include "engine/Engine.h"
#include "engine/window/WindowRenderer.h"

namespace render_testing {

// The game's window renderer on the test window, drawing every frame the
// engine runs. It never swaps, so each frame stays in the back buffer to be
// read. Nullptr when the renderer does not start.
inline std::unique_ptr<engine::WindowRenderer> attachWindowRenderer(GlTestContext& gl, engine::Engine& engine) {
  auto renderer = engine::WindowRenderer::create(*gl.window, engine);
  if (!renderer) return nullptr;
  renderer->setSwapEnabled(false);
  engine.setRenderer(renderer.get());
  return renderer;
}

}  // namespace render_testing
