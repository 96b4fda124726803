#pragma once

#include <cstdint>

namespace play {

// Counts requests for the rate prompt; every eighth shows it, unless the
// player has already rated the game.
class RatePromptCounter {
 public:
  static constexpr std::int32_t kRequestsPerPrompt = 8;

  // One request; true when the prompt should show now.
  bool request(bool alreadyRated) {
    ++count_;
    if (count_ < kRequestsPerPrompt || alreadyRated) return false;
    count_ = 0;
    return true;
  }
  std::int32_t count() const { return count_; }

 private:
  std::int32_t count_ = 0;
};

}  // namespace play
