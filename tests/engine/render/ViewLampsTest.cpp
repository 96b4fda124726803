/*
 * Checks which boxes engine::ViewLamps says a lamp can light. Each test builds a scene with one
 * lamp through lamp(), hands its address to ViewLamps along with a second point behind the origin,
 * and asks touch() about cubes placed around it. The spot case depends on both cone and reach,
 * while the point case reuses positions the spot refuses to show that direction no longer counts.
 */
#include "engine/render/ViewLamps.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/Light.h"

namespace {

using engine::Bounds;
using engine::Vector3;

// half is half the edge length, so cube({0, 0, 8}, 1) spans z from 7 to 9.
Bounds cube(Vector3 centre, float half) { return {centre - Vector3{half, half, half}, centre + Vector3{half, half, half}}; }

// One lamp at the origin, 20 m of reach; a spot looks along +z with a 60° cone.
class ViewLampsTest : public testing_support::EngineFixture {
 protected:
  const engine::Light& lamp(engine::LightType type) {
    engine::Light* made = nullptr;
    // The lambda fills made before startScene returns; the scene owns the lamp, so the returned
    // reference is good while that scene is loaded.
    startScene([&made, type](engine::Scene& s) {
      made = &s.createObject("Lamp").addComponent<engine::Light>(type);
      made->range = 20.0f;
      made->spotAngle = 60.0f;
    });
    return *made;
  }
};

TEST_F(ViewLampsTest, ASpotLightsOnlyBoxesItsConeCanReach) {
  const engine::ViewLamps lamps({&lamp(engine::LightType::Spot)}, Vector3{0.0f, 2.0f, -10.0f});
  struct Case {
    const char* what;
    Bounds box;
    bool lit;
  };
  const Case cases[] = {
      {"straight ahead", cube({0.0f, 0.0f, 8.0f}, 1.0f), true},
      {"behind the lamp", cube({0.0f, 0.0f, -8.0f}, 1.0f), false},
      {"off to the side, at right angles", cube({8.0f, 0.0f, 0.0f}, 1.0f), false},
      {"just outside the cone's edge (35° off the axis)", cube({5.7f, 0.0f, 8.2f}, 0.2f), false},
      {"outside the edge but reaching into the cone", cube({5.7f, 0.0f, 8.2f}, 2.0f), true},
      {"inside the cone near its edge (25° off the axis)", cube({4.2f, 0.0f, 9.1f}, 0.2f), true},
      {"a box around the lamp itself", cube({0.0f, 0.0f, -1.0f}, 3.0f), true},
      {"ahead but out of reach", cube({0.0f, 0.0f, 30.0f}, 1.0f), false},
  };
  // The 60° cone reaches 30° to each side of the axis, which is why centres at 35° and 25° bracket
  // its edge.
  for (const Case& c : cases) EXPECT_EQ(lamps.touch(c.box), c.lit) << c.what;
}

TEST_F(ViewLampsTest, APointLightLightsEveryBoxInReach) {
  const engine::ViewLamps lamps({&lamp(engine::LightType::Point)}, Vector3{0.0f, 2.0f, -10.0f});
  EXPECT_TRUE(lamps.touch(cube({0.0f, 0.0f, -8.0f}, 1.0f)));
  EXPECT_TRUE(lamps.touch(cube({8.0f, 0.0f, 0.0f}, 1.0f)));
  // The nearest face is at z = 29, beyond the range of 20.
  EXPECT_FALSE(lamps.touch(cube({0.0f, 0.0f, 30.0f}, 1.0f)));
}

}  // namespace
