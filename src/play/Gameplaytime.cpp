/*
 * Counts a level's time down and ends the level as lost when it runs out. The first frame loads
 * the limit into min and sec, either the level's own or the table's. Each later frame takes the
 * frame time off sec, checks for the end, borrows a minute, then writes the text. GameController's
 * gameEnd stops the count, leaving the last reading on screen.
 */
#include "engine/store/ProgressStore.h"
#include "play/Gameplaytime.h"

#include <array>

#include "engine/math/Color.h"
#include "engine/scene/ReferenceCheck.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UIText.h"
#include "play/GameController.h"
#include "play/SceneObjectSwitch.h"
#include "progress/ProgressKeys.h"

namespace play {

namespace {

struct TimeLimit {
  std::int32_t minutes;
  float seconds;
};

// The limit of every racing level, fixed by the game's balance: the routes in
// data/levels are laid out to be won inside these.
constexpr std::array<TimeLimit, Gameplaytime::kLevelsWithLimits> kTimeLimits{{
    {1, 40.0f}, {2, 55.0f}, {2, 10.0f}, {2, 30.0f}, {2, 45.0f}, {2, 20.0f}, {2, 15.0f},
    {3, 55.0f}, {4, 30.0f}, {3, 50.0f}, {3, 40.0f}, {3, 55.0f}, {2, 50.0f}, {2, 55.0f},
    {3, 45.0f}, {3, 20.0f}, {3, 50.0f}, {3, 55.0f}, {3, 30.0f}, {3, 30.0f},
}};

// Truncates toward zero, so anything between -1 and 1 reads as 0. The end is therefore noticed
// even when a frame carries sec slightly below zero.
int whole(float seconds) { return static_cast<int>(seconds); }
constexpr float kSecondsPerMinute = 60.0f;

}  // namespace

Gameplaytime::Gameplaytime() { bindMethod("Timemanagment", &Gameplaytime::Timemanagment); }

void Gameplaytime::onFirstFrame() {
  level = store().getInt(progress::keys::kLevelNo);
  Timemanagment();
}

void Gameplaytime::Timemanagment() {
  // The level's own limit wins over the table: 135 seconds gives min 2 and sec 15.
  if (ownLimitSeconds > 0.0f) {
    min = static_cast<std::int32_t>(ownLimitSeconds / kSecondsPerMinute);
    sec = ownLimitSeconds - static_cast<float>(min) * kSecondsPerMinute;
    return;
  }
  // The table is indexed from 0, so level 0 gets 1:40 and level 19 is the last with an entry.
  if (level < 0 || level >= kLevelsWithLimits) return;
  min = kTimeLimits[static_cast<std::size_t>(level)].minutes;
  sec = kTimeLimits[static_cast<std::size_t>(level)].seconds;
}

std::string Gameplaytime::formatClock(std::int32_t minutes, float seconds) {
  std::string text;
  if (minutes < 10) text += "0";
  text += std::to_string(minutes);
  text += whole(seconds) > 9 ? " : " : " : 0";
  text += std::to_string(whole(seconds));
  return text;
}

void Gameplaytime::onFrame() {
  GameController* controller = GameController::instance.get();
  if (controller && controller->gameEnd) return;

  sec -= time().deltaTime();

  if (min == 0 && whole(sec) == 0) {
    if (controller) {
      controller->AllBtnDisactive();
      switchObject(controller->timeFail, true);
      controller->RaceLooseFunction();
    } else {
      log().warning("Gameplaytime: time is up but the scene has no GameController to end the level");
    }
  }

  // Borrows as soon as the seconds read 0: 2 minutes and 0.9 seconds becomes 1 minute 59 before
  // the text is written.
  if (whole(sec) == 0 && min > 0) {
    --min;
    sec = 59.0f;
  }

  engine::SceneObject* display = Timetext.get();
  if (!display) return;
  auto* text = display->getComponent<engine::UIText>();
  if (text) text->text = formatClock(min, sec);

  // Whole seconds up to 9 means sec below 10, so the warning starts as the text turns to 00 : 09.
  if (min <= 0 && whole(sec) <= kWarningSeconds) {
    if (auto* animator = display->getComponent<engine::Animator>()) animator->setEnabled(true);
    if (text) text->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
  }
}

void Gameplaytime::listRequiredReferences(engine::ReferenceCheck& check) const {
  check.require("Timetext", Timetext);
}

}  // namespace play
