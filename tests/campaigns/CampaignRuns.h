#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace campaigns {

// How many cases a campaign tries of each kind. A test run tries a spread of
// them; RICKSHAW_CAMPAIGN=full tries every one, RICKSHAW_CAMPAIGN=N about N
// (see README.md).
inline std::size_t campaignCases(std::size_t brief) {
  const char* mode = std::getenv("RICKSHAW_CAMPAIGN");
  if (mode == nullptr || *mode == '\0') return brief;
  if (std::string(mode) == "full") return static_cast<std::size_t>(-1);
  const long long asked = std::atoll(mode);
  return asked > 0 ? static_cast<std::size_t>(asked) : brief;
}

// Indexes 0..count-1 to try: all of them, or about as many as the campaign
// asks, spread evenly with the first and last always in.
inline std::vector<std::size_t> casesToTry(std::size_t count, std::size_t brief) {
  std::vector<std::size_t> picked;
  if (count == 0) return picked;
  const std::size_t wanted = campaignCases(brief);
  const std::size_t stride = count <= wanted ? 1 : (count + wanted - 1) / wanted;
  for (std::size_t i = 0; i < count; i += stride) picked.push_back(i);
  if (picked.back() != count - 1) picked.push_back(count - 1);
  return picked;
}

}  // namespace campaigns
