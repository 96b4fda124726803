#pragma once

#include <cstdint>
#include <string>

namespace modes {

// The money line shown when the passengers are dropped off. It names the
// level's amount; the coins actually paid are the level's rewards.
class DropOffMessage {
 public:
  static std::string forAmount(std::int32_t currencyGiven);
};

}  // namespace modes
