/*
 * Swaps scenes at the end of a frame. Load requests only record what is wanted, as an index for an
 * immediate load or a shared operation for an asynchronous one, and endFrame() later builds the
 * scene and hands it to activate(). An immediate request is served first. startWith() is the
 * exception and activates its scene on the spot.
 */
#include "engine/scenes/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() { unloadAll(); }

void SceneManager::unloadAll() {
  loaded_.reset();
  active_.reset();
  pending_.reset();
}

void SceneManager::startWith(int buildIndex) {
  if (!list_.entry(buildIndex)) {
    engine_.log().error("No scene with build index " + std::to_string(buildIndex) + " to start with");
    return;
  }
  activate(build(buildIndex));
}

void SceneManager::loadScene(std::string_view name) {
  if (auto index = list_.indexOf(name)) {
    loadScene(*index);
    return;
  }
  engine_.log().error("Scene \"" + std::string(name) + "\" is not in the scene list; staying where we are");
}

void SceneManager::loadScene(int buildIndex) {
  if (!list_.entry(buildIndex)) {
    engine_.log().error("No scene with build index " + std::to_string(buildIndex) + "; staying where we are");
    return;
  }
  // An immediate load wins over an asynchronous one under way.
  if (pending_) {
    // Callers may still hold the operation, so it is marked before being let go. A scene it had
    // already built is dropped as well.
    pending_->cancelled_ = true;
    pending_.reset();
    loaded_.reset();
  }
  immediateIndex_ = buildIndex;
}

std::shared_ptr<SceneLoadOperation> SceneManager::failedLoad(std::string what) {
  engine_.log().error(what + " is not in the scene list; nothing is loaded");
  // Callers get a finished operation instead of null, so code that waits on isDone() ends;
  // failed() tells the two outcomes apart.
  auto op = std::make_shared<SceneLoadOperation>(-1, true);
  op->failed_ = true;
  op->done_ = true;
  op->progress_ = 1.0f;
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(std::string_view name, bool allowActivation) {
  auto index = list_.indexOf(name);
  if (!index) return failedLoad("Scene \"" + std::string(name) + "\"");
  return loadSceneAsync(*index, allowActivation);
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(int buildIndex, bool allowActivation) {
  if (!list_.entry(buildIndex)) return failedLoad("Build index " + std::to_string(buildIndex));
  if (pending_) {
    engine_.log().warning("A scene load is already under way; the new request waits for nothing and is ignored");
    return pending_;
  }
  pending_ = std::make_shared<SceneLoadOperation>(buildIndex, allowActivation);
  pending_->startedAtFrame_ = engine_.time().frameCount();
  return pending_;
}

// The entry is used unchecked, so callers must have validated the index. A scene without names
// gets an empty one.
std::unique_ptr<Scene> SceneManager::build(int buildIndex) {
  const SceneList::Entry* entry = list_.entry(buildIndex);
  auto scene = std::make_unique<Scene>(engine_, entry->names.empty() ? std::string() : entry->names.front(), buildIndex);
  if (entry->build) entry->build(*scene);
  return scene;
}

void SceneManager::activate(std::unique_ptr<Scene> scene) {
  // The old scene goes completely before the new one wakes up.
  if (active_) {
    active_->shutdown();
    active_.reset();
  }
  engine_.scheduler().dropDead();
  active_ = std::move(scene);
  ++loadCount_;
  engine_.log().info("Scene loaded: " + active_->name());
  // The scene is already the active one here, so activeScene() returns it during start() and to
  // the listeners of sceneLoaded_.
  active_->start();
  sceneLoaded_.raise(*active_);
}

void SceneManager::endFrame(float unscaledSeconds) {
  if (immediateIndex_ >= 0) {
    const int index = immediateIndex_;
    // Cleared before activation, so a loadScene() call made while the new scene starts is kept for
    // the next endFrame().
    immediateIndex_ = -1;
    activate(build(index));
    return;
  }
  if (!pending_) return;
  SceneLoadOperation& op = *pending_;
  // The frame that started the load still reads progress 0.
  if (engine_.time().frameCount() <= op.startedAtFrame_) return;
  if (op.progress_ < 0.9f) {
    // Progress grows in step with real time: with 0.5 seconds to load, a frame of 0.25 seconds
    // adds 0.45, so two frames reach 0.9. A load time of zero gets there in one step.
    const float step = loadSeconds_ > 0.0f ? 0.9f * unscaledSeconds / loadSeconds_ : 0.9f;
    op.progress_ = std::min(0.9f, op.progress_ + step);
    if (op.progress_ < 0.9f) return;
  }
  // With activation held back this point is reached every frame, so the scene is built once and
  // then waits in loaded_.
  if (!loaded_) loaded_ = build(op.buildIndex_);
  if (!op.allowSceneActivation_) return;
  op.progress_ = 1.0f;
  op.done_ = true;
  // Emptying pending_ first lets the starting scene request another asynchronous load, and keep
  // holds the finished operation until activation is over.
  std::shared_ptr<SceneLoadOperation> keep = std::move(pending_);
  activate(std::move(loaded_));
}

}  // namespace engine
