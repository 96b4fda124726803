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
  void release();

  bool withDepth_;
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
