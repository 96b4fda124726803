/*
 * Puts a finished run's figures on the result screen and in the log. One table pairs each widget
 * with its label and value, and a single loop then serves both outputs.
 */
#include "play/HighwayResults.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "play/Tarvo_PlayerHandler.h"

namespace play {

namespace {

std::string oneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

void write(const engine::Ref<engine::UIText>& text, const std::string& value) {
  if (auto* t = text.get()) t->text = value;
}

}  // namespace

void HighwayResults::show(const Tarvo_PlayerHandler& player, const progress::HighwayRunResult& run) {
  // The label goes to the log only; the widget gets the bare value. A new figure needs just one
  // more row here.
  const struct {
    const engine::Ref<engine::UIText>& text;
    const char* label;
    std::string value;
  } lines[] = {
      {scoreText, "Score", std::to_string(run.storedScore)},
      {bestText, "Best", run.newBest ? "New best!" : ""},
      {distanceText, "Distance", oneDecimal(player.distance) + " km"},
      {nearMissText, "Near misses", std::to_string(player.nearMisses)},
      {comboText, "Best combo", std::to_string(player.maxCombo)},
      {highSpeedText, "High speed", oneDecimal(player.highSpeedTotal) + " s"},
      {oppositeText, "Opposite lane", oneDecimal(player.opposideDirectionTotal) + " s"},
      {coinsText, "Coins", std::to_string(player.coinsCollected())},
  };
  for (const auto& line : lines) {
    write(line.text, line.value);
    // Without a new best the value is empty: the widget is cleared, but no line is logged.
    if (!line.value.empty()) log().info(std::string("Result: ") + line.label + " " + line.value);
  }
}

}  // namespace play
