#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GlTestContext.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/VertexLayout.h"

namespace {

using engine::Color;
using engine::Vector3;

// An axis back from its 10 signed bits, the way GL reads a normalised one.
float unpackAxis(std::uint32_t packed, int axis) {
  const auto bits = static_cast<std::int32_t>((packed >> (10 * axis)) & 0x3FFu);
  const std::int32_t value = bits >= 512 ? bits - 1024 : bits;
  return std::max(static_cast<float>(value) / 511.0f, -1.0f);
}

TEST(PackedVertexTest, NormalsAndColoursComeBackWithinTheirRounding) {
  struct Case {
    Vector3 normal;
    Color colour;
    Color expected;  // what the packed channels stand for
  };
  const Case cases[] = {
      {{0.0f, 1.0f, 0.0f}, {0.0f, 0.5f, 1.0f, 1.0f}, {0.0f, 0.5f, 1.0f, 1.0f}},
      {{0.0f, -1.0f, 0.0f}, {0.2f, 0.4f, 0.6f, 0.3f}, {0.2f, 0.4f, 0.6f, 0.3f}},
      {{-1.0f, 0.0f, 0.0f}, {1.7f, -0.2f, 0.5f, 1.0f}, {1.0f, 0.0f, 0.5f, 1.0f}},
      {{0.6f, -0.8f, 0.0f}, Color::fromHex(0xF2B705), Color::fromHex(0xF2B705)},
      {Vector3{0.3f, 0.4f, -0.5f}.normalized(), {0.01f, 0.99f, 0.333f, 0.0f}, {0.01f, 0.99f, 0.333f, 0.0f}},
  };
  engine::Mesh mesh;
  for (const Case& c : cases) {
    mesh.editPositions().push_back({1.0f, 2.0f, 3.0f});
    mesh.editNormals().push_back(c.normal);
    mesh.editColors().push_back(c.colour);
    mesh.editUvs().push_back({0.25f, -3.5f});
  }
  const std::vector<engine::PackedVertex> packed = engine::packedVertices(mesh);
  ASSERT_EQ(packed.size(), std::size(cases));
  for (std::size_t i = 0; i < packed.size(); ++i) {
    const Case& c = cases[i];
    const engine::PackedVertex& v = packed[i];
    EXPECT_NEAR(unpackAxis(v.normal, 0), c.normal.x, 0.5f / 511.0f + 1e-6f) << i;
    EXPECT_NEAR(unpackAxis(v.normal, 1), c.normal.y, 0.5f / 511.0f + 1e-6f) << i;
    EXPECT_NEAR(unpackAxis(v.normal, 2), c.normal.z, 0.5f / 511.0f + 1e-6f) << i;
    const float channels[4] = {c.expected.r, c.expected.g, c.expected.b, c.expected.a};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(v.colour[k] / 255.0f, channels[k], 0.5f / 255.0f + 1e-6f) << i << " channel " << k;
    EXPECT_EQ(v.position[2], 3.0f);
    EXPECT_EQ(v.uv[1], -3.5f);
  }
}

TEST(PackedVertexTest, MissingAttributesTakeUpWhiteAndZero) {
  engine::Mesh mesh;
  mesh.editPositions() = {{0.0f, 0.0f, 0.0f}};
  const engine::PackedVertex v = engine::packedVertices(mesh).at(0);
  EXPECT_NEAR(unpackAxis(v.normal, 1), 1.0f, 1e-6f);
  EXPECT_EQ(unpackAxis(v.normal, 0), 0.0f);
  for (const std::uint8_t channel : v.colour) EXPECT_EQ(channel, 255);
  EXPECT_EQ(v.uv[0], 0.0f);
}

// A lit, vertex-coloured dome (smooth normals pointing every way) before a
// sun, drawn from meshes packed on the GPU.
class PackedMeshDrawTest : public testing_support::EngineFixture {
 protected:
  render_testing::GlTestContext gl;
  static constexpr int kRings = 24;

  void SetUp() override {
    OPEN_GL_OR_SKIP(gl);
    startScene([](engine::Scene& s) {
      auto& cam = s.createObject("Camera");
      cam.transform().setPosition({0.0f, 0.0f, -4.0f});
      auto& camera = cam.addComponent<engine::Camera>();
      camera.clear = engine::CameraClear::SolidColor;
      camera.backgroundColor = Color::black();
      auto& sun = s.createObject("Sun").addComponent<engine::Light>();
      sun.transform().setRotation(engine::Quaternion::euler(30.0f, 20.0f, 0.0f));
    });
    engine.services().getOrCreate<engine::RenderSettings>().fog = false;
  }

