#include "packages/ai/DriverBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace packages {

using engine::Vector3;

namespace {
constexpr float kKmhPerMetreSecond = 3.6f;
// Comfortable deceleration a rickshaw manages on its brakes, m/s².
constexpr float kPlannedDeceleration = 4.0f;
// Below this (speed unit) with the throttle open, the vehicle is not getting anywhere.
constexpr float kStuckSpeed = 3.0f;
}  // namespace

void DriverBrain::setRoute(const RoutePath* route) {
  route_ = route;
  tracking_ = false;
  progress_ = 0.0f;
  mode_ = Mode::Driving;
}

float DriverBrain::cornerLimitedSpeed(float speed) const {
  const float metresPerSecond = std::fabs(speed) / kKmhPerMetreSecond;
  // Far enough to see a bend while there is still room to brake for it.
  const float lookahead = 12.0f + metresPerSecond * metresPerSecond / (2.0f * kPlannedDeceleration);
  const float bend = route_->turnAngleBetween(progress_, progress_ + lookahead);
  if (bend <= 90.0f) return engine::lerp(style_.topSpeed, style_.cornerSpeed, bend / 90.0f);
  // Hairpins and chicanes: slower still, in proportion.
  return style_.cornerSpeed * 90.0f / bend;
}

DrivingCommand DriverBrain::update(const DriverSense& sense, float deltaTime) {
  if (!route_ || route_->empty()) return DrivingCommand{0.0f, 0.0f, 1.0f, true, false};

  const RouteProjection here =
      tracking_ ? route_->projectNear(sense.position, progress_, 30.0f) : route_->project(sense.position);
  progress_ = here.distanceAlong;
  tracking_ = true;

  if (mode_ == Mode::Finished) return DrivingCommand{0.0f, 0.0f, 1.0f, true, false};
  if (style_.finishStopDistance > 0.0f && route_->length() - progress_ <= style_.finishStopDistance) {
    mode_ = Mode::Finished;
    return DrivingCommand{0.0f, 0.0f, 1.0f, true, false};
  }
  if (mode_ == Mode::Reversing) return reverseOut(sense, deltaTime);

  DrivingCommand command = drive(sense);

  const bool pushing = command.throttle > 0.5f;
  if (pushing && std::fabs(sense.speed) < kStuckSpeed)
    stuckTimer_ += deltaTime;
  else
    stuckTimer_ = 0.0f;

  const float heading = std::fabs(signedGroundAngle(sense.forward, route_->directionAt(progress_)));
  const bool turnedAround = heading > kTurnedAroundDegrees && std::fabs(sense.speed) < style_.cornerSpeed;
  if (stuckTimer_ >= kStuckSeconds || turnedAround) {
    stuckTimer_ = 0.0f;
    mode_ = Mode::Reversing;
    reverseTimer_ = 0.0f;
    // Backing out with the wheels turned the other way points the nose
    // toward where it has to go.
    reverseSteer_ = command.steer >= 0.0f ? -1.0f : 1.0f;
    if (progressAtLastReverse_ >= 0.0f && progress_ < progressAtLastReverse_ + 5.0f)
      ++reversesWithoutGain_;
    else
      reversesWithoutGain_ = 1;
    progressAtLastReverse_ = progress_;
    ++recoveries_;
    if (reversesWithoutGain_ > kReversesBeforeReset && progress_ >= progressAtLastReset_ + kProgressBetweenResets)
      resetRequested_ = true;
    return reverseOut(sense, 0.0f);
  }
  return command;
}

DrivingCommand DriverBrain::drive(const DriverSense& sense) {
  DrivingCommand command;
  const float metresPerSecond = std::fabs(sense.speed) / kKmhPerMetreSecond;
  const float lookahead = engine::clamp(5.0f + metresPerSecond * 0.6f, 5.0f, 25.0f);
  const float aim = progress_ + lookahead;
  const Vector3 dir = route_->directionAt(aim);
  const Vector3 right{dir.z, 0.0f, -dir.x};
  Vector3 target = route_->pointAt(aim) + right * style_.laneOffset;
  // Past the end, keep driving straight on so the finish is crossed, not circled.
  if (aim > route_->length()) target = target + dir * (aim - route_->length());

  const float angle = signedGroundAngle(sense.forward, target - sense.position);
  command.steer = engine::clamp(angle / std::max(style_.steerAngle, 1.0f), -1.0f, 1.0f);

  float wanted = std::min(style_.topSpeed, cornerLimitedSpeed(sense.speed));
  // Pointing well off the line: ease off until it is straightened out.
  if (std::fabs(angle) > 30.0f) wanted = std::min(wanted, style_.cornerSpeed);
  if (speedLimit_) wanted = std::min(wanted, *speedLimit_);
  targetSpeed_ = wanted;

  if (sense.speed < wanted - 2.0f) {
    command.throttle = 1.0f;
  } else if (sense.speed > wanted + 3.0f) {
    command.brake = engine::clamp01((sense.speed - wanted) / 15.0f * style_.brakeStrength);
  } else {
    command.throttle = 0.35f;
  }
  return command;
}

DrivingCommand DriverBrain::reverseOut(const DriverSense& /*sense*/, float deltaTime) {
  reverseTimer_ += deltaTime;
  if (reverseTimer_ >= kReverseSeconds) {
    mode_ = Mode::Driving;
    return DrivingCommand{};
  }
  DrivingCommand command;
  command.reverse = true;
  command.throttle = 0.7f;
  command.steer = reverseSteer_;
  return command;
}

RouteProjection DriverBrain::takeResetRequest() {
  RouteProjection where;
  where.distanceAlong = progress_;
  where.lateralOffset = style_.laneOffset;
  if (resetRequested_) {
    resetRequested_ = false;
    progressAtLastReset_ = progress_;
    reversesWithoutGain_ = 0;
    mode_ = Mode::Driving;
  }
  return where;
}

}  // namespace packages
