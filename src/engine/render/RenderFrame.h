#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

class GpuMeshCache;
class BlobShadow;
class Light;
class MeshRenderer;
class ParticleSystem;
class Scene;
struct GpuMesh;
struct Material;
struct RenderSettings;

// One camera's view as the renderer needs it.
struct RenderView {
  Matrix4x4 view;
  Matrix4x4 proj;
  Vector3 position;
  Vector3 right;
  Vector3 up;
  Camera::PixelRect rect{};
  CameraClear clear = CameraClear::Sky;
  Color background;
  std::uint32_t mask = 0xFFFFFFFFu;
};

struct SunLight {
  Vector3 direction;  // the way the light travels
  Color color;        // times intensity
  float bounce = 0.0f;
};

// One draw of a mesh renderer: the whole mesh, or one patch of a large one.
struct DrawItem {
  MeshRenderer* renderer = nullptr;
  GpuMesh* gpu = nullptr;
  const Material* material = nullptr;
  Matrix4x4 model;
  Bounds world;
  std::uint32_t layerBit = 0;  // 0: shows in every camera
  GLsizei firstIndex = 0;
  GLsizei indexCount = 0;
  bool chunk = false;  // a patch, sorted by its own place
};

// What every view of a frame shares, gathered once.
struct RenderFrame {
  const RenderSettings* settings = nullptr;
  std::vector<SunLight> suns;
  std::vector<const Light*> lamps;
  SkyMaterial sky;
  Vector3 sunDirection;  // from the viewer to the sun disc
  std::vector<DrawItem> items;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<BlobShadow*> shadows;
};

// Every enabled camera by depth, less those a later one paints over
// entirely; the default view only when the scene has no camera at all.
std::vector<RenderView> gatherViews(Scene& scene, int width, int height);
// Suns, lamps, the sky and every mesh (uploaded when new or changed).
RenderFrame gatherFrame(Scene& scene, const RenderSettings& settings, GpuMeshCache& meshes);
// The bit a layer sets in a culling mask; 0 for a layer no mask can name.
std::uint32_t layerBit(int layer);

}  // namespace engine
