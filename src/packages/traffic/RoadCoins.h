#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Notification.h"
#include "engine/scene/Ref.h"
#include "packages/traffic/LaneTable.h"

namespace engine {
class SceneObject;
}

namespace packages {

class RoadPool;

// Coins on the endless road: a row of copies of `coinTemplate` down one lane
// of every road piece, laid again (in a lane drawn afresh) each time the
// piece is moved to the far end, so the road ahead always has coins and the
// ones left behind are gone. No row is laid on pieces that start nearer to
// the road's start than `clearStart` metres.
class RoadCoins : public engine::Behaviour {
 public:
  engine::Ref<RoadPool> road;
  engine::Ref<engine::SceneObject> coinTemplate;
  RoadLayout layout = RoadLayout::OneWay;
  int coinsPerRow = 6;
  float coinSpacing = 4.0f;  // metres
  float coinHeight = 0.9f;   // metres above the road
  float clearStart = 30.0f;  // metres
  std::uint32_t seed = 7;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onFirstFrame() override;
  void onDestroyed() override;

  // Coins laid so far, and how many rows.
  int rowsLaid() const { return rows_; }

 private:
  void layRow(engine::SceneObject& piece);

  std::minstd_rand random_;
  engine::SubscriptionToken moved_;
  int rows_ = 0;
};

}  // namespace packages
