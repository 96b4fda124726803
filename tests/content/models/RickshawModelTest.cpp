/*
 * Dresses a bare drivable rickshaw from a catalogue of one test car and checks the result by
 * object paths, mesh extents, vertex colours and materials. Measurements are taken in the
 * rickshaw's own space, so they do not depend on where it stands or faces. The fixture fills the
 * catalogue before it builds and dresses the rickshaw, since the paint is looked up by catalogue
 * index. Several tests then dress or seat a driver again on the same object, to show that repeated
 * calls replace parts instead of adding them.
 */
#include "content/models/RickshawModel.h"

#include "content/models/PersonModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "vehicle/RickshawBuilder.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The extent of an object's mesh in the rickshaw's own space.
engine::Bounds rootBounds(const SceneObject& root, const SceneObject& part) {
  // An object without a mesh gives back the inside-out starting box, whose min is far above its
  // max, so a missing part does not pass for a small one.
  const auto* r = part.getComponent<engine::MeshRenderer>();
  engine::Bounds b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  if (!r || !r->mesh()) return b;
  for (const Vector3& p : r->mesh()->positions()) {
    // Takes every vertex through world space into the root's space, which gives a tight box even
    // for a turned part such as a wheel.
    const Vector3 q = root.transform().inverseTransformPoint(part.transform().transformPoint(p));
    b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y), std::min(b.min.z, q.z)};
    b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y), std::max(b.max.z, q.z)};
  }
  return b;
}

// Null when the path does not exist, so callers can assert on it with the path's name.
const SceneObject* part(const SceneObject& root, const char* path) {
  const engine::Transform* t = root.transform().find(path);
  return t ? &t->sceneObject() : nullptr;
}

class RickshawModelTest : public testing_support::EngineFixture {
 protected:
  SceneObject* drivable = nullptr;
  vehicle::RickshawTuning tuning;

  void SetUp() override {
    auto& catalog = engine.services().getOrCreate<packages::PlayerCarCatalog>();
    // Leaves the test car as the only entry, at index 0, which is the index handed to
    // dressRickshaw.
    catalog.cars.clear();
    packages::PlayerCar car;
    car.modelName = "RickshawTest";
    car.paint = engine::Color::fromHex(0x3B8ED0);
    car.trim = engine::Color::fromHex(0xE8E8E8);
    catalog.cars.push_back(car);
    // Set before building, so the wheel check can compare the drawn size with a known radius.
    tuning.wheelRadius = 0.23f;
    startScene([this](engine::Scene& s) {
      // Placed away from the origin and turned by 90 degrees, so a check that mixed up world and
      // rickshaw space would fail.
      drivable = &vehicle::buildRickshaw(s, tuning, {5.0f, 0.0f, 2.0f}, 90.0f);
      content::models::dressRickshaw(*drivable, 0);
    });
  }
};

