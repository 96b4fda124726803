#include "engine/assets/ClipLibrary.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& ClipLibrary::names() {
  static const std::vector<std::string> list{
      "engine low", "engine medium", "engine high", "engine low off", "engine medium off", "engine high off",
      "engine idle", "engine start", "horn", "siren", "wind", "brake squeal", "crash", "gear shift", "blow off",
      "boost", "turbo", "reversing beep", "coin", "checkpoint", "jingle", "button slide", "typing tick",
      "footsteps", "radio 1", "radio 2", "radio 3", "radio 4", "radio 5", "menu music", "gameplay music"};
  return list;
}

bool ClipLibrary::exists(std::string_view name) {
  const auto& list = names();
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  if (!exists(name)) return nullptr;
  auto clip = std::make_shared<const AudioClip>(synthesizeClip(name));
  cache_.emplace(std::string(name), clip);
  return clip;
}

}  // namespace engine
