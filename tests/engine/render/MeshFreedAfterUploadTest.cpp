#include "EngineFixture.h"
#include "GlTestContext.h"
#include "engine/assets/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"

namespace {

using engine::Color;
using engine::Vector3;

// An unlit red box in front of the camera, its mesh freed after upload or not.
class MeshFreedAfterUploadTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  engine::Mesh* mesh = nullptr;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    startScene([](engine::Scene&) {});
    engine.services().getOrCreate<engine::RenderSettings>().fog = false;
    auto& camera = scene().createObject("Camera");
    camera.transform().setPosition({0, 0, -5});
    camera.addComponent<engine::Camera>();
    engine::MeshBuilder b;
    b.box({}, {1, 1, 1});
    auto material = std::make_shared<engine::Material>(engine::Material::colored(Color::red()));
    material->unlit = true;
    auto& box = scene().createObject("Box").addComponent<engine::MeshRenderer>(b.buildShared("box"), material);
    mesh = box.mesh().get();
  }
  void draw() { gl.renderer->render(scene(), gl.width(), gl.height()); }
  bool centreIsRed() const {
    const auto c = gl.pixel(gl.width() / 2, gl.height() / 2);
    return c.r > 240 && c.g < 15 && c.b < 15;
  }
};

TEST_F(MeshFreedAfterUploadTest, SceneryKeepsDrawingFromItsGpuCopyWithItsBoundsAndCounts) {
  mesh->setFreedAfterUpload();
  const engine::Bounds built = mesh->bounds();
  const std::size_t vertices = mesh->vertexCount();
  draw();
  EXPECT_TRUE(mesh->arraysReleased());
  EXPECT_TRUE(mesh->positions().empty());
  EXPECT_TRUE(mesh->colors().empty());
  EXPECT_TRUE(mesh->indices().empty());
  EXPECT_EQ(mesh->bounds().min, built.min);
  EXPECT_EQ(mesh->bounds().max, built.max);
  EXPECT_EQ(mesh->vertexCount(), vertices);
  EXPECT_EQ(mesh->triangleCount(), 12u);
  for (int frame = 0; frame < 2; ++frame) {
    draw();
    EXPECT_TRUE(centreIsRed()) << "frame " << frame;
    EXPECT_EQ(gl.renderer->stats().triangles, 12) << "frame " << frame;
  }
}

TEST_F(MeshFreedAfterUploadTest, MeshesNotMarkedKeepTheirArrays) {
  draw();
  EXPECT_TRUE(centreIsRed());
  EXPECT_FALSE(mesh->arraysReleased());
  EXPECT_EQ(mesh->positions().size(), mesh->vertexCount());
  EXPECT_EQ(mesh->triangleCount(), 12u);
}

}  // namespace
