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
  bool cullBackFaces = false;
};

StageState stateOf(PassStage stage) {
  switch (stage) {
    case PassStage::Opaque: return {GL_LESS, true, true, false, false, true};
    case PassStage::DepthPrepass: return {GL_LESS, true, false, false, false, true};
    case PassStage::OpaqueOverPrepass: return {GL_LEQUAL, false, true, false, false, true};
    case PassStage::Sky: return {GL_LEQUAL, false, true, false};
    case PassStage::Shadows: return {GL_LEQUAL, false, true, true, true};
    case PassStage::Transparent: return {GL_LESS, true, true, true};
    case PassStage::Particles: return {GL_LESS, false, true, true};
    case PassStage::BetweenPasses: return {GL_LESS, true, true, false};
  }
  return {GL_LESS, true, true, false};
}

}  // namespace

void enterPassStage(PassStage stage, FaceCulling culling) {
  const StageState s = stateOf(stage);
  glEnable(GL_DEPTH_TEST);
  // Solid meshes are closed: their back faces are always hidden behind their
  // front ones, and on a software GL each culled triangle skips set-up and binning.
  if (s.cullBackFaces && culling == FaceCulling::BackFaces) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  } else {
    glDisable(GL_CULL_FACE);
  }
  // Surfaces set their own winding; whatever comes after finds GL's default.
  if (stage == PassStage::BetweenPasses) glFrontFace(GL_CCW);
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
