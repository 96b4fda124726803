#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "vehicle/CarControllerCore.h"

namespace vehicle {

// One line of the read-out, at its place in screen pixels.
struct TelemetryLabel {
  std::string text;
  float x = 0.0f;
  float y = 0.0f;
};

// One of the pedal bars: its left edge, its top and bottom in pixels.
struct TelemetryBar {
  float x = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  engine::Color color;
};

// The tuning read-out of a vehicle, drawn over the game in the GUI pass
// while the vehicle settings' telemetry switch is on and the vehicle is
// under control: engine, speed, gear, sound, every wheel and the aids in a
// grey panel at the top centre, and bars for gas, brake and clutch.
class TelemetryOverlay : public engine::Behaviour, public VehicleAddOn {
 public:
  static constexpr float kWidth = 800.0f;
  static constexpr float kHeight = 270.0f;
  static constexpr float kTextSize = 12.0f;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

  static bool shown(CarControllerCore& vehicle);
  // What is drawn on a screen screenWidth pixels wide, in drawing order.
  static std::vector<TelemetryLabel> labels(CarControllerCore& vehicle, float screenWidth);
  static std::vector<TelemetryBar> bars(CarControllerCore& vehicle, float screenWidth);

  void vehicleGui(CarControllerCore& vehicle) override;
};

}  // namespace vehicle
