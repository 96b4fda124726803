#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// How a particle system emits and how its particles move and fade.
struct ParticleSettings {
  bool looping = true;
  float duration = 1.0f;        // seconds of one emission cycle
  float ratePerSecond = 20.0f;  // while emitting
  int burst = 0;                // particles at the start of each cycle
  float lifetime = 1.0f;
  float lifetimeJitter = 0.3f;  // fraction
  float speed = 3.0f;
  float speedJitter = 0.3f;
  float spreadDegrees = 25.0f;  // cone around the object's forward axis (180: all round)
  float gravity = 9.81f;        // metres per second squared, downwards
  float drag = 0.0f;            // fraction of speed lost per second
  float startSize = 0.2f;
  float endSize = 0.05f;
  Color startColor = Color::white();
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  // Random colours to start from instead of startColor (confetti).
  std::vector<Color> palette;
  int maxParticles = 500;
  bool playOnAwake = true;

  // "sparks", "checkpoint", "celebration"; unknown names: empty.
  static std::optional<ParticleSettings> preset(std::string_view name);
};

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  Color color = Color::white();
  float size = 0.1f;
  Color startColor = Color::white();
};

// Particles in world space from the object's position along its forward axis:
// sparks off a scraped wall, a ring of light through a checkpoint, confetti
// for a win. Drawn as glowing camera-facing squares.
class ParticleSystem : public Behaviour {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {}
  std::unique_ptr<Component> clone() const override { return cloneAs(*this); }

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  void play();
  // Stops emitting; particles in the air live out their lives.
  void stop();
  // Stops and removes every particle at once.
  void clear();
  void pause() { paused_ = true; }
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  // Emission on or off without changing the playing state.
  bool emissionEnabled() const { return emission_; }
  void setEmissionEnabled(bool on) { emission_ = on; }
  // n particles now, playing or not.
  void emit(int count);
  // Alive particles, or still playing.
  bool isAlive() const { return playing_ || !particles_.empty(); }

  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }

  // Moves the simulation on; the frame hook calls it with the frame time.
  void simulate(float seconds);

  void onEnabled() override;
  void onFrame() override;

 private:
  void spawn(int count);

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emission_ = true;
  bool awoken_ = false;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  std::mt19937 random_{0x5eed5u};
};

}  // namespace engine