TEST_F(RickshawModelTest, TheDrivableSkeletonGetsAThreeWheelerOnIt) {
  const SceneObject& root = *drivable;
  for (const char* p : {"Body/Hull", "Body/Canopy", "Body/SteeringWheel", "Body/Windscreen", "Body/Light/Headlight",
                        "Body/Light/Tail Light Left", "Body/Light/Tail Light Right", "Body/Light/Indicator Left",
                        "Body/Light/Indicator Right"}) {
    const SceneObject* o = part(root, p);
    ASSERT_NE(o, nullptr) << p;
    const auto* r = o->getComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr) << p;
    // Two triangles make a flat rectangle, the least that counts as a drawn part.
    EXPECT_GE(r->mesh()->triangleCount(), 2u) << p;
  }
  // The body object carries the collider and draws nothing itself: the chassis
  // lean moves only what hangs below it, so the hull must hang below it too.
  EXPECT_EQ(part(root, "Body")->getComponent<engine::MeshRenderer>(), nullptr);
  // Three wheels: the single front one and two rear; the second front slot stays bare.
  int wheels = 0;
  // All four wheel objects must exist, as the lookup is used directly; only the renderer may be
  // missing, and it is on one of them.
  for (const char* w : {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"})
    if (part(root, (std::string("Wheel Models/") + w).c_str())->getComponent<engine::MeshRenderer>()) ++wheels;
  EXPECT_EQ(wheels, 3);
  // The front wheel uses the left slot, yet it has to be drawn on the centre line.
  const engine::Bounds front = rootBounds(root, *part(root, "Wheel Models/FrontLeftWheel"));
  EXPECT_NEAR(front.center().x, 0.0f, 0.02f) << "the front wheel sits on the centre line";
  // The height of a wheel is its diameter: 2 * 0.23 = 0.46 m, give or take 1.5 cm.
  EXPECT_NEAR(front.size().y, 2.0f * tuning.wheelRadius, 0.015f) << "drawn at the collider's radius";
  const engine::Bounds rearLeft = rootBounds(root, *part(root, "Wheel Models/RearLeftWheel"));
  // Left is negative x and rear is negative z in the rickshaw's space.
  EXPECT_LT(rearLeft.center().x, -0.4f);
  EXPECT_LT(rearLeft.center().z, -0.8f);
  // Body within the collision box's footprint, roof on top.
  const engine::Bounds body = rootBounds(root, *part(root, "Body/Hull"));
  const engine::Bounds roof = rootBounds(root, *part(root, "Body/Canopy"));
  // The hull may be wider than the collision box by 10 cm in total.
  EXPECT_LT(body.size().x, tuning.bodySize.x + 0.1f);
  EXPECT_GT(body.max.z, 1.0f);
  // The canopy may reach down over the hull's upper part, but by less than 0.6 m.
  EXPECT_GT(roof.min.y, body.max.y - 0.6f);
  EXPECT_GT(roof.max.y, 1.8f);
}

TEST_F(RickshawModelTest, PaintAndTrimComeFromTheCatalogueAndLampsGlow) {
  const auto* body = part(*drivable, "Body/Hull")->getComponent<engine::MeshRenderer>();
  const auto& colors = body->mesh()->colors();
  // Looks for an exact match among the vertex colours, so a shaded or blended variant of the paint
  // would not be found.
  auto has = [&colors](engine::Color c) { return std::find(colors.begin(), colors.end(), c) != colors.end(); };
  EXPECT_TRUE(has(engine::Color::fromHex(0x3B8ED0)));
  EXPECT_TRUE(has(engine::Color::fromHex(0xE8E8E8)));
  // This yellow is the fallback look for an index outside the catalogue, so finding it would mean
  // the test car's entry was not used.
  EXPECT_FALSE(has(engine::Color::fromHex(0xF2C230))) << "not the classic's yellow";
  const auto* head = part(*drivable, "Body/Light/Headlight")->getComponent<engine::MeshRenderer>();
  const auto* tail = part(*drivable, "Body/Light/Tail Light Left")->getComponent<engine::MeshRenderer>();
  EXPECT_GT(head->material()->emission.r, 0.3f);
  // Compares the material pointers, not their values: lamps sharing one material would all light
  // up together.
  EXPECT_NE(head->material(), tail->material()) << "each lamp can be lit on its own";
  EXPECT_LT(part(*drivable, "Body/Windscreen")->getComponent<engine::MeshRenderer>()->material()->color.a, 1.0f);
}

// The play code finds the lamps by name: the group "Light", whose first
// child is the headlamp's beam, and the lamps after it.
TEST_F(RickshawModelTest, TheLampGroupLeadsWithTheHeadlampBeamBuiltSwitchedOff) {
  const engine::Transform* group = drivable->transform().find("Body/Light");
  ASSERT_NE(group, nullptr);
  // Reads the children afresh on each call, so the same lambda shows the order before and after
  // dressing again.
  const auto names = [group] {
    std::vector<std::string> out;
    for (const engine::Transform* c : group->children()) out.push_back(c->sceneObject().name());
    return out;
  };
  // The comparison covers order and count as well as names, because the first child is taken to be
  // the beam.
  const std::vector<std::string> expected = {"MainLight",       "Headlight",      "Tail Light Left",
                                             "Tail Light Right", "Indicator Left", "Indicator Right"};
  EXPECT_EQ(names(), expected);

  const SceneObject& beam = group->child(0)->sceneObject();
  const auto* light = beam.getComponent<engine::Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type, engine::LightType::Spot);
  // Only the object's own switch is off; the light component is already there, ready to be turned
  // on.
  EXPECT_FALSE(beam.activeSelf()) << "levels start by day";
  // Turned into the rickshaw's space, where z is forward. A z above 0.95 keeps the beam within
  // about 18 degrees of straight ahead, and a negative y points it downward.
  const Vector3 ahead = drivable->transform().inverseTransformDirection(beam.transform().forward());
  EXPECT_GT(ahead.z, 0.95f) << "it lights the road ahead";
  EXPECT_LT(ahead.y, 0.0f) << "dipped, not into the eyes of oncoming drivers";
  // Both positions are brought into the same space before they are compared, with 1 cm allowed
  // between them.
  const Vector3 lens = drivable->transform().inverseTransformPoint(part(*drivable, "Body/Light/Headlight")->transform().position());
  EXPECT_LT(Vector3::distance(drivable->transform().inverseTransformPoint(beam.transform().position()), lens), 0.01f)
      << "the beam leaves from the headlamp";

  content::models::dressRickshaw(*drivable, 0);
  EXPECT_EQ(names(), expected) << "dressing again keeps one beam, still first";
}

