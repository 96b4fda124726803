/*
 * Collects what drawing a frame needs from the scene. Cameras become views through gatherViews,
 * sorted by depth and stripped of those a later view paints over, while gatherFrame gathers the
 * lights, sky, draw items, particle systems and shadows that do not depend on a camera. The result
 * points at the settings, renderers, meshes and materials instead of owning them, so these must
 * outlive its use.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>

#include "engine/physics/Layers.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLimits.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ViewFrustum.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

namespace limits = render_limits;

RenderView cameraView(const Camera& cam, int width, int height) {
  RenderView v;
  v.view = cam.worldToCameraMatrix();
  v.proj = cam.projectionMatrix();
  v.position = cam.transform().position();
  // ParticleBatch::build spans its squares along right and up, which turns them towards this
  // camera.
  v.right = cam.transform().right();
  v.up = cam.transform().up();
  v.rect = cam.pixelRect(width, height);
  v.clear = cam.clear;
  v.background = cam.backgroundColor;
  v.mask = cam.cullingMask;
  return v;
}

RenderView defaultView(int width, int height) {
  RenderView v;
  // The eye sits above the origin and back along -Z, and the rotation below aims it at the origin.
  v.position = {0.0f, limits::kDefaultViewHeight, -limits::kDefaultViewDistance};
  const Quaternion rot = Quaternion::lookRotation(Vector3{0.0f, 0.0f, 0.0f} - v.position);
  // The view matrix takes world space to eye space, so it is the inverse of the eye's own
  // placement.
  v.view = Matrix4x4::trs(v.position, rot, Vector3::one()).inverseAffine();
  v.proj = Matrix4x4::perspective(limits::kDefaultFieldOfView, static_cast<float>(width) / static_cast<float>(height),
                                  limits::kDefaultNearPlane, limits::kDefaultFarPlane);
  v.right = rot.right();
  v.up = rot.up();
  v.rect = {0, 0, width, height};
  return v;
}

// A camera whose whole area a later one paints over again (its sky or its
// clear colour reaches every pixel) would be drawn for nothing: the chase
// camera under a full-screen countdown shot, for one.
bool repaintsAll(const RenderView& later, const RenderView& earlier) {
  // Any other clear mode can leave earlier pixels showing, so such a view hides nothing.
  if (later.clear != CameraClear::Sky && later.clear != CameraClear::SolidColor) return false;
  return later.rect.x <= earlier.rect.x && later.rect.y <= earlier.rect.y &&
         later.rect.x + later.rect.width >= earlier.rect.x + earlier.rect.width &&
         later.rect.y + later.rect.height >= earlier.rect.y + earlier.rect.height;
}

std::vector<RenderView> withoutHiddenViews(const std::vector<RenderView>& views) {
  std::vector<RenderView> shown;
  for (std::size_t i = 0; i < views.size(); ++i) {
    bool hidden = false;
    // Only views later in drawing order can hide this one, and each is tested alone: two
    // half-screen views do not together hide a full-screen one.
    for (std::size_t j = i + 1; j < views.size() && !hidden; ++j) hidden = repaintsAll(views[j], views[i]);
    if (!hidden) shown.push_back(views[i]);
  }
  return shown;
}

void gatherLights(Scene& scene, RenderFrame& frame) {
  for (Light* light : scene.findObjectsOfType<Light>()) {
    if (!light->enabled() || light->intensity <= 0.0f) continue;
    // Lamps are all kept here, whereas directional lights beyond kMaxDirectionalLights are dropped
    // in the order the scene returns them.
    if (light->type != LightType::Directional) {
      frame.lamps.push_back(light);
    } else if (frame.suns.size() < static_cast<std::size_t>(limits::kMaxDirectionalLights)) {
      frame.suns.push_back({light->transform().forward(), light->color * light->intensity, light->bounceIntensity});
    }
  }
}

// Meshes are brought up to date once per frame, whatever the number of cameras.
void gatherDrawItems(Scene& scene, GpuMeshCache& meshes, std::vector<DrawItem>& items) {
  // Static because draw items keep its address after this function returns.
  static const Material kFallback;
  const std::vector<MeshRenderer*> renderers = scene.findObjectsOfType<MeshRenderer>();
  // One slot per renderer is only a first estimate, as a chunked mesh adds several items.
  items.reserve(renderers.size());
  for (MeshRenderer* r : renderers) {
    if (!r->enabled() || !r->mesh()) continue;
    GpuMesh& gpu = meshes.upload(r->mesh());
    if (gpu.indexCount == 0) continue;
    const std::uint32_t bit = layerBit(r->sceneObject().layer());
    const Matrix4x4 model = r->transform().localToWorldMatrix();
    const Material* m = r->material() ? r->material().get() : &kFallback;
    if (gpu.chunks.empty()) {
      // A mesh without chunks becomes one item spanning its whole index range.
      items.push_back({r, &gpu, m, model, ViewFrustum::worldBounds(gpu.bounds, model), bit, 0, gpu.indexCount, false});
      continue;
    }
    // Each chunk gets its own world bounds and index range but shares the model matrix and
    // material, so a mesh of three chunks gives three items.
    for (const MeshChunk& c : gpu.chunks)
      items.push_back({r, &gpu, m, model, ViewFrustum::worldBounds(c.bounds, model), bit, static_cast<GLsizei>(c.firstIndex),
                       static_cast<GLsizei>(c.indexCount), true});
  }
}

}  // namespace

std::uint32_t layerBit(int layer) {
  return LayerMask::of(layer).bits;
}

std::vector<RenderView> gatherViews(Scene& scene, int width, int height) {
  std::vector<RenderView> views;
  std::vector<Camera*> cameras = scene.findObjectsOfType<Camera>();
  // Lower depth comes first, so higher cameras draw over it; the stable sort keeps cameras of
  // equal depth in the order they were found.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* cam : cameras) {
    if (!cam->enabled()) continue;
    RenderView v = cameraView(*cam, width, height);
    if (v.rect.width > 0 && v.rect.height > 0) views.push_back(v);
  }
  // Tests the cameras, not the views: a scene whose cameras are all disabled gets no view at all.
  if (cameras.empty()) views.push_back(defaultView(width, height));
  return withoutHiddenViews(views);
}

RenderFrame gatherFrame(Scene& scene, const RenderSettings& settings, GpuMeshCache& meshes) {
  RenderFrame frame;
  frame.settings = &settings;
  gatherLights(scene, frame);
  frame.sky = settings.skybox ? *settings.skybox : SkyMaterial{};
  // Points towards the sun, so the first directional light's forward is negated: light shining
  // along (0, -1, 0) gives (0, 1, 0). Without such a light the sky's own direction is used.
  frame.sunDirection =
      frame.suns.empty() ? frame.sky.sunDirection.normalized() : (-frame.suns.front().direction).normalized();
  gatherDrawItems(scene, meshes, frame.items);
  frame.particleSystems = scene.findObjectsOfType<ParticleSystem>();
  frame.shadows = scene.findObjectsOfType<BlobShadow>();
  return frame;
}

}  // namespace engine
