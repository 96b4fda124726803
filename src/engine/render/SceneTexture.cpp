/*
 * Keeps a framebuffer with a colour texture and, if asked for, a depth buffer that is its own or
 * borrowed from another instance. begin is the way in: it drops what no longer fits, builds anew
 * when nothing is left and binds the result. The size is recorded only after a complete build.
 */
#include "engine/render/SceneTexture.h"

namespace engine {

SceneTexture::~SceneTexture() { release(); }

void SceneTexture::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // A borrowed depth buffer is only forgotten, as its owner deletes it. Zeroed names make the next
  // begin build again.
  framebuffer_ = colour_ = depth_ = borrowedDepth_ = 0;
  width_ = height_ = 0;
}

bool SceneTexture::make(int width, int height) {
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Filtered when scaled up; clamped so the window's border pixels don't borrow from the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  if (withDepth_) attachDepth(width, height);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The names made so far stay set on failure; begin releases them.
  if (!complete) return false;
  width_ = width;
  height_ = height;
  return true;
}

void SceneTexture::attachDepth(int width, int height) {
  const SceneTexture* owner = depthOwner_;
  // Only a depth buffer the owner made itself can be lent, and only at exactly this size.
  if (owner && owner->depth_ && owner->width_ == width && owner->height_ == height) {
    borrowedDepth_ = owner->depth_;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, borrowedDepth_);
    return;
  }
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

// The owner remade its depth buffer (a new size) or now has one to lend where
// it had none: the attachment is made again rather than left on the old one.
bool SceneTexture::borrowedDepthMoved() const {
  if (!depthOwner_) return false;
  // While borrowing, any change of the owner's name counts, including 0 after its release.
  // Otherwise, the owner must have a buffer of this texture's size.
  return borrowedDepth_ ? borrowedDepth_ != depthOwner_->depth_
                        : depthOwner_->depth_ && depthOwner_->width_ == width_ && depthOwner_->height_ == height_;
}

bool SceneTexture::begin(int width, int height) {
  // Depth is fixed when the framebuffer is made, so a moved loan rebuilds everything, colour
  // included, and the old picture is lost.
  if (framebuffer_ && (width != width_ || height != height_ || borrowedDepthMoved())) release();
  if (!framebuffer_ && !make(width, height)) {
    release();
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

}  // namespace engine
