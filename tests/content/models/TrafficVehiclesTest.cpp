#include "content/models/TrafficVehicles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::models::TrafficKind;
using engine::SceneObject;
using engine::Vector3;

// The extent of every mesh under `root`, in the vehicle's own space.
engine::Bounds drawnBounds(const SceneObject& root) {
  engine::Bounds b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  auto grow = [&](const SceneObject& part, auto& self) -> void {
    if (const auto* r = part.getComponent<engine::MeshRenderer>(); r && r->mesh()) {
      for (const Vector3& p : r->mesh()->positions()) {
        const Vector3 q = root.transform().inverseTransformPoint(part.transform().transformPoint(p));
        b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y), std::min(b.min.z, q.z)};
        b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y), std::max(b.max.z, q.z)};
      }
    }
    for (std::size_t i = 0; i < part.transform().childCount(); ++i) self(part.transform().child(i)->sceneObject(), self);
  };
  grow(root, grow);
  return b;
}

class TrafficVehicleTest : public testing_support::EngineFixture, public testing::WithParamInterface<TrafficKind> {};

// Each kind stands on its own wheels, each wheel a separate object turning
// about its axle, and fits the size the spacing and colliders are made from.
TEST_P(TrafficVehicleTest, StandsOnSeparateWheelsInsideItsDeclaredSize) {
  const TrafficKind kind = GetParam();
  const auto& shape = content::models::trafficVehicleShape(kind);
  SceneObject* vehicle = nullptr;
  startScene([&](engine::Scene& s) {
    vehicle = &content::models::buildTrafficVehicle(s, kind, "Traffic", engine::Color::fromHex(0xC0392B));
  });
  ASSERT_NE(vehicle, nullptr);
  const auto* body = vehicle->transform().find("Body");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->sceneObject().getComponent<engine::MeshRenderer>(), nullptr);

  std::set<float> axles;
  for (int i = 0; i < shape.wheelCount; ++i) {
    const auto* wheel = vehicle->transform().find(content::models::trafficWheelPath(i));
    ASSERT_NE(wheel, nullptr) << i;
    ASSERT_NE(wheel->sceneObject().getComponent<engine::MeshRenderer>(), nullptr) << i;
    // The axle is at the wheel's own origin, one radius above the ground.
    EXPECT_NEAR(wheel->localPosition().y, shape.wheelRadius, 1e-4f) << i;
    EXPECT_LT(std::abs(wheel->localPosition().z), shape.size.z * 0.5f) << i;
    axles.insert(wheel->localPosition().z);
    const auto bounds = wheel->sceneObject().getComponent<engine::MeshRenderer>()->mesh()->bounds();
    EXPECT_NEAR(bounds.center().y, 0.0f, 1e-3f) << i;
    EXPECT_NEAR(bounds.max.y, shape.wheelRadius, 0.02f) << i;
  }
  EXPECT_EQ(vehicle->transform().find(content::models::trafficWheelPath(shape.wheelCount)), nullptr);
  EXPECT_GE(axles.size(), 2u) << "a front and a rear axle";

  const auto drawn = drawnBounds(*vehicle);
  constexpr float kSlack = 0.06f;  // metres: mirrors and lamp lenses may stand a little proud
  EXPECT_NEAR(drawn.min.y, 0.0f, 0.01f) << "tyres touch the ground";
  EXPECT_LE(drawn.size().x, shape.size.x + kSlack);
  EXPECT_LE(drawn.size().y, shape.size.y + kSlack);
  EXPECT_LE(drawn.size().z, shape.size.z + kSlack);
  // ...and the declared size is not a loose box round a much smaller vehicle.
  EXPECT_GE(drawn.size().x, shape.size.x * 0.85f);
  EXPECT_GE(drawn.size().z, shape.size.z * 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrafficVehicleTest, testing::ValuesIn(content::models::trafficKinds().begin(),
                                                                     content::models::trafficKinds().end()),
                         [](const testing::TestParamInfo<TrafficKind>& test) {
                           return std::string(content::models::trafficKindName(test.param));
                         });

}  // namespace
