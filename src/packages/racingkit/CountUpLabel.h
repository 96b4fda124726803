#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIText.h"

namespace packages {

// A label that counts from 0 up to its value over a short time, in real time
// (result screens count while play is paused), then tells whoever waits.
class CountUpLabel : public engine::Behaviour {
 public:
  int value = 0;
  float seconds = 1.0f;
  // Unset: the text on this object.
  engine::Ref<engine::UIText> text;
  std::function<void()> onFinished;

  void startCount();
  bool isCounting() const { return counting_; }
  bool finished() const { return finished_; }

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }
  void remapReferences(const engine::CloneMap& map) override { text.remap(map); }
  void onFrame() override;

 private:
  void show(int shown);
  bool counting_ = false;
  bool finished_ = false;
  float elapsed_ = 0.0f;
};

}  // namespace packages
