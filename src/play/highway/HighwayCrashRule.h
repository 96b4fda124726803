#pragma once

namespace play {

// What a collision of the player's rickshaw does on the highway.
enum class HighwayHit {
  ComboOnly,   // too soft, or not traffic: only the combo resets
  Health,      // a crash step on the health bar
  BombDamage,  // the bomb drive: the gauge drains instead
};

// Every collision resets the combo; only a hit with traffic at or above the
// crash speed costs more.
struct HighwayCrashRule {
  float minimumCrashSpeed = 0.0f;  // km/h
  int trafficLayer = 0;

  HighwayHit classify(float impactSpeed, int otherLayer, bool bombDrive) const {
    if (impactSpeed < minimumCrashSpeed || otherLayer != trafficLayer) return HighwayHit::ComboOnly;
    return bombDrive ? HighwayHit::BombDamage : HighwayHit::Health;
  }
};

}  // namespace play
