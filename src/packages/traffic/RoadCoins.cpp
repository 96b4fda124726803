/*
 * Lays rows of coins on the pieces of a recycled road. Each frame compares a piece's z with the
 * one stored for its slot in laidAt_; a difference means the stretch has not been dealt with, and
 * once in range it gets a row in a lane free of traffic. The pool's move notice clears the old
 * coins, and the new z makes the piece eligible again. The first frame must come before this, as
 * it seeds the random source, sizes the slot table and subscribes.
 */
#include "packages/traffic/RoadCoins.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "packages/traffic/CoinLane.h"
#include "packages/traffic/TrafficPool.h"
#include "packages/vehicle/RoadPool.h"

namespace packages {

namespace {
constexpr const char* kHolderName = "Coins";
// The lowest float is a z no road piece will stand at, so each slot starts out as not laid.
constexpr float kNotLaid = std::numeric_limits<float>::lowest();
}  // namespace

void RoadCoins::remapReferences(const engine::CloneMap& map) {
  road.remap(map);
  coinTemplate.remap(map);
  traffic.remap(map);
}

void RoadCoins::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("road", road);
  check.require("coinTemplate", coinTemplate);
}

// Maps the generator's range onto 0..1 with both ends included, so the result can be exactly 1.
float RoadCoins::unit() {
  return static_cast<float>(random_() - std::minstd_rand::min()) /
         static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void RoadCoins::onFirstFrame() {
  random_.seed(seed);
  RoadPool* pool = road.get();
  if (!pool) return;
  laidAt_.assign(pool->pieces().size(), kNotLaid);
  moved_ = pool->OnPieceMoved.subscribe(*this, [this](engine::SceneObject& piece) { clearRow(piece); });
}

void RoadCoins::onDestroyed() {
  if (RoadPool* pool = road.get()) pool->OnPieceMoved.unsubscribe(moved_);
}

void RoadCoins::onFrame() {
  const RoadPool* pool = road.get();
  if (!pool || !pool->follow || !coinTemplate) return;
  const float followerZ = pool->follow->transform().position().z;
  for (std::size_t slot = 0; slot < pool->pieces().size() && slot < laidAt_.size(); ++slot) {
    engine::SceneObject* piece = pool->pieces()[slot].get();
    if (!piece) continue;
    const float start = piece->transform().position().z;
    // Exact float comparison works because the stored value is a copy of this same position, not a
    // recomputed one.
    if (laidAt_[slot] == start || start - followerZ > layAhead) continue;
    // Too near to lay now: this stretch goes without.
    if (start - followerZ < minimumAhead || layRow(*piece, followerZ)) laidAt_[slot] = start;
  }
}

engine::SceneObject& RoadCoins::holderOf(engine::SceneObject& piece) {
  if (engine::Transform* holder = piece.transform().find(kHolderName)) return holder->sceneObject();
  return scene().createObject(kHolderName, &piece.transform());
}

void RoadCoins::clearRow(engine::SceneObject& piece) {
  engine::SceneObject& holder = holderOf(piece);
  for (std::size_t i = 0; i < holder.transform().childCount(); ++i)
    scene().destroy(holder.transform().child(i)->sceneObject());
}

bool RoadCoins::layRow(engine::SceneObject& piece, float followerZ) {
  const auto lanes = lanesOf(layout);
  const float rowLength = coinSpacing * static_cast<float>(coinsPerRow - 1);
  const float start = piece.transform().position().z;
  // Offset within the piece that keeps the whole row on it: a 50 m piece and a 20 m row give 0 to
  // 30 m.
  const float firstZ = (road->pieceLength - rowLength) * unit();
  std::vector<LaneUser> users;
  if (const TrafficPool* pool = traffic.get(); pool && pool->model())
    for (const TrafficCar& car : pool->model()->cars())
      if (car.active) users.push_back({car.lane, car.z});
  const int lane = coinLane(lanes, users, followerZ, start + firstZ, start + firstZ + rowLength, unit());
  // No coin has been touched yet and the slot stays unmarked, so onFrame tries again next frame
  // until the piece is too near.
  if (lane < 0) return false;
  clearRow(piece);
  engine::SceneObject& holder = holderOf(piece);
  for (int i = 0; i < coinsPerRow; ++i) {
    engine::SceneObject& coin = scene().instantiate(*coinTemplate, &holder.transform());
    coin.transform().setLocalPosition(
        {lanes[static_cast<std::size_t>(lane)].centreX, coinHeight, firstZ + coinSpacing * static_cast<float>(i)});
    coin.setActive(true);
  }
  ++rows_;
  return true;
}

}  // namespace packages
