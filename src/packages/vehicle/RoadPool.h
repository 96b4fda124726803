#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Notification.h"
#include "engine/scene/Ref.h"
#include "packages/vehicle/RoadRecycler.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace packages {

// The scrolling highway of the environment mode: a ring of road pieces laid
// along +z from the environment's template, the piece furthest behind moved
// to the far end as the followed vehicle drives on (RoadRecycler), so the
// road never runs out and never grows. Vehicles read how wide it is, to keep
// the player between its edges. The pool's object stands at the world
// origin; its pieces are its children.
class RoadPool : public engine::Behaviour {
 public:
  // Distance from the road's centre line (world x = 0) to either edge, metres.
  float roadHalfWidth = 5.0f;

  // One inactive template per environment, by the number stored under
  // `environmentKey`: a piece `pieceLength` metres long from its origin
  // along +z (road, ground and dressing, with its own ground collider).
  std::vector<engine::Ref<engine::SceneObject>> roadTemplates;
  std::string environmentKey;
  float pieceLength = 50.0f;  // metres
  int piecesBehind = 2;
  int piecesAhead = 8;
  float startZ = -100.0f;  // metres, near end of the first piece
  // Whose progress the road keeps up with; until set, the road stays put.
  engine::Ref<engine::SceneObject> follow;

  // Raised after a piece has been moved to the far end.
  engine::Notification<engine::SceneObject&> OnPieceMoved;

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override;
  void listRequiredReferences(engine::ReferenceCheck& check) const override;

  void onCreated() override;
  void onPhysicsStep() override;

  // The environment whose road is laid (0 until laid).
  int environment() const { return environment_; }
  const std::vector<engine::Ref<engine::SceneObject>>& pieces() const { return pieces_; }
  // Null until the road is laid.
  const RoadRecycler* recycler() const { return recycler_ ? &*recycler_ : nullptr; }
  // Moves pieces for the followed vehicle now (also done every physics step).
  void keepUp();

 private:
  void layRoad();

  int environment_ = 0;
  std::optional<RoadRecycler> recycler_;
  std::vector<engine::Ref<engine::SceneObject>> pieces_;
};

}  // namespace packages
