#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace packages {

// Rides on a traffic vehicle: a coin its colliders drive through is gone,
// so the player cannot collect coins from under a bus. Coins carry the tag
// `coinTag` on a trigger.
class CoinSweeper : public engine::Behaviour {
 public:
  std::string coinTag = "coins";

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onTriggerEnter(engine::Collider& other) override;

  int coinsSwept() const { return swept_; }

 private:
  int swept_ = 0;
};

}  // namespace packages
