#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace play {

// The level's countdown: minutes and seconds on screen, red in the last ten
// seconds, and a lost level when it runs out.
class Gameplaytime : public engine::Behaviour {
 public:
  Gameplaytime();

  engine::Ref<engine::SceneObject> Timetext;
  // A limit the level sets itself (seconds) instead of the racing table's; 0: none of its own.
  float ownLimitSeconds = 0.0f;

  void listRequiredReferences(engine::ReferenceCheck& check) const override;
  void onFirstFrame() override;
  void onFrame() override;
  // Sets the clock from the level's time limit; an index without a limit leaves it as it is.
  void Timemanagment();

  // What the clock reads now.
  std::int32_t minutesLeft() const { return min; }
  float secondsLeft() const { return sec; }
  // "mm : ss" as the display writes it.
  static std::string formatClock(std::int32_t minutes, float seconds);

  static constexpr int kLevelsWithLimits = 20;
  static constexpr int kWarningSeconds = 9;

 private:
  std::int32_t min = 0;
  std::int32_t level = 0;
  float sec = 0.0f;
};

}  // namespace play
