#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/Window.h"

namespace render_testing {

// A hidden window with a real GL context on SDL's offscreen driver (EGL on
// llvmpipe, no X server needed), and a renderer for it.
struct GlTestContext {
  engine::Log log;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::SceneRenderer> renderer;
  std::string failure;

  bool open(int width = 320, int height = 180, bool depthBuffer = true) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    settings.depthBuffer = depthBuffer;
    window = engine::Window::open(settings, log, failure);
    if (!window) return false;
    renderer = engine::SceneRenderer::create(log);
    if (!renderer) {
      failure = "the renderer did not start";
      return false;
    }
    return true;
  }
  int width() const { return window->drawableWidth(); }
  int height() const { return window->drawableHeight(); }

  struct Rgb {
    int r, g, b;
  };
  // One pixel of the back buffer, (0, 0) the top-left corner.
  Rgb pixel(int x, int y) const {
    const auto px = engine::SceneRenderer::readPixels(x, y, 1, 1, height());
    return {px[0], px[1], px[2]};
  }
};

}  // namespace render_testing

#define OPEN_GL_OR_SKIP(ctx)                                                           \
  do {                                                                                 \
    if (!(ctx).open()) GTEST_SKIP() << "no OpenGL context could be made: " << (ctx).failure; \
  } while (0)
