/*
 * Applies two stored choices on the first frame. The control mode switches on one control group,
 * and the level number goes to ModSelect, which picks a row of sky and colours and hands it to the
 * render settings, the two lights and the traffic. Nothing is switched off here, so the control
 * groups and traffic must start inactive for only the chosen ones to show.
 */
#include "play/SkyBox.h"

#include "engine/render/RenderSettings.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/store/ProgressStore.h"
#include "progress/ProgressKeys.h"

namespace play {

void SkyBox::remapReferences(const engine::CloneMap& map) {
  Dirtection_light1.remap(map);
  Dirtection_light2.remap(map);
  autoControl.remap(map);
  manualControl.remap(map);
  for (auto& t : trafficmodes) t.remap(map);
}

void SkyBox::onFirstFrame() {
  const std::int32_t controls = store().getInt(progress::keys::kControlModeNo, 0);
  // A number other than 0 or 1 leaves both control groups as they were.
  if (controls == 0) {
    if (engine::SceneObject* o = autoControl.get()) o->setActive(true);
  } else if (controls == 1) {
    if (engine::SceneObject* o = manualControl.get()) o->setActive(true);
  }
  ModSelect(store().getInt(progress::keys::kLevelNumber, 0));
}

void SkyBox::ModSelect(std::int32_t number) {
  struct Row {
    const std::shared_ptr<engine::SkyMaterial>* sky;
    engine::Color ambient, light1, light2;
  };
  // The row order is the stored level number: 2, for example, takes DestBox and the Dest colours.
  // Reordering the rows would change what saved choices mean.
  const Row rows[4] = {{&DayBox, sunny_color, sunny_Dirtection1, sunny_Dirtection2},
                       {&NightBox, Night_color, Night_Dirtection1, Night_Dirtection2},
                       {&DestBox, Dest_color, Dest_Dirtection1, Dest_Dirtection2},
                       {&SnowBox, Snow_color, Snow_Dirtection1, Snow_Dirtection2}};
  // Must come before the table is indexed; a number outside 0 to 3 changes nothing.
  if (number < 0 || number > 3) return;
  const Row& row = rows[number];
  auto& settings = service<engine::RenderSettings>();
  // An environment without a sky material keeps the present sky but still gets its colours and
  // traffic.
  if (*row.sky) {
    // Distance fades into the new horizon, not the last environment's haze.
    settings.showSky(*row.sky);
  }
  settings.ambientSkyColor = row.ambient;
  engine::Light* l1 = Dirtection_light1.get();
  engine::Light* l2 = Dirtection_light2.get();
  if (l1) l1->color = row.light1;
  if (l2) l2->color = row.light2;
  // Only night sets the brightness; the other environments use whatever intensity the lights
  // already have.
  if (number == 1) {
    if (l1) {
      l1->intensity = kNightIntensity1;
      l1->bounceIntensity = kNightBounce1;
    }
    if (l2) {
      l2->intensity = kNightIntensity2;
      l2->bounceIntensity = kNightBounce2;
    }
  }
  // The traffic list may be shorter than the table: with two entries, level 3 simply gets no
  // traffic.
  if (static_cast<std::size_t>(number) < trafficmodes.size())
    if (engine::SceneObject* traffic = trafficmodes[static_cast<std::size_t>(number)].get()) traffic->setActive(true);
}

void SkyBox::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("Dirtection_light1", Dirtection_light1);
  check.require("Dirtection_light2", Dirtection_light2);
  check.require("autoControl", autoControl);
  check.require("manualControl", manualControl);
  check.requireEach("trafficmodes", trafficmodes);
}

}  // namespace play
