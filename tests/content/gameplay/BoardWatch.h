#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "modes/DriverName.h"
#include "packages/ai/RoutePath.h"

namespace testing_support {

// Watches the race board against the road: the racer furthest along the
// route should be shown first. Racers running side by side are all taken for
// the leader, and the watch ends when the first racer reaches the finish
// (parked past it, a winner is further from the finish than the field).
class BoardWatch {
 public:
  // How close behind the furthest racer another still counts as level with it.
  static constexpr float kAlongside = 2.0f;  // metres along the route
  // As long as the board may lag while one racer draws past another.
  static constexpr float kAllowedMisread = 1.0f;  // seconds
  // How far a racer can get along the route between two looks.
  static constexpr float kTrackWindow = 30.0f;  // metres

  BoardWatch(const packages::RoutePath& route, float homeAlong, std::vector<engine::SceneObject*> racers)
      : route_(route), homeAlong_(homeAlong), racers_(std::move(racers)) {
    for (engine::SceneObject* racer : racers_) along_.push_back(route_.project(racer->transform().position()).distanceAlong);
  }

  void observe(float seconds) {
    if (decided_) return;
    for (std::size_t i = 0; i < racers_.size(); ++i)
      along_[i] = route_.projectNear(racers_[i]->transform().position(), along_[i], kTrackWindow).distanceAlong;
    const float furthest = *std::max_element(along_.begin(), along_.end());
    if (furthest >= homeAlong_) {
      decided_ = true;
      return;
    }
    bool shownFirst = false;
    for (std::size_t i = 0; i < racers_.size(); ++i)
      if (along_[i] >= furthest - kAlongside) {
        const auto* name = racers_[i]->getComponent<modes::DriverName>();
        if (name && name->position == 1) shownFirst = true;
      }
    misread_ = shownFirst ? 0.0f : misread_ + seconds;
    longestMisread_ = std::max(longestMisread_, misread_);
    if (!shownFirst) misreadTotal_ += seconds;
    watched_ += seconds;
  }

  // The longest stretch in which the leader of the road was not shown first.
  float longestMisread() const { return longestMisread_; }
  // Share of the watched race in which it was not.
  float misreadShare() const { return watched_ > 0.0f ? misreadTotal_ / watched_ : 0.0f; }
  bool decided() const { return decided_; }

 private:
  const packages::RoutePath& route_;
  float homeAlong_;
  std::vector<engine::SceneObject*> racers_;
  std::vector<float> along_;
  bool decided_ = false;
  float misread_ = 0.0f;
  float longestMisread_ = 0.0f;
  float misreadTotal_ = 0.0f;
  float watched_ = 0.0f;
};

}  // namespace testing_support
