#include "content/models/PassengerLooks.h"

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "play/PaceFromMotion.h"
#include "play/WalkCycle.h"

namespace content::models {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Consecutive levels start their groups on different people, so the first
// passenger is a man in one level and a woman in the next.
constexpr int kLooksPerLevel = 5;
constexpr float kSlotSpacingM = 1.0f;

// Seated passengers are drawn a little smaller than life, as the driver is,
// so heads clear the low roof.
constexpr float kSeatedScale = 0.68f;
// Rickshaw space (x right, y up, z forward): three on the rear bench's top,
// backs to the backrest, the fourth on the front saddle beside the driver.
constexpr std::array<Vector3, kPassengerSeats> kSeatAt{{
    {-0.4f, 1.12f, -0.98f},
    {0.0f, 1.12f, -0.98f},
    {0.4f, 1.12f, -0.98f},
    {0.42f, 0.84f, 0.22f},
}};
// Dropped off: in a line on the kerb side (the left, where traffic keeps),
// turned away from the road and half back toward the following camera.
constexpr float kKerbSideX = -1.25f;
constexpr std::array<float, kPassengerSeats> kStandAlongZ{-1.3f, -0.55f, 0.2f, 0.95f};
constexpr float kDroppedOffYaw = -120.0f;

std::string seatName(int seat) { return std::to_string(seat); }

SceneObject& childNamed(SceneObject& parent, const std::string& name) {
  engine::Transform* existing = parent.transform().find(name);
  return existing ? existing->sceneObject() : parent.scene().createObject(name, &parent.transform());
}

// A figure that walks when moved: the trigger on the figure for whoever sets
// it walking, the gait on its body reading the pace it is moved at.
SceneObject& walkingPassenger(SceneObject& slot, const PersonLook& look, int seat) {
  engine::Scene& scene = slot.scene();
  SceneObject& figure = scene.createObject(seatName(seat), &slot.transform());
  figure.addComponent<engine::Animator>().addParameter("walk", engine::AnimatorParameterType::Trigger);
  SceneObject& body = scene.createObject("Body", &figure.transform());
  const WalkingLimbs limbs = dressWalkingPerson(body, look);
  auto& gaitAnimator = body.addComponent<engine::Animator>();
  gaitAnimator.addParameter("walk", engine::AnimatorParameterType::Bool);
  gaitAnimator.addParameter("speed", engine::AnimatorParameterType::Float);
  auto& gait = body.addComponent<play::WalkCycle>();
  gait.animator = &gaitAnimator;
  gait.leftLeg = limbs.leftLeg;
  gait.rightLeg = limbs.rightLeg;
  gait.leftArm = limbs.leftArm;
  gait.rightArm = limbs.rightArm;
  figure.addComponent<play::PaceFromMotion>().gait = &gaitAnimator;
  return figure;
}

}  // namespace

PersonLook seatLook(int level, int seat) { return passengerLook(level * kLooksPerLevel + seat - 1); }

PassengerSlots passengersInARow() {
  PassengerSlots slots;
  for (int s = 0; s < kPassengerSeats; ++s) slots[static_cast<std::size_t>(s)].position = {kSlotSpacingM * static_cast<float>(s), 0.0f, 0.0f};
  return slots;
}

std::array<SceneObject*, kPassengerSeats> addPassengerGroup(SceneObject& group, int level, const PassengerSlots& slots) {
  std::array<SceneObject*, kPassengerSeats> figures{};
  for (int s = 0; s < kPassengerSeats; ++s) {
    const PassengerSlot& at = slots[static_cast<std::size_t>(s)];
    SceneObject& slot = group.scene().createObject("Slot " + std::to_string(s + 1), &group.transform());
    slot.transform().setLocalPosition(at.position);
    slot.transform().setLocalRotation(Quaternion::euler(0.0f, at.yawDegrees, 0.0f));
    figures[static_cast<std::size_t>(s)] = &walkingPassenger(slot, seatLook(level, s + 1), s + 1);
  }
  return figures;
}

RickshawPassengers addRickshawPassengers(SceneObject& rickshawRoot, int level) {
  engine::Scene& scene = rickshawRoot.scene();
  engine::Transform* body = rickshawRoot.transform().find("Body");
  SceneObject& lean = body ? body->sceneObject() : rickshawRoot;
  RickshawPassengers built;
  built.seated = &childNamed(lean, "Character");
  built.droppedOff = &childNamed(rickshawRoot, "Character1");
  for (int seat = 1; seat <= kPassengerSeats; ++seat) {
    const PersonLook look = seatLook(level, seat);
    const auto i = static_cast<std::size_t>(seat - 1);
    SceneObject& seated = scene.createObject(seatName(seat), &built.seated->transform());
    seated.transform().setLocalPosition(lean.transform().inverseTransformPoint(rickshawRoot.transform().transformPoint(kSeatAt[i])));
    seated.transform().setLocalScale({kSeatedScale, kSeatedScale, kSeatedScale});
    dressRider(seated, look);
    seated.setActive(false);

    SceneObject& standing = scene.createObject(seatName(seat), &built.droppedOff->transform());
    standing.transform().setLocalPosition({kKerbSideX, 0.0f, kStandAlongZ[i]});
    standing.transform().setLocalRotation(Quaternion::euler(0.0f, kDroppedOffYaw, 0.0f));
    dressPerson(standing, look, false);
    standing.setActive(false);
  }
  return built;
}

}  // namespace content::models