TEST_F(RickshawModelTest, DressingAgainReplacesRatherThanStacks) {
  // The fixture has already dressed the rickshaw once, so this count is of a dressed body and the
  // next call is the second dressing.
  const std::size_t before = drivable->transform().find("Body")->children().size();
  content::models::dressRickshaw(*drivable, 0);
  EXPECT_EQ(drivable->transform().find("Body")->children().size(), before);
  // Counts components too, since a second renderer on the same hull would not change the number of
  // children.
  EXPECT_EQ(drivable->transform().find("Body/Hull")->sceneObject().getComponents<engine::MeshRenderer>().size(), 1u);
  EXPECT_TRUE(drivable->transform().find("Body")->sceneObject().getComponents<engine::MeshRenderer>().empty());
}

TEST_F(RickshawModelTest, TheDriverSitsOnTheSaddleUnderTheRoof) {
  // The three drivers are seated one after another on the same rickshaw, so each has to take over
  // from the one before.
  for (int driver = 0; driver < 3; ++driver) {
    SCOPED_TRACE(driver);
    const SceneObject& figure = content::models::seatDriver(*drivable, driver);
    // Hanging from Body lets the driver move with the bodywork.
    EXPECT_EQ(figure.transform().parent(), drivable->transform().find("Body"));
    const engine::Bounds b = rootBounds(*drivable, figure);
    const engine::Bounds roof = rootBounds(*drivable, *part(*drivable, "Body/Canopy"));
    // The head must stay 15 cm below the top of the canopy, which leaves room for the roof's own
    // thickness.
    EXPECT_LT(b.max.y, roof.max.y - 0.15f) << "the head stays under the roof";
    EXPECT_GT(b.min.y, 0.3f) << "the feet stay above the road";
    EXPECT_NEAR(b.center().x, 0.0f, 0.05f);
    EXPECT_GT(b.center().z, 0.0f) << "in the front seat";
  }
  // Seating again re-dresses the one driver instead of adding another.
  EXPECT_EQ(drivable->transform().find("Body")->sceneObject().getComponentsInChildren<engine::MeshRenderer>().size(),
            [&] {
              content::models::seatDriver(*drivable, 1);
              return drivable->transform().find("Body")->sceneObject().getComponentsInChildren<engine::MeshRenderer>().size();
            }());
}

TEST_F(RickshawModelTest, AShowroomModelStandsOnItsWheels) {
  // Built without the drivable skeleton and with a default look, so the model has to bring its own
  // wheel objects.
  SceneObject& model = content::models::buildRickshawModel(scene(), "Shown", {});
  model.transform().setPosition({0.0f, 0.155f, 0.0f});
  // Starts high so that the first wheel replaces it. Only the three drawn wheels are measured, and
  // the result is in the model's own space, so its origin must lie level with the bottom of the
  // wheels.
  float lowest = 1e9f;
  for (const char* w : {"Wheel Models/FrontLeftWheel", "Wheel Models/RearLeftWheel", "Wheel Models/RearRightWheel"})
    lowest = std::min(lowest, rootBounds(model, *part(model, w)).min.y);
  EXPECT_NEAR(lowest, 0.0f, 0.008f);
  // An index past the catalogue gets the classic look rather than nothing.
  EXPECT_EQ(content::models::lookOf(scene(), 99).paint, engine::Color::fromHex(0xF2C230));
}

}  // namespace
