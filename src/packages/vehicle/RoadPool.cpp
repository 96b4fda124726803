/*
 * Lays a ring of road pieces once at creation, then on each physics step moves pieces from behind
 * the followed object to the front. layRoad clones one template per recycler slot in slot order,
 * so a slot number from the recycler is also an index into pieces_, which keepUp depends on.
 */
#include "packages/vehicle/RoadPool.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/ProgressStore.h"

namespace packages {

void RoadPool::remapReferences(const engine::CloneMap& map) {
  for (auto& t : roadTemplates) t.remap(map);
  follow.remap(map);
}

void RoadPool::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.requireEach("roadTemplates", roadTemplates);
}

void RoadPool::onCreated() { layRoad(); }

void RoadPool::onPhysicsStep() { keepUp(); }

void RoadPool::layRoad() {
  const int stored = environmentKey.empty() ? 0 : store().getInt(environmentKey, 0);
  log().info("Mode No: " + std::to_string(stored));
  environment_ = stored;
  // The negative test must come before the casts to an unsigned index. With three templates set, 0
  // to 2 are accepted, while -1 or 3 falls back to 0.
  if (stored < 0 || static_cast<std::size_t>(stored) >= roadTemplates.size() || !roadTemplates[static_cast<std::size_t>(stored)]) {
    log().warning("RoadPool: no road for environment " + std::to_string(stored) + " (" +
                  std::to_string(roadTemplates.size()) + " known); laying the first");
    environment_ = 0;
  }
  // The fallback entry may be missing too; returning here leaves recycler_ empty, which turns
  // keepUp into a no-op.
  if (roadTemplates.empty() || !roadTemplates[static_cast<std::size_t>(environment_)]) return;
  const engine::SceneObject& piece = *roadTemplates[static_cast<std::size_t>(environment_)];
  recycler_.emplace(RoadRecycler::Layout{pieceLength, piecesBehind, piecesAhead}, startZ);
  for (int slot = 0; slot < recycler_->pieceCount(); ++slot) {
    engine::SceneObject& copy = scene().instantiate(piece, &transform());
    copy.setName(piece.name() + " " + std::to_string(slot));
    copy.transform().setLocalPosition({0.0f, 0.0f, recycler_->startOf(slot)});
    copy.setActive(true);
    pieces_.emplace_back(copy);
  }
}

void RoadPool::keepUp() {
  if (!recycler_ || !follow) return;
  // With the default layout, a follower at z 60 has three whole pieces behind it, one more than
  // kept, so slot 0 moves from -100 to 450.
  for (int slot : recycler_->follow(follow->transform().position().z)) {
    engine::SceneObject* piece = pieces_[static_cast<std::size_t>(slot)].get();
    if (!piece) continue;
    piece->transform().setLocalPosition({0.0f, 0.0f, recycler_->startOf(slot)});
    OnPieceMoved.raise(*piece);
  }
}

}  // namespace packages
