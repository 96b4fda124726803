#pragma once

namespace engine {

// A scene load under way. Progress runs 0..1; with activation held back it
// stops at 0.9, not done, until activation is allowed.
class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(int buildIndex, bool allowActivation)
      : buildIndex_(buildIndex), allowSceneActivation_(allowActivation) {}

  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void setAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
  int buildIndex() const { return buildIndex_; }
  // A load of a scene the build doesn't have: done at once, nothing loaded.
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  int buildIndex_;
  bool allowSceneActivation_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  bool cancelled_ = false;
  long long startedAtFrame_ = 0;
};

}  // namespace engine
