/*
 * Advances the whole game by one frame. Time and input move first, then come first-frame hooks,
 * physics in fixed steps, frame hooks, due calls and routines, frame-end hooks and drawing.
 * Destroyed objects are flushed after drawing, and the scene manager ends the frame last, after
 * the final use of the scene pointer fetched at the start.
 */
#include "engine/Engine.h"

#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"

namespace engine {

Engine::Engine(Log& log) : log_(log) {}

Engine::~Engine() {
  // Scenes go first, while the scheduler and services still hold their contents.
  scenes_.unloadAll();
  scheduler_.clear();
  services_.clear();
}

ProgressStore& Engine::store() {
  if (!store_) store_ = ProgressStore::inMemory(log_);
  return *store_;
}

void Engine::setStore(std::unique_ptr<ProgressStore> store) { store_ = std::move(store); }

void Engine::frame(float realSeconds) {
  time_.beginFrame(realSeconds);
  input_.beginFrame();
  Scene* scene = scenes_.activeScene();
  if (scene) scene->runFirstFrameHooks();

  // Physics in whole fixed steps of scaled time.
  accumulator_ += static_cast<double>(time_.deltaTime());
  const double step = static_cast<double>(time_.fixedDeltaTime());
  int steps = 0;
  // With a step of 0.02 s, a 0.05 s frame runs two steps and carries 0.01 s over.
  while (accumulator_ >= step && steps < maxPhysicsSteps_) {
    accumulator_ -= step;
    ++steps;
    time_.beginPhysicsStep();
    if (scene) {
      scene->runPhysicsStepHooks();
      if (ScenePhysics* physics = scene->physics()) {
        physics->step(static_cast<float>(step));
        physics->dispatchEvents();
      }
    }
    time_.endPhysicsStep();
  }
  // After a long hitch the rest is dropped rather than run in a burst later.
  if (accumulator_ >= step) accumulator_ = 0.0;

  if (scene) scene->runFrameHooks();
  scheduler_.runDueCalls();
  scheduler_.resumeDueRoutines();
  if (scene) scene->runFrameEndHooks();
  if (scene && renderer_) renderer_->render(*scene);
  if (scene) scene->flushDestroyed();
  scenes_.endFrame(time_.unscaledDeltaTime());
}

}  // namespace engine
