#pragma once

#include <epoxy/gl.h>

namespace engine {

// An off-screen colour texture, with a depth buffer when it is drawn into
// in 3D, for a pass drawn at its own size and then sampled (scaled up, edges
// smoothed) into the window.
class SceneTexture {
 public:
  enum class Depth { With, Without };
  explicit SceneTexture(Depth depth) : withDepth_(depth == Depth::With) {}
  // Drawn against the depth buffer of another texture of the same size, for
  // a pass that runs once that texture's own pass is done with its depth:
  // one buffer fewer for the GL to hold. Falls back to a depth buffer of its
  // own while the other has none of this size.
  struct DepthOf {
    const SceneTexture* owner;
  };
  explicit SceneTexture(DepthOf borrowed) : withDepth_(true), depthOwner_(borrowed.owner) {}
  ~SceneTexture();
  SceneTexture(const SceneTexture&) = delete;
  SceneTexture& operator=(const SceneTexture&) = delete;

  // Binds it for drawing, remade when the size changed. False (and nothing
  // bound) when the driver refuses it.
  bool begin(int width, int height);
  GLuint framebuffer() const { return framebuffer_; }
  GLuint colour() const { return colour_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  bool make(int width, int height);
  void attachDepth(int width, int height);
  bool borrowedDepthMoved() const;
  void release();

  bool withDepth_;
  const SceneTexture* depthOwner_ = nullptr;
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;          // its own, deleted with it
  GLuint borrowedDepth_ = 0;  // the owner's, attached while it lasts
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
