/*
 * Turns what shows on screen into log lines by polling the game every frame. onFirstFrame logs the
 * stored choices once and looks up the coming-soon card; onFrame then asks the racing handler, the
 * game controller and the checkpoint manager, passing over whichever is absent. The reports
 * compare the present state with a flag or value remembered in a member and log on a change, so an
 * event gives one line instead of one a frame.
 */
#include "content/gameplay/RaceCommentary.h"

#include <iterator>
#include <string>

#include "content/DriverNames.h"
#include "engine/render/SkyMaterial.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "menu/IndexGuard.h"
#include "modes/DriverName.h"
#include "modes/GameplayHandlerRacing.h"
#include "play/CheckPointManager.h"
#include "play/ComingSoonNotice.h"
#include "play/GameController.h"
#include "play/PlayerRaceEnd.h"
#include "play/Tarvo_GamePlayHandler.h"
#include "packages/racingkit/PlayerCarCatalog.h"
#include "progress/ProgressKeys.h"
#include "progress/ProgressRules.h"
#include "progress/StoredCounter.h"

namespace content {

namespace {

namespace keys = progress::keys;
namespace values = progress::values;

}  // namespace

void RaceCommentary::onFirstFrame() {
  // What the player picked, as the menu names it (levels counted from 1).
  // Stored indices outside their tables are named in the log and shown as
  // the entry play falls back to; the stored keys are left alone.
  auto& s = store();
  const int mode = s.getInt(keys::kModeNo);
  const auto& catalogue = requiredRecord<packages::PlayerCarCatalog>();
  const auto& cars = catalogue.cars;
  // The index can be negative, and the car's name is then given as "none" without touching the
  // list.
  const int vehicle = menu::checkedIndex(s.getInt(keys::kVehNo), cars.size(), "Stored rickshaw", log());
  const int driver = menu::checkedIndex(s.getInt(keys::kCharacterNo), std::size(kDriverNames), "Stored driver", log());
  std::string where;
  std::string rickshaw = vehicle >= 0 ? cars[static_cast<std::size_t>(vehicle)].displayName : std::string("none");
  if (mode == values::kModeEnvironment) {
    // The highway's environments are its skies, by the same names.
    const auto& environments = engine::SkyMaterial::presetNames();
    // This mode's pick is stored under kLevelNumber, while the other modes read kLevelNo below;
    // the two keys are not interchangeable.
    const int env = menu::checkedIndex(s.getInt(keys::kLevelNumber), environments.size(), "Stored environment", log());
    where = "highway, " + environments[static_cast<std::size_t>(env)];
    // The bomb drive is driven in its own vehicle, whatever rickshaw is chosen.
    if (s.getInt(keys::kSelectedModeIndex) == static_cast<int>(play::Tarvo_GamePlayHandler::Mode::Bomb))
      rickshaw = catalogue.bombModeCar.look.displayName;
  } else {
    where = std::string(mode == values::kModeRacing ? "racing" : mode == values::kModeCarrier ? "carrier" : "no mode") +
            ", level " + progress::shownNumber(s.getInt(keys::kLevelNo));
  }
  // Looked up once, so a notice that joins the scene after this frame goes unreported. Without
  // one, reportComingSoon does nothing.
  comingSoon_ = scene().findObjectOfType<play::ComingSoonNotice>();
  log().info("Gameplay: " + where + ", rickshaw " + rickshaw + ", driver " + kDriverNames[driver]);
}

void RaceCommentary::onFrame() {
  auto* racing = modes::GameplayHandlerRacing::instance.get();
  auto* controller = play::GameController::instance.get();
  if (racing) {
    reportCountdown(*racing);
    reportPosition(*racing, controller);
  }
  reportCheckpointsAndCoins();
  reportComingSoon();
  if (controller) {
    // The racing handler may be null here, so it goes in as a pointer; the panels are still
    // reported, only without the position line.
    reportEndPanels(*controller, racing);
    reportAnnouncements(*controller);
  }
}

void RaceCommentary::reportCountdown(const modes::GameplayHandlerRacing& racing) {
  // Makes one unset flag for each step the first time round. If the list changes size later, the
  // flags that still fit keep their values.
  if (countdownShown_.size() != racing.startTxt.size()) countdownShown_.resize(racing.startTxt.size(), false);
  for (std::size_t i = 0; i < racing.startTxt.size(); ++i) {
    engine::SceneObject* step = racing.startTxt[i].get();
    const bool on = step && step->activeInHierarchy();
    if (on && !countdownShown_[i]) {
      const auto* text = step->getComponent<engine::UIText>();
      // A step without a text component is named from its index: step 0 gives 3, step 2 gives 1.
      log().info("Countdown: " + (text ? text->text : std::to_string(3 - static_cast<int>(i))));
    }
    // Once set, the flag stays set, so a step that hides and shows again is not logged twice.
    countdownShown_[i] = countdownShown_[i] || on;
  }
}

// The place is news only while the position board shows it: from GO to the finish.
void RaceCommentary::reportPosition(const modes::GameplayHandlerRacing& racing, const play::GameController* controller) {
  const bool boardShown = racing.positioncontrol && racing.positioncontrol->activeInHierarchy();
  if (engine::SceneObject* player = racing.player.get(); player && boardShown)
    if (auto* label = playerLabel(*player);
        label && label->position != lastPosition_ && label->position > 0 && !(controller && controller->gameEnd)) {
      // Reached only for a place above 0 that differs from the last one logged, and not once
      // gameEnd is set. lastPosition_ starts at 0, so the first real place is news. The total adds
      // the player to the field: 5 opponents read as "of 6".
      lastPosition_ = label->position;
      log().info("Position: " + std::to_string(lastPosition_) + " of " + std::to_string(racing.opponentCount() + 1));
    }
}

modes::DriverName* RaceCommentary::playerLabel(engine::SceneObject& player) const {
  // The component search goes in as a callback along with the player it is about, leaving
  // playerLabel_ to decide when it runs.
  return playerLabel_.get(&player, [&player] { return player.getComponent<modes::DriverName>(); });
}

void RaceCommentary::reportCheckpointsAndCoins() {
  // Any change in the count is logged, a drop as well as a rise. Two passes within one frame give
  // a single line with the latest count.
  if (auto* checkpoints = play::CheckPointManager::instance.get(); checkpoints && checkpoints->passes() != lastCheckpoint_) {
    lastCheckpoint_ = checkpoints->passes();
    log().info("Checkpoint passed: " + std::to_string(lastCheckpoint_));
  }
  const int coins = progress::coins(store());
  // lastCoins_ starts at -1, so the first frame only records the balance: a stored 250 is not
  // news, but going from 250 to 260 logs "Coins: 260". Spending coins is logged too.
  if (lastCoins_ >= 0 && coins != lastCoins_) log().info("Coins: " + std::to_string(coins));
  lastCoins_ = coins;
}

// The end panels, with the position line the finish wrote on them; read
// only on the frame a panel first shows.
void RaceCommentary::reportEndPanels(const play::GameController& controller, const modes::GameplayHandlerRacing* racing) {
  const auto text = [](const engine::Ref<engine::UIText>& t) { return t ? t->text : std::string(); };
  // A missing handler, player or PlayerRaceEnd all end in null, and the panel's line is then
  // written without a position.
  const auto finish = [racing]() -> const play::PlayerRaceEnd* {
    engine::SceneObject* player = racing ? racing->player.get() : nullptr;
    return player ? player->getComponent<play::PlayerRaceEnd>() : nullptr;
  };
  if (!winShown_ && controller.racewinPanel && controller.racewinPanel->activeInHierarchy()) {
    // Never cleared again, so a panel that is closed and reopened stays silent.
    winShown_ = true;
    const auto* end = finish();
    const std::string winLine = end ? text(end->posTxtcomplete) : std::string();
    log().info("Win panel: " + (winLine.empty() ? std::string() : winLine + "; ") + "level reward " +
               text(controller.wintxtReward) + ", time bonus " + text(controller.wintimeReward) + ", total " +
               text(controller.totalEarnwin));
  }
  if (!looseShown_ && controller.raceloosePanel && controller.raceloosePanel->activeInHierarchy()) {
    looseShown_ = true;
    const auto* end = finish();
    const std::string looseLine = end ? text(end->posTxtFail) : std::string();
    // Asks for timeFail's own switch, not whether its parents show. Time running out replaces the
    // position line in the message.
    const bool timeUp = controller.timeFail && controller.timeFail->activeSelf();
    log().info(timeUp ? std::string("Loss panel: time up")
                      : "Loss panel" + (looseLine.empty() ? std::string() : ": " + looseLine));
  }
}

// A rickshaw announcement, with what its panel says, each time it comes up.
void RaceCommentary::reportAnnouncements(const play::GameController& controller) {
  if (announcementShown_.size() != controller.announcments.size())
    announcementShown_.resize(controller.announcments.size(), false);
  for (std::size_t i = 0; i < controller.announcments.size(); ++i) {
    engine::SceneObject* panel = controller.announcments[i].get();
    const bool on = panel && panel->activeInHierarchy();
    if (on && !announcementShown_[i]) {
      // The message is looked up by the child name "Text"; renaming that child makes the line fall
      // back to the number, where index 0 reads "rickshaw 1".
      const engine::Transform* message = panel->transform().find("Text");
      const auto* text = message ? message->sceneObject().getComponent<engine::UIText>() : nullptr;
      log().info("Announcement panel: " + (text ? text->text : "rickshaw " + std::to_string(i + 1)));
    }
    // Follows the panel down as well as up, unlike the countdown's flags, so the same announcement
    // is logged again when it returns.
    announcementShown_[i] = on;
  }
}

// The card of a mode that is still to come, once, with what it says.
void RaceCommentary::reportComingSoon() {
  const play::ComingSoonNotice* notice = comingSoon_.get();
  if (!comingSoonShown_ && notice && notice->panel && notice->panel->activeInHierarchy()) {
    comingSoonShown_ = true;
    log().info("Coming soon panel: " + notice->message);
  }
}

}  // namespace content
