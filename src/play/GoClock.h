#pragma once

namespace play {

// Seconds since a race's GO, counted frame by frame. The recorder of a race
// and the ghost that drives it again count with the same clock, so a pose
// recorded on a frame is shown on the same frame of the next race.
struct GoClock {
  bool running = false;
  float seconds = 0.0f;

  // Once a frame; true from the first frame the race is underway, which
  // reads 0 s.
  bool tick(bool underway, float frameSeconds) {
    if (running) seconds += frameSeconds;
    else running = underway;
    return running;
  }
};

}  // namespace play