  // Vertices over the 16-bit range are added unused when `padding` is set,
  // so the same triangles are named with 32-bit indices.
  static std::shared_ptr<engine::Mesh> dome(std::size_t padding) {
    auto mesh = std::make_shared<engine::Mesh>("dome");
    auto& p = mesh->editPositions();
    auto& n = mesh->editNormals();
    auto& c = mesh->editColors();
    for (int ring = 0; ring <= kRings; ++ring)
      for (int seg = 0; seg <= kRings; ++seg) {
        const float u = static_cast<float>(seg) / kRings * 3.14159f, v = static_cast<float>(ring) / kRings * 3.14159f;
        const Vector3 at{std::cos(u) * std::sin(v), std::cos(v), -std::sin(u) * std::sin(v)};
        p.push_back(at * 1.5f);
        n.push_back(at);
        c.push_back({0.3f + 0.7f * at.x * at.x, 0.2f + 0.5f * (at.y + 1.0f) * 0.5f, 0.9f - 0.6f * at.z * at.z, 1.0f});
      }
    auto& idx = mesh->editIndices();
    for (int ring = 0; ring < kRings; ++ring)
      for (int seg = 0; seg < kRings; ++seg) {
        const auto a = static_cast<std::uint32_t>(ring * (kRings + 1) + seg), b = a + kRings + 1;
        idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
      }
    for (std::size_t i = 0; i < padding; ++i) {
      p.push_back({0.0f, 0.0f, 0.0f});
      n.push_back(Vector3::up());
      c.push_back(Color::white());
    }
    return mesh;
  }
  std::vector<std::uint8_t> draw(const std::shared_ptr<engine::Mesh>& mesh, bool unlit) {
    auto material = std::make_shared<engine::Material>(engine::Material::colored(Color::white()));
    material->unlit = unlit;
    auto& obj = scene().createObject("Dome");
    auto& renderer = obj.addComponent<engine::MeshRenderer>(mesh, material);
    gl.renderer->setCullBackFaces(false);
    gl.renderer->render(scene(), gl.width(), gl.height());
    renderer.setEnabled(false);
    return engine::SceneRenderer::readPixels(0, 0, gl.width(), gl.height(), gl.height());
  }
};

TEST_F(PackedMeshDrawTest, SixteenAndThirtyTwoBitIndicesDrawTheSamePixels) {
  engine::GpuMeshCache cache;
  const auto small = dome(0), large = dome(std::size_t{1} << 16);
  EXPECT_EQ(static_cast<GLenum>(cache.upload(small).indexType), static_cast<GLenum>(GL_UNSIGNED_SHORT));
  EXPECT_EQ(static_cast<GLenum>(cache.upload(large).indexType), static_cast<GLenum>(GL_UNSIGNED_INT));
  for (const bool unlit : {false, true}) {
    const std::vector<std::uint8_t> shortIndexed = draw(small, unlit), longIndexed = draw(large, unlit);
    int largest = 0, lit = 0;
    for (std::size_t i = 0; i < shortIndexed.size(); ++i) {
      largest = std::max(largest, std::abs(shortIndexed[i] - longIndexed[i]));
      if (i % 4 == 0 && shortIndexed[i] > 30) ++lit;
    }
    EXPECT_EQ(largest, 0) << (unlit ? "unlit" : "lit");
    EXPECT_GT(lit, gl.width() * gl.height() / 8) << "the dome fills the middle of the picture";
  }
}

TEST_F(PackedMeshDrawTest, VertexColoursAndNormalsReachTheShaderAsBuilt) {
  const auto mesh = dome(0);
  const std::vector<std::uint8_t> unlit = draw(mesh, true);
  // The dome's middle faces the camera: its vertex colour there, unshaded.
  const std::size_t middle = (static_cast<std::size_t>(gl.height() / 2) * static_cast<std::size_t>(gl.width()) +
                              static_cast<std::size_t>(gl.width() / 2)) * 4u;
  const Color expected{0.3f, 0.45f, 0.3f, 1.0f};
  EXPECT_NEAR(unlit[middle], expected.r * 255.0f, 6.0f);
  EXPECT_NEAR(unlit[middle + 1], expected.g * 255.0f, 6.0f);
  EXPECT_NEAR(unlit[middle + 2], expected.b * 255.0f, 6.0f);
  // Lit by a sun from above and left, the dome is brighter on that side.
  const std::vector<std::uint8_t> lit = draw(mesh, false);
  const auto brightness = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(gl.width()) + static_cast<std::size_t>(x)) * 4u;
    return lit[at] + lit[at + 1] + lit[at + 2];
  };
  const int cx = gl.width() / 2, cy = gl.height() / 2, r = gl.height() / 6;
  EXPECT_GT(brightness(cx - r, cy - r), brightness(cx + r, cy + r) + 30) << "normals facing the sun are lit";
}

}  // namespace
