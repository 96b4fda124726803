#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "engine/render/SceneTexture.h"
#include "engine/render/UpscalePass.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;

// A picture with what a street shows the smoothing: slanted edges of
// several slopes, a one-pixel line, a dark corner, a soft gradient and
// speckled ground, each close to the smoothing's thresholds somewhere.
std::vector<std::uint8_t> streetLikePicture() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth * kHeight) * 4u);
  unsigned noise = 12345u;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      int r = 40 + x, g = 60 + y, b = 90;                                  // the gradient
      if (y > 45) r = g = b = 70 + static_cast<int>(noise >> 28) * 3;      // speckled ground
      if (x * 3 + y * 2 > 260 && x * 3 + y * 2 < 330) r = 230, g = 40, b = 30;  // a slanted band
      if (x - 2 * y > 60 && x < 150) r = g = b = 15;                       // a steep dark wedge
      if (x == 20 + y / 3) r = g = b = 250;                                // a thin line
      const std::size_t i = static_cast<std::size_t>((y * kWidth + x) * 4);
      rgba[i] = static_cast<std::uint8_t>(r);
      rgba[i + 1] = static_cast<std::uint8_t>(g);
      rgba[i + 2] = static_cast<std::uint8_t>(b);
      rgba[i + 3] = 255;
    }
  }
  return rgba;
}

class EdgeSmoothingStagesTest : public ::testing::Test {
 protected:
  render_testing::GlTestContext gl;
  engine::UpscalePass upscale;
  engine::SceneTexture picture{engine::SceneTexture::Depth::With};

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    std::string error;
    ASSERT_TRUE(upscale.build(error)) << error;
    ASSERT_TRUE(picture.begin(kWidth, kHeight));
    const auto rgba = streetLikePicture();
    glBindTexture(GL_TEXTURE_2D, picture.colour());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }

  std::vector<std::uint8_t> readBack(engine::SceneTexture& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    auto pixels = engine::SceneRenderer::readPixels(0, 0, kWidth, kHeight, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
  }

  static GLint depthAttachedTo(const engine::SceneTexture& target) {
    GLint name = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                          &name);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return name;
  }
};

// Finding the edges first and smoothing only them gives the picture the
// one-stage pass gives, pixel for pixel, and that picture was smoothed.
TEST_F(EdgeSmoothingStagesTest, SmoothingOnlyTheEdgesFoundGivesTheOneStagePicture) {
  engine::SceneTexture oneStage{engine::SceneTexture::Depth::Without};
  ASSERT_TRUE(oneStage.begin(kWidth, kHeight));
  upscale.draw(picture, kWidth, kHeight, engine::UpscalePass::Copy::SmoothEdges);
  const auto expected = readBack(oneStage);

  engine::SceneTexture twoStages{engine::SceneTexture::Depth::With};
  ASSERT_TRUE(twoStages.begin(kWidth, kHeight));
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);  // nothing of it may show through
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  upscale.smoothEdgesWhereFound(picture);
  const auto found = readBack(twoStages);

  ASSERT_EQ(expected.size(), found.size());
  int differing = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) differing += expected[i] != found[i] ? 1 : 0;
  EXPECT_EQ(differing, 0);
  const auto original = readBack(picture);
  int smoothed = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) smoothed += expected[i] != original[i] ? 1 : 0;
  EXPECT_GT(smoothed, 100);
}

// The smoothed picture may mark its edges in the depth buffer of the
// picture it smooths: the same pixels, one buffer fewer. When the picture is
// remade at a new size the borrower follows it, at a size of its own it
// keeps a depth buffer of its own, and it borrows again once the sizes meet.
TEST_F(EdgeSmoothingStagesTest, ASmoothedPictureMarksItsEdgesInTheDepthOfThePictureItSmooths) {
  engine::SceneTexture oneStage{engine::SceneTexture::Depth::Without};
  ASSERT_TRUE(oneStage.begin(kWidth, kHeight));
  upscale.draw(picture, kWidth, kHeight, engine::UpscalePass::Copy::SmoothEdges);
  const auto expected = readBack(oneStage);

  engine::SceneTexture borrower{engine::SceneTexture::DepthOf{&picture}};
  ASSERT_TRUE(borrower.begin(kWidth, kHeight));
  EXPECT_NE(depthAttachedTo(picture), 0);
  EXPECT_EQ(depthAttachedTo(borrower), depthAttachedTo(picture));
  ASSERT_TRUE(borrower.begin(kWidth, kHeight));
  upscale.smoothEdgesWhereFound(picture);
  EXPECT_EQ(readBack(borrower), expected);

  ASSERT_TRUE(picture.begin(kWidth / 2, kHeight / 2));
  ASSERT_TRUE(borrower.begin(kWidth / 2, kHeight / 2));
  EXPECT_EQ(depthAttachedTo(borrower), depthAttachedTo(picture));
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

  ASSERT_TRUE(borrower.begin(kWidth, kHeight));
  EXPECT_NE(depthAttachedTo(borrower), 0);
  EXPECT_NE(depthAttachedTo(borrower), depthAttachedTo(picture));

  // The picture back at the borrower's size: it borrows again.
  ASSERT_TRUE(picture.begin(kWidth, kHeight));
  ASSERT_TRUE(borrower.begin(kWidth, kHeight));
  EXPECT_EQ(depthAttachedTo(borrower), depthAttachedTo(picture));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
