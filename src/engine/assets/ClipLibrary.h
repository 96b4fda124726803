#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Every sound of the game, made by code and kept from then on. One per game:
// service<ClipLibrary>().get("horn"). A clip comes back deferred: its length
// is known at once, its samples are made the first time a backend that
// really sounds asks for them, so silent and headless runs never make any.
//
// Engine bands loop ("engine low", "engine medium", "engine high" and their
// "... off" variants off the throttle, "engine idle"); so do "horn", "siren",
// "wind", "brake squeal", "boost", "turbo", "reversing beep", "footsteps",
// the stations "radio 1" to "radio 5", "menu music" and "gameplay music".
// One-shots: "engine start", "crash", "gear shift", "blow off", "coin",
// "checkpoint", "jingle", "button slide", "typing tick".
class ClipLibrary {
 public:
  static constexpr int kSampleRate = 22050;
  // "footsteps" loops two steps this far apart at pitch 1.
  static constexpr float kFootstepSeconds = 0.9f;

  // Empty for a name no recipe makes. Names are matched regardless of case,
  // and the records' tune names ("Menu Theme", "Siren"...) find their clips.
  std::shared_ptr<const AudioClip> get(std::string_view name);
  // The library's own name for a name, or empty.
  static std::string resolve(std::string_view name);
  static const std::vector<std::string>& names();
  static bool exists(std::string_view name);
  std::size_t cachedCount() const { return cache_.size(); }
  // Makes the samples of every clip handed out so far that has none yet, and
  // says how many it made. A game with a sound device calls it as scenes load,
  // so a sound's first play never stalls a frame the player sees.
  std::size_t makePending();

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
};

// How a named clip is made: its length in frames, known before any sample
// is, and the synthesis that makes exactly that many. No maker for unknown names.
struct ClipRecipe {
  std::size_t frames = 0;
  AudioClip::SampleMaker make;
};
ClipRecipe clipRecipe(std::string_view name, int sampleRate = ClipLibrary::kSampleRate);

// The recipe behind a name made at once, uncached; empty clip for unknown names.
AudioClip synthesizeClip(std::string_view name, int sampleRate = ClipLibrary::kSampleRate);

}  // namespace engine
