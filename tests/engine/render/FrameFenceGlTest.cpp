#include <epoxy/gl.h>

#include "GlTestContext.h"
#include "engine/window/FrameFence.h"
#include "engine/window/Window.h"

namespace {

// On the offscreen driver a swap never blocks: the window's fence alone keeps
// the driver from queuing frame after frame.
TEST(FrameFenceGl, WindowFramesStayTwoInFlightOnARealDriver) {
  render_testing::GlTestContext gl;
  OPEN_GL_OR_SKIP(gl);
  engine::FrameFence& fence = gl.window->frameFence();
  for (int frame = 0; frame < 6; ++frame) {
    glClearColor(0.1f * static_cast<float>(frame), 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    gl.window->swap();
    fence.frameSubmitted();
    EXPECT_LE(fence.framesInFlight(), engine::FrameFence::kFramesInFlight);
  }
  EXPECT_EQ(fence.framesInFlight(), engine::FrameFence::kFramesInFlight);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
