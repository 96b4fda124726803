#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/KeptLookup.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace packages {

// What the driver has switched on, as the lamps see it.
struct VehicleLightState {
  bool lowBeam = false;
  bool highBeam = false;
  bool indicateLeft = false;
  bool indicateRight = false;
  bool braking = false;
  bool reversing = false;
  // Seconds the vehicle has been running; indicators flash by it.
  float timer = 0.0f;
};

// A lamp of a vehicle. Its vehicle tells it the light state every frame;
// the lamp decides how bright to be and shows it on an engine Light and on
// the glow of the lamp's own mesh, both on its object, when they are there.
// Headlights and tail lights fade in and out like warm bulbs; indicators
// blink hard, on for the first half of each second.
class VehicleLight : public engine::Behaviour {
 public:
  enum class LightType { HeadLight = 0, BrakeLight = 1, ReverseLight = 2, Indicator = 3, Interior = 4 };
  enum class Side { Auto, Left, Right };

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  LightType lightType = LightType::HeadLight;
  // Which indicator it is; Auto takes the side the lamp sits on.
  Side side = Side::Auto;
  // Brightness of the Light component when fully on.
  float fullIntensity = 1.0f;
  // How fast bulbs come up and go down, in full swings per second.
  float fadeSpeed = 8.0f;

  void setState(const VehicleLightState& state) { state_ = state; }
  const VehicleLightState& state() const { return state_; }
  // 0 (off) .. 1 (fully on), as shown now.
  float brightness() const { return brightness_; }
  // What the lamp wants to be at under the current state.
  float targetBrightness() const;
  bool onLeft() const;

  void onFrame() override;

 private:
  void show();

  // The lamp's light and mesh, asked for every frame.
  engine::KeptLookup<engine::Light> light_;
  engine::KeptLookup<engine::MeshRenderer> renderer_;
  VehicleLightState state_;
  float brightness_ = 0.0f;
  bool captured_ = false;
  engine::Color restEmission_ = engine::Color::black();
};

}  // namespace packages
