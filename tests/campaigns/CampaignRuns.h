#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace campaigns {

// How many cases a campaign tries. A test run tries a spread of them;
// RICKSHAW_CAMPAIGN=full tries every one (see README.md).
inline bool fullCampaign() {
  const char* mode = std::getenv("RICKSHAW_CAMPAIGN");
  return mode != nullptr && std::string(mode) == "full";
}

// Indexes 0..count-1 to try: all of them, or about `brief` spread evenly
// with the first and last always in.
inline std::vector<std::size_t> casesToTry(std::size_t count, std::size_t brief) {
  std::vector<std::size_t> picked;
  if (count == 0) return picked;
  const std::size_t stride = fullCampaign() || count <= brief ? 1 : (count + brief - 1) / brief;
  for (std::size_t i = 0; i < count; i += stride) picked.push_back(i);
  if (picked.back() != count - 1) picked.push_back(count - 1);
  return picked;
}

}  // namespace campaigns
