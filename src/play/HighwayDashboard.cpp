/*
 * Refreshes the dashboard texts each frame from the shared player and game handlers, and does
 * nothing while either is missing. The mode-dependent line is built by readout, which works from
 * its arguments alone; text widgets that are not attached are skipped.
 */
#include "play/HighwayDashboard.h"

#include <cmath>
#include <cstdio>

#include "play/Tarvo_GamePlayHandler.h"
#include "play/Tarvo_PlayerHandler.h"

namespace play {

namespace {
constexpr int kSecondsPerMinute = 60;
}

std::string HighwayDashboard::readout(int playMode, float score, float secondsLeft, float bombHealth, bool bombArmed) {
  using Mode = Tarvo_GamePlayHandler::Mode;
  const std::string points = "Score " + std::to_string(static_cast<int>(std::trunc(score)));
  if (playMode == static_cast<int>(Mode::TimeAttack)) {
    // Rounded up, so 59.2 s left reads 1:00 and the clock reaches 0:00 only when no time is left.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    char clock[16];
    std::snprintf(clock, sizeof clock, "%d:%02d", whole / kSecondsPerMinute, whole % kSecondsPerMinute);
    return points + "   Time " + clock;
  }
  if (playMode == static_cast<int>(Mode::Bomb)) {
    if (!bombArmed) return points + "   Bomb: go above 80 km/h";
    // Rounded up as well: a gauge at 0.4 still reads 1%, not 0%.
    return points + "   Bomb " + std::to_string(static_cast<int>(std::ceil(bombHealth))) + "%";
  }
  return points;
}

void HighwayDashboard::onFrame() {
  const Tarvo_PlayerHandler* player = Tarvo_PlayerHandler::instance.get();
  const Tarvo_GamePlayHandler* handler = Tarvo_GamePlayHandler::instance.get();
  if (!player || !handler) return;
  if (auto* speed = speedText.get()) speed->text = std::to_string(static_cast<int>(std::lround(player->speed))) + " km/h";
  if (auto* text = readoutText.get())
    text->text = readout(static_cast<int>(handler->mode), player->score, player->timeLeft, player->bombHealth,
                         player->bombTriggered);
  if (auto* text = comboText.get()) text->text = player->combo > 1 ? "Combo x" + std::to_string(player->combo) : "";
}

}  // namespace play
