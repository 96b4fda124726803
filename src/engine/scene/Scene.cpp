/*
 * Carries a scene's objects and behaviours from creation to removal and decides when their hooks
 * run. refresh() compares what a behaviour should be with its live_ flag and calls the created,
 * enabled and disabled hooks on a difference, while updateHookLists() mirrors the result into
 * sorted lists that runHook() walks. A behaviour enters those lists only after
 * runFirstFrameHooks() has marked it started. destroy() just marks and queues; flushDestroyed()
 * later runs the last hooks, clears the handles and frees the memory, in that order.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Assert.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  shutdown();
  // Routines hold frames that point into behaviours: end them first.
  engine_.scheduler().dropDead();
}

// The returned reference stays valid as objects_ grows, because each object sits behind its own
// unique_ptr and only the pointers move.
SceneObject& Scene::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  if (parent) object.transform().setParent(parent, false);
  return object;
}

// The typed lists come first because refresh() may run onCreated, which may look up this very
// component. hookOrder_ must also be set before refresh(), since updateHookLists() searches and
// inserts by it.
void Scene::registerComponent(Component& component) {
  addToTypedLists(component);
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    behaviours_.push_back(behaviour);
    behaviour->hookOrder_ = nextHookOrder_++;
    refresh(*behaviour);
  }
}

// Components marked for removal are listed too; isFindable() filters them on each read, so marking
// one needs no change here.
void Scene::fillTypedList(TypedComponentList& list) const {
  list.entries.clear();
  for (const auto& o : objects_)
    for (const auto& c : o->components_)
      if (void* typed = list.asType(*c)) list.entries.push_back({o.get(), c.get(), typed});
  list.filled = true;
}

void Scene::addToTypedLists(Component& component) {
  // A component of the newest object belongs at the end of a list; one added
  // to an older object would go in the middle, so that list is refilled when next asked.
  const bool onNewestObject = !objects_.empty() && objects_.back().get() == &component.sceneObject();
  for (auto& [type, list] : componentsByType_) {
    if (!list.filled) continue;
    void* typed = list.asType(component);
    if (!typed) continue;
    if (onNewestObject)
      list.entries.push_back({&component.sceneObject(), &component, typed});
    else
      list.filled = false;
  }
}

// Reads isAlive() through the stored pointer, so it has to run after markGone() and before the
// components are freed. The remaining entries keep their order, so the list can stay filled.
void Scene::dropFreedFromTypedLists() {
  for (auto& [type, list] : componentsByType_)
    std::erase_if(list.entries, [](const TypedComponent& entry) { return !entry.component->isAlive(); });
}

void Scene::queueFirstFrame(Behaviour& behaviour) { firstFrameQueue_.emplace_back(&behaviour); }

void Scene::refresh(Behaviour& b) {
  // While a template copy is being put together nothing happens here; instantiate() refreshes the
  // finished tree afterwards.
  if (holdHooks_ > 0 || !b.attached()) return;
  const bool objectLive = running_ && !b.destroyPending() && !b.sceneObject().destroyPending() &&
                          b.sceneObject().activeInHierarchy();
  if (objectLive && !b.created_) {
    // Set before the hook, so that a refresh caused from inside onCreated does not run it a second
    // time.
    b.created_ = true;
    b.onCreated();
  }
  // enabled_ is read only now, so an onCreated that clears it is not followed by onEnabled. A
  // behaviour disabled on an active object has still been created.
  const bool live = objectLive && b.enabled_ && b.created_;
  if (live && !b.live_) {
    b.live_ = true;
    updateHookLists(b);
    // Switched on, off and on again before its first frame, a behaviour is queued twice;
    // runFirstFrameHooks() skips the second entry because started_ is set by then.
    if (!b.started_) queueFirstFrame(b);
    b.onEnabled();
  } else if (!live && b.live_) {
    b.live_ = false;
    updateHookLists(b);
    b.onDisabled();
    // Routines end with their object's activity, not with the enabled flag.
    if (!objectLive) b.stopAllRoutines();
  }
}

void Scene::refreshObjectTree(SceneObject& object) {
  // Copy: hooks may add components or children while we walk.
  std::vector<Component*> components;
  for (auto& c : object.components_) components.push_back(c.get());
  for (Component* c : components)
    if (auto* b = dynamic_cast<Behaviour*>(c)) refresh(*b);
  // Fetched after this object's own hooks, so children they added are walked too.
  std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) refreshObjectTree(child->sceneObject());
}

void Scene::start() {
  if (running_) return;
  // refresh() treats nothing as live until this is set, so it must precede the walk.
  running_ = true;
  std::vector<SceneObject*> roots = rootObjects();
  for (SceneObject* root : roots) refreshObjectTree(*root);
}

void Scene::shutdown() {
  if (!running_) return;
  std::vector<Behaviour*> all = behaviours_;
  for (Behaviour* b : all) {
    if (!b) continue;
    if (b->live_) {
      b->live_ = false;
      updateHookLists(*b);
      b->onDisabled();
    }
  }
  // A separate pass, so the disabled hooks are done before the first onDestroyed runs.
  for (Behaviour* b : all)
    if (b && b->created_) b->onDestroyed();
  running_ = false;
  // Nothing is freed here; handles read as empty from now on, while the memory stays until
  // objects_ goes.
  for (auto& o : objects_) {
    for (auto& c : o->components_) c->markGone();
    o->markGone();
  }
}

void Scene::updateHookLists(Behaviour& b) {
  const bool takesPart = b.live_ && b.started_;
  for (std::size_t h = 0; h < kFrameHookCount; ++h) {
    const std::uint8_t bit = Behaviour::hookBit(static_cast<FrameHook>(h));
    const bool wanted = takesPart && (b.unusedHooks_ & bit) == 0;
    const bool listed = (b.listedHooks_ & bit) != 0;
    if (wanted == listed) continue;
    HookList& list = hookLists_[h];
    // Members are sorted by hookOrder_, so one search gives the place to insert or to erase: order
    // 5 goes between 4 and 9.
    const auto at = std::lower_bound(list.members.begin(), list.members.end(), b.hookOrder_,
                                     [](const Behaviour* m, std::uint64_t order) { return m->hookOrder_ < order; });
    if (wanted) {
      list.members.insert(at, &b);
    } else {
      RICKSHAW_ASSERT(at != list.members.end() && *at == &b, "a behaviour marked as listed is missing from its hook list");
      list.members.erase(at);
    }
    // wanted and listed differ here, so flipping the bit makes it match the list again. The
    // changes count tells a running runHook() that its index may be stale.
    b.listedHooks_ ^= bit;
    ++list.changes;
  }
}

template <class Call>
void Scene::runHook(FrameHook hook, Call call) {
  HookList& list = hookLists_[static_cast<std::size_t>(hook)];
  // Behaviours added during the pass wait for the next one.
  const std::uint64_t joinedBefore = nextHookOrder_;
  std::uint64_t changesSeen = list.changes;
  std::size_t i = 0;
  // One that joined earlier but enters the list during the pass is still called if its order lies
  // after the current one.
  while (i < list.members.size() && list.members[i]->hookOrder_ < joinedBefore) {
    const std::uint64_t order = list.members[i]->hookOrder_;
    call(*list.members[i]);
    if (list.changes == changesSeen) {
      ++i;
      continue;
    }
    // The call switched behaviours on or off: go on from the next one after
    // it in joining order, as a walk over every behaviour would.
    changesSeen = list.changes;
    // With orders 2, 5, 7, 9 and the call on 5 switching 2 off, the list becomes 5, 7, 9 and the
    // search gives index 1, which is 7. A plain ++i would go to index 2 and skip 7. It works as
    // well when 5 removed itself.
    i = static_cast<std::size_t>(std::upper_bound(list.members.begin(), list.members.end(), order,
                                                  [](std::uint64_t o, const Behaviour* m) { return o < m->hookOrder_; }) -
                                 list.members.begin());
  }
}

void Scene::runFirstFrameHooks() {
  if (firstFrameQueue_.empty()) return;
  std::vector<Ref<Behaviour>> queue;
  // Behaviours queued by the hooks below land in the emptied member and wait for the next call.
  queue.swap(firstFrameQueue_);
  for (auto& ref : queue) {
    Behaviour* b = ref.get();
    // One that went inactive before its first frame is queued again when it comes back.
    if (!b || b->started_ || !b->live_) continue;
    // updateHookLists() needs this flag, so the behaviour enters the per-frame lists just before
    // its onFirstFrame runs.
    b->started_ = true;
    updateHookLists(*b);
    b->onFirstFrame();
  }
}

void Scene::runPhysicsStepHooks() { runHook(FrameHook::PhysicsStep, [](Behaviour& b) { b.onPhysicsStep(); }); }
void Scene::runFrameHooks() { runHook(FrameHook::Frame, [](Behaviour& b) { b.onFrame(); }); }
void Scene::runFrameEndHooks() { runHook(FrameHook::FrameEnd, [](Behaviour& b) { b.onFrameEnd(); }); }
void Scene::runGuiHooks() { runHook(FrameHook::Gui, [](Behaviour& b) { b.onGui(); }); }

SceneObject& Scene::cloneTree(const SceneObject& original, Transform* parent, CloneMap& map,
                              std::vector<Component*>& copies) {
  SceneObject& copy = createObject(original.name(), parent);
  map.add(&original, &copy);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.activeSelf_ = original.activeSelf_;
  copy.transform().setLocalPosition(original.transform().localPosition());
  copy.transform().setLocalRotation(original.transform().localRotation());
  copy.transform().setLocalScale(original.transform().localScale());
  for (const auto& component : original.components_) {
    if (component->destroyPending()) continue;
    std::unique_ptr<Component> duplicate = component->clone();
    if (!duplicate) continue;
    Component& attached = copy.attach(std::move(duplicate));
    map.add(component.get(), &attached);
    copies.push_back(&attached);
  }
  for (Transform* child : original.transform().children())
    if (!child->sceneObject().destroyPending()) cloneTree(child->sceneObject(), &copy.transform(), map, copies);
  return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, Transform* parent) {
  CloneMap map;
  std::vector<Component*> copies;
  ++holdHooks_;
  SceneObject& copy = cloneTree(original, parent, map, copies);
  if (!parent) {
    // cloneTree() copied the local pose, which meant something only under the template's parent. A
    // template at local x 1 below an unrotated, unscaled parent at x 10 must give a copy at 11,
    // not 1.
    copy.transform().setPosition(original.transform().position());
    copy.transform().setRotation(original.transform().rotation());
    copy.transform().setLocalScale(original.transform().lossyScale());
  }
  copy.setName(original.name() + "(Clone)");
  // Needs the complete map: a component may refer to an object that was copied after it.
  for (Component* c : copies) c->remapReferences(map);
  --holdHooks_;
  // Hooks wait until the copy's references are remapped, so onCreated does not see handles still
  // pointing into the template.
  if (holdHooks_ == 0) refreshObjectTree(copy);
  return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation) {
  SceneObject& copy = instantiate(original, nullptr);
  copy.transform().setPosition(position);
  copy.transform().setRotation(rotation);
  return copy;
}

void Scene::destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  // Marks this object only; what lies below it is gathered in flushDestroyed(). Lookups and
  // refresh() heed the mark at once.
  object.destroyPending_ = true;
  Component::noteStructureChange();
  destroyQueue_.push_back(&object);
}

void Scene::destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  Component::noteStructureChange();
  componentDestroyQueue_.push_back(&component);
}

void Scene::collectForDestroy(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) collectForDestroy(child->sceneObject(), out);
}

void Scene::flushDestroyed() {
  // Destroyed hooks may destroy more; go until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<SceneObject*> objects;
    for (SceneObject* o : destroyQueue_) collectForDestroy(*o, objects);
    destroyQueue_.clear();
    std::vector<Component*> components;
    components.swap(componentDestroyQueue_);
    for (SceneObject* o : objects) {
      // Marks the gathered children too, before any hook runs, so a hook that calls destroy() on
      // an object of this round does not queue it again.
      o->destroyPending_ = true;
      for (auto& c : o->components_) components.push_back(c.get());
    }
    // A parent and its child destroyed in the same frame put the child in objects twice, and a
    // component may be queued besides its object. Sorting brings equal pointers together for
    // unique, so each component is handled once.
    std::sort(components.begin(), components.end());
    components.erase(std::unique(components.begin(), components.end()), components.end());

    Component::noteStructureChange();
    for (Component* c : components) {
      c->destroyPending_ = true;
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->live_) {
          b->live_ = false;
          updateHookLists(*b);
          b->onDisabled();
        }
        if (b->created_) b->onDestroyed();
      }
    }
    // Marked only after the hooks above, so during them handles between members of this round
    // still resolve.
    for (Component* c : components) c->markGone();
    for (SceneObject* o : objects) o->markGone();
    dropFreedFromTypedLists();
    engine_.scheduler().dropDead();

    // isAlive() reads the behaviour itself, so the dead ones must leave this list before the loop
    // below frees them.
    for (Behaviour*& b : behaviours_)
      if (b && !b->isAlive()) b = nullptr;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    for (auto& o : objects_) {
      auto& list = o->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return !c->isAlive(); }),
                 list.end());
    }
    // Unlink before freeing so no transform points at a freed one.
    for (SceneObject* o : objects) o->transform().detachFromParent();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->isAlive(); }),
                   objects_.end());
    // The hooks may have kept lookups that found something freed since; moving the count again
    // makes those ask anew.
    Component::noteStructureChange();
  }
}

// For "Arena/Gate/Light" the first part is "Arena" and the rest "Gate/Light". The first part may
// name an object at any depth, not just a root, and if the rest is not found below one match the
// search goes on to the next of that name.
SceneObject* Scene::find(std::string_view nameOrPath) const {
  std::string_view first = nameOrPath;
  std::string_view rest;
  if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
    first = nameOrPath.substr(0, slash);
    rest = nameOrPath.substr(slash + 1);
  }
  for (const auto& o : objects_) {
    if (o->destroyPending() || !o->activeInHierarchy() || o->name() != first) continue;
    if (rest.empty()) return o.get();
    if (Transform* t = o->transform().find(rest); t && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
  }
  return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyPending() && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::findObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyPending() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// Unlike the lookups above, this includes inactive objects and those marked for removal. Being a
// copy, it lets start() walk it while hooks create objects.
std::vector<SceneObject*> Scene::rootObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

}  // namespace engine
