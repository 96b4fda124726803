#pragma once

#include <string_view>

#include <epoxy/gl.h>

namespace engine {

// How many samples per pixel smooth the edges on this GL: none on a
// software rasteriser, where every extra sample is shaded on the CPU and the
// frame is already over its budget; up to four on graphics hardware.
int antiAliasingSamples(std::string_view glRenderer, int maxSamples);
// Whether the GL renderer of that name shades on the CPU.
bool isSoftwareRenderer(std::string_view glRenderer);

// An off-screen colour and depth buffer with several samples per pixel. The
// scene is drawn into it and then resolved into the window's framebuffer, so
// what follows (the UI, screenshots) finds one smooth picture there.
class MultisampleTarget {
 public:
  MultisampleTarget() = default;
  ~MultisampleTarget();
  MultisampleTarget(const MultisampleTarget&) = delete;
  MultisampleTarget& operator=(const MultisampleTarget&) = delete;

  // Binds the target for drawing, remade when the size or sample count
  // changed. False (and nothing bound) when the driver refuses it.
  bool begin(int width, int height, int samples);
  // Copies the averaged pixels into the given framebuffer (the window's by
  // default) and binds that one again.
  void resolve(GLuint into = 0) const;

 private:
  void release();

  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
};

}  // namespace engine
