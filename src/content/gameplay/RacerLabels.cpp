/*
 * Builds the two labels that float over a racer. addRacerLabels makes both with makeLabel, as
 * children of the racer so that they travel with it, and hands them to its DriverName. They share
 * one world offset and differ in size, colours and lift on the screen.
 */
#include "content/gameplay/RacerLabels.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/WorldLabel.h"
#include "modes/DriverName.h"

namespace content {
namespace {

constexpr const char* kPlayerTag = "Player";
// Over the canopy of a rickshaw standing on its wheels.
constexpr engine::Vector3 kAboveCanopy{0.0f, 2.2f, 0.0f};  // metres
constexpr float kNamePixels = 22.0f;
constexpr float kRankPixels = 18.0f;
// The badge sits on top of the name plate: the plate's height and a gap.
constexpr float kRankLiftPixels = 36.0f;
constexpr float kSeenWithin = 70.0f;  // metres
constexpr engine::Color kNameText = engine::Color::fromHex(0xFFF4DC);
constexpr engine::Color kNamePlate = engine::Color::fromHex(0x2B2420);
constexpr engine::Color kRankText = engine::Color::fromHex(0x2B2420);
constexpr engine::Color kRankPlate = engine::Color::fromHex(0xFFC629);

engine::SceneObject& makeLabel(engine::Scene& scene, engine::SceneObject& racer, const char* name, float pixels,
                               engine::Color text, engine::Color plate, float liftPixels) {
  engine::SceneObject& object = scene.createObject(name, &racer.transform());
  auto& label = object.addComponent<engine::WorldLabel>();
  label.pixelSize = pixels;
  label.color = text;
  label.plateColor = plate;
  label.offset = kAboveCanopy;
  // Up the screen is negative, so the rank's lift of 36 becomes -36 and puts the badge above the
  // name.
  label.screenOffset = {0.0f, -liftPixels};
  label.maxDistance = kSeenWithin;
  // Decided once, here, so the racer needs its tag before the labels are added. The player's
  // labels are still created and wired, only hidden.
  label.visible = racer.tag() != kPlayerTag;
  return object;
}

}  // namespace

void addRacerLabels(engine::Scene& scene, engine::SceneObject& racer) {
  auto* driver = racer.getComponent<modes::DriverName>();
  if (!driver) return;
  driver->namePos = makeLabel(scene, racer, "Name Label", kNamePixels, kNameText, kNamePlate, 0.0f);
  driver->pos = makeLabel(scene, racer, "Rank Label", kRankPixels, kRankText, kRankPlate, kRankLiftPixels);
}

}  // namespace content
