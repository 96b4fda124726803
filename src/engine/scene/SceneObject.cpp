/*
 * Ties an object, its components and its transform to their scene. Attaching hands a component's
 * ownership to the object and registers it with the scene, while activity changes make the scene
 * refresh the object's tree.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform& Component::transform() const { return sceneObject().transform(); }
Scene& Component::scene() const { return sceneObject().scene(); }

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children are owned by the scene too; only the links go here.
  transform_.detachFromParent();
  for (Transform* child : transform_.children_) {
    child->parent_ = nullptr;
    child->markChanged();
    Component::noteStructureChange();
  }
}

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->sceneObject().activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent the result is false before and after, so flipping the flag there
  // triggers no refresh.
  bool before = activeInHierarchy();
  activeSelf_ = active;
  if (before != activeInHierarchy()) refreshActivation();
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // transform() and scene() on a component resolve through its owner, so this is set before the
  // scene registers it.
  ref.owner_ = this;
  components_.push_back(std::move(component));
  Component::noteStructureChange();
  scene_.registerComponent(ref);
  return ref;
}

void SceneObject::refreshActivation() { scene_.refreshObjectTree(*this); }

}  // namespace engine
