/*
 * Maps loosely written sound names to shared clips. resolve tries the exact name, then its
 * lower-case form, then the alias table; get turns the result into a deferred clip through
 * clipRecipe and caches it. makePending later walks that cache and forces the samples of clips
 * that have none.
 */
#include "engine/assets/ClipLibrary.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

const std::vector<std::string>& ClipLibrary::names() {
  // Each name here needs an entry in clipRecipe; without one, get would cache a clip with no
  // frames and no maker.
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

std::string ClipLibrary::resolve(std::string_view name) {
  if (exists(name)) return std::string(name);
  std::string lower(name);
  // The cast to unsigned char matters: std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (exists(lower)) return lower;
  // Names the game records use for tunes and effects.
  static const std::pair<const char*, const char*> aliases[] = {
      {"menu theme", "menu music"}, {"highway theme", "gameplay music"}, {"label slide", "button slide"}};
  for (const auto& [alias, real] : aliases)
    if (lower == alias) return real;
  return {};
}

std::shared_ptr<const AudioClip> ClipLibrary::get(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  const std::string real = resolve(name);
  if (real.empty()) return nullptr;
  // The cache is keyed by the library's own names, so this second lookup lets "Horn" and "horn"
  // share one clip.
  if (auto it = cache_.find(real); it != cache_.end()) return it->second;
  ClipRecipe recipe = clipRecipe(real);
  std::shared_ptr<const AudioClip> clip = AudioClip::deferred(real, kSampleRate, recipe.frames, std::move(recipe.make));
  cache_.emplace(real, clip);
  return clip;
}

std::size_t ClipLibrary::makePending() {
  std::size_t made = 0;
  for (const auto& [name, clip] : cache_) {
    if (clip->samplesMade()) continue;
    clip->pcm();
    ++made;
  }
  return made;
}

}  // namespace engine
