#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Notification.h"
#include "engine/scene/Ref.h"
#include "packages/traffic/LaneTable.h"

namespace engine {
class SceneObject;
}

namespace packages {

class RoadPool;
class TrafficPool;

// Coins on the endless road: as each road piece comes within `layAhead`
// metres ahead of the followed vehicle, a row of copies of `coinTemplate`
// goes down one lane of it, a lane of the player's direction that the
// traffic ahead leaves free (coinLane), so the traffic does not sweep the row
// before the player gets there. When a piece is moved to the far end,
// whatever was left of its row goes with it. No row goes on a piece that
// starts nearer than `minimumAhead` metres ahead.
class RoadCoins : public engine::Behaviour {
 public:
  engine::Ref<RoadPool> road;
  engine::Ref<engine::SceneObject> coinTemplate;
  // The traffic the rows keep clear of; none: any lane of the player's way.
  engine::Ref<TrafficPool> traffic;
  RoadLayout layout = RoadLayout::OneWay;
  int coinsPerRow = 6;
  float coinSpacing = 4.0f;    // metres
  float coinHeight = 0.9f;     // metres above the road
  float layAhead = 160.0f;     // metres
  float minimumAhead = 25.0f;  // metres
  std::uint32_t seed = 7;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

  int rowsLaid() const { return rows_; }

 private:
  engine::SceneObject& holderOf(engine::SceneObject& piece);
  void clearRow(engine::SceneObject& piece);
  bool layRow(engine::SceneObject& piece, float followerZ);
  float unit();

  std::minstd_rand random_;
  engine::SubscriptionToken moved_;
  // The near end a piece had when its row was laid (or given up), by slot.
  std::vector<float> laidAt_;
  int rows_ = 0;
};

}  // namespace packages
