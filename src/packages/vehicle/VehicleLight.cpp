/*
 * Turns the light state given by the vehicle into one lamp's brightness. On each drawn frame
 * onFrame takes the goal from targetBrightness, steps or jumps brightness_ to it, and show writes
 * the result to the light and the mesh's emission, skipping whichever is absent.
 */
#include "packages/vehicle/VehicleLight.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace packages {

bool VehicleLight::onLeft() const {
  if (side != Side::Auto) return side == Side::Left;
  engine::Transform& root = transform().root();
  // Measured in the root's own space, so the answer does not change as the vehicle turns. A lamp
  // exactly on the centre line counts as right.
  return root.inverseTransformPoint(transform().position()).x < 0.0f;
}

float VehicleLight::targetBrightness() const {
  const VehicleLightState& s = state_;
  switch (lightType) {
    case LightType::HeadLight:
      return s.highBeam ? 1.0f : (s.lowBeam ? 0.6f : 0.0f);
    case LightType::BrakeLight:
      // Tail lights glow softly with the headlights and brightly on the brake.
      return s.braking ? 1.0f : (s.lowBeam || s.highBeam ? 0.35f : 0.0f);
    case LightType::ReverseLight:
      return s.reversing ? 1.0f : 0.0f;
    case LightType::Indicator: {
      const bool mine = onLeft() ? s.indicateLeft : s.indicateRight;
      // Only the fraction of the timer matters: 3.2 gives 0.2 and is lit, 3.7 gives 0.7 and is
      // dark.
      const float phase = s.timer - std::floor(s.timer);
      return mine && phase < 0.5f ? 1.0f : 0.0f;
    }
    case LightType::Interior:
      return s.lowBeam ? 0.5f : 0.0f;
  }
  return 0.0f;
}

void VehicleLight::onFrame() {
  // Lamps only light what is drawn.
  if (!framesDrawn()) return;
  const float target = targetBrightness();
  if (lightType == LightType::Indicator) {
    brightness_ = target;
  } else {
    // At fadeSpeed 8 and a 0.02 s frame the step is 0.16, so a full swing takes seven frames. The
    // floor of zero keeps the clamp's bounds in order.
    const float step = std::max(0.0f, fadeSpeed * time().deltaTime());
    brightness_ += std::clamp(target - brightness_, -step, step);
  }
  show();
}

void VehicleLight::show() {
  if (auto* light = light_.get([this] { return sceneObject().getComponent<engine::Light>(); })) {
    light->intensity = fullIntensity * brightness_;
    light->setEnabled(brightness_ > 0.01f);
  }
  auto* renderer = renderer_.get([this] { return sceneObject().getComponent<engine::MeshRenderer>(); });
  if (!renderer || !renderer->material()) return;
  engine::Material& m = renderer->ownMaterial();
  // The resting colour is taken once, before the first write below; reading it again later would
  // scale an already scaled colour.
  if (!captured_) {
    restEmission_ = m.emission;
    captured_ = true;
  }
  // Off, a lens still shows a little of its colour; on, it glows past it.
  const float k = 0.25f + 1.5f * brightness_;
  // The factor runs from 0.25 to 1.75, so a channel resting at 0.4 goes from 0.1 to 0.7, and one
  // at 0.8 stops at 1.
  m.emission = {std::min(1.0f, restEmission_.r * k), std::min(1.0f, restEmission_.g * k),
                std::min(1.0f, restEmission_.b * k), restEmission_.a};
}

}  // namespace packages
