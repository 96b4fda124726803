#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace progress {

// Arithmetic on counters and indexes read from the progress file. The file may
// have been edited by a player or a tool, so any 32-bit value can come back:
// a step past either end stays at that end instead of overflowing.
constexpr std::int32_t nextOf(std::int32_t stored) {
  return stored == std::numeric_limits<std::int32_t>::max() ? stored : stored + 1;
}

constexpr std::int32_t previousOf(std::int32_t stored) {
  return stored == std::numeric_limits<std::int32_t>::min() ? stored : stored - 1;
}

// The number a player reads for a stored 0-based index ("level 3" for index
// 2), exact for every stored value.
inline std::string shownNumber(std::int32_t storedIndex) { return std::to_string(std::int64_t{storedIndex} + 1); }

}  // namespace progress
