/*
 * Keeps the scenes in a vector where an entry's position is its build index, so entries are only
 * ever appended.
 */
#include "engine/scenes/SceneList.h"

#include <algorithm>

namespace engine {

int SceneList::add(std::vector<std::string> names, SceneBuilder build) {
  const int index = static_cast<int>(entries_.size());
  entries_.push_back({index, std::move(names), std::move(build)});
  return index;
}

std::optional<int> SceneList::indexOf(std::string_view name) const {
  // When two scenes share a name, the one added first wins.
  for (const auto& e : entries_)
    if (std::find(e.names.begin(), e.names.end(), name) != e.names.end()) return e.buildIndex;
  return std::nullopt;
}

const SceneList::Entry* SceneList::entry(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(buildIndex)];
}

}  // namespace engine
