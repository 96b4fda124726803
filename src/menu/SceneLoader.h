#pragma once

#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scenes/SceneLoadOperation.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace menu {

// A loading screen of its own: loads a scene with its activation held, shows
// the progress as two bars and a percentage, and offers tap-to-continue once
// the load waits.
class SceneLoader : public engine::Behaviour {
 public:
  engine::Ref<engine::UIText> progressBar;
  engine::Ref<engine::UIImage> fillImageBar;
  engine::Ref<engine::UIImage> fillImageBar1;
  engine::Ref<engine::SceneObject> tapToContinueBtn;
  std::string sceneName;

  SceneLoader();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void remapReferences(const engine::CloneMap& map) override;

  void LoadScene(const std::string& name);
  void TabToContinue();
  float shownPercent() const { return totalProgress; }

 private:
  engine::Routine LoadingRoutine();
  std::shared_ptr<engine::SceneLoadOperation> asyncOperation;
  float totalProgress = 0.0f;
};

}  // namespace menu
