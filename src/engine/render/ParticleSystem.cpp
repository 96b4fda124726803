/*
 * Simulates particles on the CPU. Both play and simulate decide how many particles are due and
 * spawn creates them, while simulate also ages, moves, fades and removes them. The frame hook
 * drives simulate for as long as the system plays or particles remain, so a stopped effect still
 * finishes in the air. Pausing freezes movement and emission alike.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace engine {

std::optional<ParticleSettings> ParticleSettings::preset(std::string_view name) {
  ParticleSettings s;
  if (name == "sparks") {
    // Short-lived hot sparks that fall and fade from white-yellow to orange.
    s.looping = false;
    // The cycle ends before the 0.45 s lifetime does, so playing_ drops first and the remaining
    // sparks keep isAlive true until they expire.
    s.duration = 0.2f;
    s.ratePerSecond = 0.0f;
    s.burst = 24;
    s.lifetime = 0.45f;
    s.speed = 6.0f;
    s.speedJitter = 0.5f;
    s.spreadDegrees = 40.0f;
    s.gravity = 9.81f;
    s.startSize = 0.06f;
    s.endSize = 0.02f;
    s.startColor = Color::fromHex(0xFFF2A8);
    s.endColor = Color{1.0f, 0.35f, 0.05f, 0.0f};
    s.playOnAwake = false;
    return s;
  }
  if (name == "checkpoint") {
    // A ring burst of cyan light rising out of the gate.
    s.looping = false;
    s.duration = 0.5f;
    s.ratePerSecond = 0.0f;
    s.burst = 60;
    s.lifetime = 1.0f;
    s.speed = 4.0f;
    s.spreadDegrees = 180.0f;
    // Negative gravity adds to the upward velocity, so the light rises while drag slows it.
    s.gravity = -1.5f;
    s.drag = 1.5f;
    s.startSize = 0.25f;
    s.endSize = 0.05f;
    s.startColor = Color::fromHex(0x7FF6FF);
    s.endColor = Color{0.3f, 0.6f, 1.0f, 0.0f};
    s.playOnAwake = false;
    return s;
  }
  if (name == "celebration") {
    // Confetti fountain in bright flag colours, drifting down slowly.
    s.looping = true;
    s.duration = 2.0f;
    s.ratePerSecond = 80.0f;
    s.burst = 40;
    s.lifetime = 2.5f;
    s.speed = 8.0f;
    s.spreadDegrees = 35.0f;
    s.gravity = 4.0f;
    s.drag = 0.8f;
    s.startSize = 0.18f;
    s.endSize = 0.14f;
    s.palette = {Color::fromHex(0xFF3B3B), Color::fromHex(0xFFD23B), Color::fromHex(0x3BFF6E),
                 Color::fromHex(0x3BB8FF), Color::fromHex(0xD23BFF), Color::fromHex(0xFF8A3B)};
    // The end colour multiplies the start colour, so white keeps each confetti hue and only alpha
    // fades.
    s.endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    s.maxParticles = 800;
    s.playOnAwake = true;
    return s;
  }
  return std::nullopt;
}

void ParticleSystem::play() {
  // On a system already playing this only lifts a pause; the cycle restarts, with its burst, only
  // from the stopped state.
  if (!playing_) {
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0f;
    spawn(settings_.burst);
  }
  playing_ = true;
  paused_ = false;
}

void ParticleSystem::stop() {
  playing_ = false;
  paused_ = false;
}

void ParticleSystem::clear() {
  stop();
  particles_.clear();
}

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::onEnabled() {
  // Only the first enabling can autoplay; switching the system off and on again does not restart
  // it.
  if (!awoken_) {
    awoken_ = true;
    if (settings_.playOnAwake) play();
  }
}

// A stopped system with nothing left in the air has nothing to move; a race
// has dozens of them waiting for their moment.
void ParticleSystem::onFrame() {
  if (isAlive()) simulate(time().deltaTime());
}

void ParticleSystem::simulate(float seconds) {
  if (paused_ || seconds <= 0.0f) return;
  for (auto& p : particles_) {
    p.age += seconds;
    p.velocity.y -= settings_.gravity * seconds;
    // The floor at zero keeps a long step from reversing the motion: drag 1.5 over 1 s would give
    // a factor of -0.5.
    p.velocity *= std::max(0.0f, 1.0f - settings_.drag * seconds);
    p.position += p.velocity * seconds;
    const float t = p.lifetime > 0.0f ? clamp01(p.age / p.lifetime) : 1.0f;
    // The end colour tints the particle's own start colour, but its alpha is taken as it is.
    p.color = Color::lerp(p.startColor, Color{p.startColor.r * settings_.endColor.r, p.startColor.g * settings_.endColor.g,
                                              p.startColor.b * settings_.endColor.b, settings_.endColor.a},
                          t);
    p.size = lerp(settings_.startSize, settings_.endSize, t);
  }
  // Expired particles go before new ones are emitted, which frees room under maxParticles.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!playing_) return;
  if (emission_ && settings_.ratePerSecond > 0.0f) {
    // The fraction left over is carried to the next step, or low rates would never emit: 20 per
    // second in 0.02 s steps adds 0.4 a time, so the third step reaches 1.2, spawns one and keeps
    // 0.2.
    emitCarry_ += settings_.ratePerSecond * seconds;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    spawn(n);
  }
  cycleTime_ += seconds;
  // Without this minimum a looping system of zero duration would never leave the loop below.
  const float duration = std::max(settings_.duration, 0.01f);
  while (cycleTime_ >= duration) {
    if (!settings_.looping) {
      playing_ = false;
      break;
    }
    // Subtracting keeps the overshoot: a 5 s step from the start of a 2 s cycle gives two bursts
    // and leaves 1 s on the clock.
    cycleTime_ -= duration;
    if (emission_) spawn(settings_.burst);
  }
}

void ParticleSystem::spawn(int count) {
  if (count <= 0) return;
  // The limit can be lowered below the current count through settings(), hence the floor at zero.
  const int room = std::max(0, settings_.maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  Vector3 origin;
  Quaternion rotation;
  if (attached()) {
    origin = transform().position();
    rotation = transform().rotation();
  }
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float spread = std::clamp(settings_.spreadDegrees, 0.0f, 180.0f) * kDeg2Rad;
  for (int i = 0; i < count; ++i) {
    // Uniform over the spherical cap around +Z.
    const float cosMax = std::cos(spread);
    // Cap area grows with one minus the cosine, so the cosine is drawn evenly, not the angle. A
    // spread of 180 degrees makes cosMax -1 and covers the whole sphere.
    const float cosT = 1.0f - unit(random_) * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = unit(random_) * 2.0f * kPi;
    const Vector3 local{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    Particle p;
    p.position = origin;
    // Maps the draw from 0..1 to -1..1: speed 6 with jitter 0.5 gives 3 to 9.
    const float speed = settings_.speed * (1.0f + settings_.speedJitter * (unit(random_) * 2.0f - 1.0f));
    p.velocity = (rotation * local) * speed;
    p.lifetime = std::max(0.01f, settings_.lifetime * (1.0f + settings_.lifetimeJitter * (unit(random_) * 2.0f - 1.0f)));
    if (!settings_.palette.empty()) {
      // Both bounds are inclusive, and size() - 1 would wrap on an empty palette, so the check
      // above must stay.
      std::uniform_int_distribution<std::size_t> pick(0, settings_.palette.size() - 1);
      p.startColor = settings_.palette[pick(random_)];
    } else {
      p.startColor = settings_.startColor;
    }
    p.color = p.startColor;
    p.size = settings_.startSize;
    particles_.push_back(p);
  }
}

}  // namespace engine
