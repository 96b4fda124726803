/*
 * Decides how many samples per pixel to use and owns the off-screen framebuffer that holds them. A
 * frame calls begin, draws, then calls resolve to average the colours into another framebuffer.
 * The buffers are kept between frames and rebuilt only when size or sample count changes.
 */
#include "engine/render/MultisampleTarget.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int kHardwareSamples = 4;
// Renderer names Mesa and others give their CPU rasterisers.
constexpr std::array<std::string_view, 4> kSoftwareRenderers = {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"};

}  // namespace

// Looks for the name anywhere in the string, case-sensitively, as drivers may add details around
// it.
bool isSoftwareRenderer(std::string_view glRenderer) {
  for (std::string_view software : kSoftwareRenderers)
    if (glRenderer.find(software) != std::string_view::npos) return true;
  return false;
}

int antiAliasingSamples(std::string_view glRenderer, int maxSamples) {
  if (isSoftwareRenderer(glRenderer)) return 0;
  const int samples = std::min(kHardwareSamples, maxSamples);
  // One sample smooths nothing, so a limit of 1 gives 0, while a limit of 2 gives 2 and 8 gives 4.
  return samples >= 2 ? samples : 0;
}

MultisampleTarget::~MultisampleTarget() { release(); }

// Zeroing the names and sizes lets this run again without harm and makes the next begin build from
// scratch. The deletes need the GL context to be current.
void MultisampleTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
}

bool MultisampleTarget::begin(int width, int height, int samples) {
  if (framebuffer_ && (width != width_ || height != height_ || samples != samples_)) release();
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Drivers may turn down a format or sample count, which shows only once both buffers are
    // attached.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      // Leaves framebuffer_ at zero, so a later begin tries again instead of binding a broken
      // target.
      release();
      return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void MultisampleTarget::resolve(GLuint into) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
  // Source and destination rectangles match because a multisample resolve can't scale. Depth is
  // not copied.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // GL_FRAMEBUFFER sets both the read and the draw binding, so later reads also see the resolved
  // picture.
  glBindFramebuffer(GL_FRAMEBUFFER, into);
}

}  // namespace engine
