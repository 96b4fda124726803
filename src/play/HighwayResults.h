#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UIText.h"
#include "progress/HighwayRunRecord.h"

namespace play {

class Tarvo_PlayerHandler;

// The result screen of a highway drive: what the run scored and how.
class HighwayResults : public engine::Behaviour {
 public:
  engine::Ref<engine::UIText> scoreText, bestText, distanceText, nearMissText, comboText, highSpeedText,
      oppositeText, coinsText;

  // Fills the screen in and logs it, a line a figure.
  void show(const Tarvo_PlayerHandler& player, const progress::HighwayRunResult& run);
};

}  // namespace play
