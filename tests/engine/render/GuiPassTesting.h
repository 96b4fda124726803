#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "GlTestContext.h"
#include "engine/window/ImGuiLayer.h"

namespace render_testing {

// The game's GUI pass on the test window: shapes are painted into its
// background list between beginFrame and endFrame and read back from the window.
class GuiPassTest : public ::testing::Test {
 protected:
  GlTestContext gl;
  std::unique_ptr<engine::ImGuiLayer> gui;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    gui = engine::ImGuiLayer::create(*gl.window, gl.log);
    ASSERT_NE(gui, nullptr);
  }
};

}  // namespace render_testing
