#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/SkyMaterial.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace play {

// Dresses the highway for the environment picked in the menu: day, night,
// desert or snow skies, the ambient light and sun colours that go with them,
// that environment's traffic, and the driving controls the player chose.
class SkyBox : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  std::shared_ptr<engine::SkyMaterial> DayBox, NightBox, DestBox, SnowBox;
  engine::Ref<engine::Light> Dirtection_light1, Dirtection_light2;
  engine::Color sunny_color, Night_color, Dest_color, Snow_color;
  engine::Color sunny_Dirtection1, Night_Dirtection1, Dest_Dirtection1, Snow_Dirtection1;
  engine::Color sunny_Dirtection2, Night_Dirtection2, Dest_Dirtection2, Snow_Dirtection2;
  engine::Ref<engine::SceneObject> autoControl;
  engine::Ref<engine::SceneObject> manualControl;
  std::vector<engine::Ref<engine::SceneObject>> trafficmodes;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void ModSelect(std::int32_t number);

  // The night lights: dim sun and moon, the moon's light thrown back strongly.
  static constexpr float kNightIntensity1 = 0.17f;
  static constexpr float kNightIntensity2 = 0.25f;
  static constexpr float kNightBounce1 = 0.22f;
  static constexpr float kNightBounce2 = 1.0f;
};

}  // namespace play
