/*
 * Asks behaviours for the references they need and records each unwired one as a line of text;
 * check() sets the owner prefix that note() reads.
 */
#include "engine/scene/ReferenceCheck.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::string behaviourClassName(const Behaviour& behaviour) {
  std::string name = readableTypeName(typeid(behaviour));
  const auto lastColon = name.rfind("::");
  return lastColon == std::string::npos ? name : name.substr(lastColon + 2);
}

void ReferenceCheck::check(const Behaviour& behaviour) {
  owner_ = (behaviour.attached() ? behaviour.sceneObject().name() : std::string("(no object)")) + "/" +
           behaviourClassName(behaviour);
  ++checked_;
  // listRequiredReferences calls back into require, which ends in note(), so owner_ must be set
  // before this call and serves only until it returns.
  behaviour.listRequiredReferences(*this);
  owner_.clear();
}

void ReferenceCheck::check(const Scene& scene) {
  for (const Behaviour* behaviour : scene.findObjectsOfType<Behaviour>(true)) check(*behaviour);
}

void ReferenceCheck::note(std::string_view field, bool wired) {
  if (!wired) misses_.push_back(owner_ + "." + std::string(field) + " is not wired");
}

}  // namespace engine
