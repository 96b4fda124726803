#include "engine/render/PassState.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

struct StageState {
  GLenum depthFunc;
  bool depthWrite;
  bool colourWrite;
  bool blend;
};

StageState stateOf(PassStage stage) {
  switch (stage) {
    case PassStage::Opaque: return {GL_LESS, true, true, false};
    case PassStage::DepthPrepass: return {GL_LESS, true, false, false};
    case PassStage::OpaqueOverPrepass: return {GL_LEQUAL, false, true, false};
    case PassStage::Sky: return {GL_LEQUAL, false, true, false};
    case PassStage::Transparent: return {GL_LESS, true, true, true};
    case PassStage::Particles: return {GL_LESS, false, true, true};
  }
  return {GL_LESS, true, true, false};
}

}  // namespace

void enterPassStage(PassStage stage) {
  const StageState s = stateOf(stage);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthFunc(s.depthFunc);
  glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
  const GLboolean colour = s.colourWrite ? GL_TRUE : GL_FALSE;
  glColorMask(colour, colour, colour, colour);
  if (s.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

}  // namespace engine
