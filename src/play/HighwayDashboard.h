#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIText.h"

namespace play {

// The dashboard of the environment mode: the speedometer and the play mode's
// own readout (score and combo, time left, or the bomb gauge).
class HighwayDashboard : public engine::Behaviour {
 public:
  engine::Ref<engine::UIText> speedText;
  engine::Ref<engine::UIText> readoutText;
  engine::Ref<engine::UIText> comboText;

  void onFrame() override;

  // What the readout shows now.
  static std::string readout(int playMode, float score, float secondsLeft, float bombHealth, bool bombArmed);
};

}  // namespace play
