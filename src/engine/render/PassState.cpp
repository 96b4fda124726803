#include "engine/render/PassState.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

constexpr GLfloat kPullSlope = -1.0f;
constexpr GLfloat kPullUnits = -4.0f;

struct StageState {
  GLenum depthFunc;
  bool depthWrite;
  bool colourWrite;
  bool blend;
  bool pullTowardsEye = false;
};

StageState stateOf(PassStage stage) {
  switch (stage) {
    case PassStage::Opaque: return {GL_LESS, true, true, false};
    case PassStage::DepthPrepass: return {GL_LESS, true, false, false};
    case PassStage::OpaqueOverPrepass: return {GL_LEQUAL, false, true, false};
    case PassStage::Sky: return {GL_LEQUAL, false, true, false};
    case PassStage::Shadows: return {GL_LEQUAL, false, true, true, true};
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
  // A patch lying on the road would fight it for depth at a distance.
  if (s.pullTowardsEye) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kPullSlope, kPullUnits);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (s.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

}  // namespace engine
