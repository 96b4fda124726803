#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

namespace menu {

// Types a message into its label letter by letter with a tick per letter,
// in game time, starting over each time it is enabled.
class TextTyper : public engine::Behaviour {
 public:
  float letterPause = 0.2f;
  std::string messagetoShow;

  TextTyper();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void onEnabled() override;
  void InvokeStop();

 protected:
  engine::Routine TypeText();
  virtual void onTyped() {}

  std::string message;
  engine::Ref<engine::UIText> textComp;
};

// The greeting of the carrier run: names the chosen driver, then hides its
// canvas two seconds after the last letter.
class TextTyper1 : public TextTyper {
 public:
  engine::Ref<engine::SceneObject> canvasWrite;

  TextTyper1();
  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { canvasWrite.remap(map); }
  void onEnabled() override;
  void InvokeStop1();

  static std::string greetingFor(int driver);

 protected:
  void onTyped() override;
};

}  // namespace menu
