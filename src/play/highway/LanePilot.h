#pragma once

#include <limits>
#include <vector>

namespace play {

// What the highway autopilot sees of one other thing on the road, relative
// to itself: sideways offset and distance ahead, metres.
struct RoadThing {
  float x = 0.0f;       // world x, metres
  float ahead = 0.0f;   // metres ahead of the rickshaw (negative: behind)
  float speed = 0.0f;   // m/s along +z (negative: oncoming)
  float halfLength = 0.0f;  // metres, centre to bumper
};

// The highway autopilot's choice of lane: stay in the lane while it is clear,
// move to the nearest clear lane when traffic closes in ahead, and drift
// toward a coin in a clear lane; brake only when every lane is blocked close.
class LanePilot {
 public:
  struct Settings {
    float lookAhead = 45.0f;     // metres; traffic nearer than this blocks a lane
    float lookAheadSeconds = 3.5f;  // and at speed, traffic nearer than this many seconds away
    float brakeDistance = 14.0f; // metres; blocked this close in every lane: brake
    float brakeSeconds = 1.2f;   // and at speed, this many seconds away
    float coinLookAhead = 35.0f; // metres
    float laneHalfWidth = 1.6f;  // metres; a thing this close to a lane's centre is in it
    // For a drive that must not slow down (the bomb): head for the lane with
    // the most room anywhere across the road, crossing lanes that have room
    // enough to pass through, rather than settle behind traffic in a
    // neighbour's lane.
    bool keepPace = false;
    float passSeconds = 1.6f;  // keeping pace: a lane is passable while its traffic is this far off in time
  };
  struct Choice {
    float targetX = 0.0f;  // world x of the lane to drive in, metres
    bool brake = false;
    // Keeping pace: seconds until the rickshaw reaches the traffic in its lane.
    float secondsToTraffic = std::numeric_limits<float>::max();
  };

  LanePilot(std::vector<float> laneCentres, Settings settings) : lanes_(std::move(laneCentres)), settings_(settings) {}
  explicit LanePilot(std::vector<float> laneCentres) : LanePilot(std::move(laneCentres), Settings{}) {}

  // `speed` is the rickshaw's own, m/s: the faster it goes, the further it looks.
  Choice choose(float ownX, float speed, const std::vector<RoadThing>& traffic, const std::vector<RoadThing>& coins);
  int lane() const { return lane_; }
  const std::vector<float>& lanes() const { return lanes_; }

 private:
  float nearestBlock(int lane, const std::vector<RoadThing>& traffic, float lookAhead) const;
  bool coinIn(int lane, const std::vector<RoadThing>& coins) const;
  int nearestLane(float x) const;
  // The lane to move into, one step toward the roomiest lane; the own lane when none is worth it.
  int stepTowardRoomiest(float speed, const std::vector<RoadThing>& traffic, float lookAhead) const;
  // Seconds until the rickshaw at `speed` m/s reaches the traffic in `lane`; 0 for traffic beside it.
  float secondsToReach(int lane, float speed, const std::vector<RoadThing>& traffic, float lookAhead) const;
  Choice keepPace(float speed, const std::vector<RoadThing>& traffic, float lookAhead);

  std::vector<float> lanes_;
  Settings settings_;
  int lane_ = -1;
};

}  // namespace play
