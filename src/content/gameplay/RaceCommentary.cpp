#include "content/gameplay/RaceCommentary.h"

#include "engine/store/ProgressStore.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"
#include "play/CheckPointManager.h"
#include "play/GameController.h"
#include "progress/ProgressRules.h"

namespace content {

void RaceCommentary::onFrame() {
  auto* racing = modes::GameplayHandlerRacing::instance.get();
  auto* controller = play::GameController::instance.get();
  if (racing) {
    countdownShown_.resize(racing->startTxt.size(), false);
    for (std::size_t i = 0; i < racing->startTxt.size(); ++i) {
      engine::SceneObject* step = racing->startTxt[i].get();
      const bool on = step && step->activeInHierarchy();
      if (on && !countdownShown_[i]) {
        const auto* text = step->getComponent<engine::UIText>();
        log().info("Countdown: " + (text ? text->text : std::to_string(3 - static_cast<int>(i))));
      }
      countdownShown_[i] = countdownShown_[i] || on;
    }
    if (engine::SceneObject* player = racing->player.get())
      if (auto* label = player->getComponent<modes::DriverName>();
          label && label->position != lastPosition_ && label->position > 0 && !(controller && controller->gameEnd)) {
        lastPosition_ = label->position;
        log().info("Position: " + std::to_string(lastPosition_) + " of " + std::to_string(racing->opponentCount() + 1));
      }
  }
  if (auto* checkpoints = play::CheckPointManager::instance.get(); checkpoints && checkpoints->shownIndex() != lastCheckpoint_) {
    lastCheckpoint_ = checkpoints->shownIndex();
    log().info("Checkpoint passed: " + std::to_string(lastCheckpoint_));
  }
  const int coins = progress::coins(store());
  if (lastCoins_ >= 0 && coins != lastCoins_) log().info("Coins: " + std::to_string(coins));
  lastCoins_ = coins;
  if (!controller) return;
  if (!winShown_ && controller->racewinPanel && controller->racewinPanel->activeInHierarchy()) {
    winShown_ = true;
    log().info("Win panel: level reward " + (controller->wintxtReward ? controller->wintxtReward->text : "") +
               ", time bonus " + (controller->wintimeReward ? controller->wintimeReward->text : "") + ", total " +
               (controller->totalEarnwin ? controller->totalEarnwin->text : ""));
  }
  if (!looseShown_ && controller->raceloosePanel && controller->raceloosePanel->activeInHierarchy()) {
    looseShown_ = true;
    const bool timeUp = controller->timeFail && controller->timeFail->activeSelf();
    log().info(timeUp ? "Loss panel: time up" : "Loss panel");
  }
}

}  // namespace content
