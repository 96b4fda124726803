#pragma once

#include <optional>

#include "engine/math/Vector3.h"
#include "packages/ai/RoutePath.h"

namespace packages {

// What a computer driver asks of its vehicle this step.
struct DrivingCommand {
  float steer = 0.0f;     // -1 full left .. 1 full right
  float throttle = 0.0f;  // 0..1
  float brake = 0.0f;     // 0..1
  bool handbrake = false;
  bool reverse = false;   // throttle drives backwards
};

// What the driver knows of its vehicle.
struct DriverSense {
  engine::Vector3 position;
  engine::Vector3 forward{0.0f, 0.0f, 1.0f};
  float speed = 0.0f;  // forward speed in the vehicle's speed unit; negative when rolling back
};

// How a driver drives: fast and brave late in the game, gentle early.
struct DriverStyle {
  float topSpeed = 60.0f;          // speed unit of the vehicle
  float cornerSpeed = 22.0f;       // speed for a right-angle bend
  float steerAngle = 35.0f;        // degrees of wheel lock the controller gives at full steer
  float laneOffset = 0.0f;         // metres right of the route line this driver keeps to
  float brakeStrength = 1.0f;      // how hard it brakes when over speed
  float finishStopDistance = 0.0f; // stops once this close to the end of the route (0: drives through)
};

// The decisions of a computer driver, apart from any vehicle: follow the
// route by pursuing a point ahead, slow for bends it cannot take at speed and
// inside speed limits, and get out of trouble when stuck or turned around.
class DriverBrain {
 public:
  enum class Mode { Driving, Reversing, Finished };

  DriverBrain() = default;
  DriverBrain(const RoutePath* route, DriverStyle style) : route_(route), style_(style) {}

  void setRoute(const RoutePath* route);
  const RoutePath* route() const { return route_; }
  DriverStyle& style() { return style_; }
  const DriverStyle& style() const { return style_; }

  // A speed limit from a brake zone; empty when none applies.
  void setSpeedLimit(std::optional<float> limit) { speedLimit_ = limit; }
  std::optional<float> speedLimit() const { return speedLimit_; }

  DrivingCommand update(const DriverSense& sense, float deltaTime);

  Mode mode() const { return mode_; }
  float progress() const { return progress_; }
  float targetSpeed() const { return targetSpeed_; }
  int recoveries() const { return recoveries_; }
  // Set when the driver has tried reversing out several times with no gain:
  // the owner may put the vehicle back on the route once (see takeResetRequest).
  bool resetRequested() const { return resetRequested_; }
  // Where to put the vehicle back, and clears the request. Further requests
  // come only after the driver has made real progress since, so a vehicle
  // stuck for good is not reset over and over.
  RouteProjection takeResetRequest();

  // Seconds with too little speed before the driver counts as stuck.
  static constexpr float kStuckSeconds = 2.0f;
  static constexpr float kReverseSeconds = 1.6f;
  static constexpr float kTurnedAroundDegrees = 110.0f;
  static constexpr int kReversesBeforeReset = 3;
  static constexpr float kProgressBetweenResets = 40.0f;

 private:
  float cornerLimitedSpeed(float speed) const;
  DrivingCommand drive(const DriverSense& sense);
  DrivingCommand reverseOut(const DriverSense& sense, float deltaTime);

  const RoutePath* route_ = nullptr;
  DriverStyle style_;
  std::optional<float> speedLimit_;
  Mode mode_ = Mode::Driving;
  float progress_ = 0.0f;
  bool tracking_ = false;
  float targetSpeed_ = 0.0f;
  float stuckTimer_ = 0.0f;
  float reverseTimer_ = 0.0f;
  float reverseSteer_ = 0.0f;
  float progressAtLastReverse_ = -1.0f;
  int reversesWithoutGain_ = 0;
  int recoveries_ = 0;
  bool resetRequested_ = false;
  float progressAtLastReset_ = -1.0e9f;
};

}  // namespace packages
