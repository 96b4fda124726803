#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Notification.h"
#include "engine/scenes/SceneList.h"
#include "engine/scenes/SceneLoadOperation.h"

namespace engine {

class Engine;
class Scene;

// Loads scenes from the scene list. The loaded scene replaces the current one
// at the end of the frame in which it becomes ready.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  SceneList& list() { return list_; }
  const SceneList& list() const { return list_; }

  // Puts the first scene in place before the first frame.
  void startWith(int buildIndex);
  // Immediate loads: the scene is in place from the next frame on.
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  // Asynchronous loads; the game expects one at a time, so a second request
  // while one is under way is refused with a warning and gets the first back.
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name, bool allowActivation = true);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex, bool allowActivation = true);

  Scene* activeScene() const { return active_.get(); }
  // Raised once each time a scene is put in place: after its objects were
  // built and its behaviours had their created and enabled hooks, before their
  // first-frame hooks (docs/frame-order.md).
  Notification<Scene&>& sceneLoaded() { return sceneLoaded_; }
  // Real seconds an asynchronous load takes to reach 0.9.
  void setLoadSeconds(float seconds) { loadSeconds_ = seconds > 0.0f ? seconds : 0.0f; }
  float loadSeconds() const { return loadSeconds_; }
  int loadCount() const { return loadCount_; }

  // End of frame: advances the load under way and swaps scenes when one is ready.
  void endFrame(float unscaledSeconds);
  void unloadAll();

 private:
  std::shared_ptr<SceneLoadOperation> failedLoad(std::string what);
  std::unique_ptr<Scene> build(int buildIndex);
  void activate(std::unique_ptr<Scene> scene);

  Engine& engine_;
  SceneList list_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> loaded_;  // built by the load under way, waiting to replace the active one
  std::shared_ptr<SceneLoadOperation> pending_;
  int immediateIndex_ = -1;
  float loadSeconds_ = 0.5f;
  int loadCount_ = 0;
  Notification<Scene&> sceneLoaded_;
};

}  // namespace engine
