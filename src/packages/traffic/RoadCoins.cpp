#include "packages/traffic/RoadCoins.h"

#include <string>
#include <vector>

#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "packages/vehicle/RoadPool.h"

namespace packages {

namespace {
constexpr const char* kHolderName = "Coins";
}

void RoadCoins::remapReferences(const engine::CloneMap& map) {
  road.remap(map);
  coinTemplate.remap(map);
}

void RoadCoins::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("road", road);
  check.require("coinTemplate", coinTemplate);
}

void RoadCoins::onFirstFrame() {
  random_.seed(seed);
  RoadPool* pool = road.get();
  if (!pool || !coinTemplate) return;
  for (const auto& piece : pool->pieces())
    if (piece) layRow(*piece);
  moved_ = pool->OnPieceMoved.subscribe(*this, [this](engine::SceneObject& piece) { layRow(piece); });
}

void RoadCoins::onDestroyed() {
  if (RoadPool* pool = road.get()) pool->OnPieceMoved.unsubscribe(moved_);
}

void RoadCoins::layRow(engine::SceneObject& piece) {
  const RoadPool& pool = *road;
  engine::Transform* holderTransform = piece.transform().find(kHolderName);
  engine::SceneObject& holder =
      holderTransform ? holderTransform->sceneObject() : scene().createObject(kHolderName, &piece.transform());
  // Whatever was left of the last row is gone with the road behind.
  for (std::size_t i = 0; i < holder.transform().childCount(); ++i)
    scene().destroy(holder.transform().child(i)->sceneObject());
  if (piece.transform().position().z < pool.startZ + clearStart) return;
  const auto lanes = lanesOf(layout);
  const auto unit = [this] {
    return static_cast<float>(random_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
  };
  const auto lane = static_cast<std::size_t>(unit() * static_cast<float>(lanes.size() - 1) + 0.5f);
  const float rowLength = coinSpacing * static_cast<float>(coinsPerRow - 1);
  const float firstZ = (pool.pieceLength - rowLength) * unit();
  for (int i = 0; i < coinsPerRow; ++i) {
    engine::SceneObject& coin = scene().instantiate(*coinTemplate, &holder.transform());
    coin.transform().setLocalPosition({lanes[lane].centreX, coinHeight, firstZ + coinSpacing * static_cast<float>(i)});
    coin.setActive(true);
  }
  ++rows_;
}

}  // namespace packages
