#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace menu {

// The menu's view of a sound player: which clip, how loud, whether it plays.
// The menu only starts, stops and sets volumes; the sound layer makes the
// noise from this state once it is wired in. Until then this is the state a
// player would hear, so the menu's music and jingles can be checked headless.
class MenuAudioSource : public engine::Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  // Zero both ways: heard the same everywhere.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  bool ignoreListenerPause = false;
  bool ignoreListenerVolume = false;

  bool isPlaying() const { return playing_; }
  // From the start of the clip.
  void play() {
    playing_ = true;
    ++plays_;
  }
  void stop() { playing_ = false; }
  // Over whatever plays, without changing the source's own clip.
  void playOneShot(const std::string& oneShot) {
    lastOneShot_ = oneShot;
    ++oneShots_;
  }
  int playCount() const { return plays_; }
  int oneShotCount() const { return oneShots_; }
  const std::string& lastOneShot() const { return lastOneShot_; }

  std::unique_ptr<engine::Component> clone() const override { return cloneAs(*this); }

 private:
  bool playing_ = false;
  int plays_ = 0;
  int oneShots_ = 0;
  std::string lastOneShot_;
};

}  // namespace menu
