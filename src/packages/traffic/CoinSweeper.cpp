/*
 * Destroys coins that enter the object's trigger and counts them, skipping those already due for
 * destruction so none counts twice.
 */
#include "packages/traffic/CoinSweeper.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace packages {

void CoinSweeper::onTriggerEnter(engine::Collider& other) {
  engine::SceneObject& coin = other.sceneObject();
  if (!coin.compareTag(coinTag) || coin.destroyPending()) return;
  ++swept_;
  scene().destroy(coin);
}

}  // namespace packages
