/*
 * Runs one particle effect on the CPU: each Update picks scaled or unscaled time and hands it to
 * simulate(), which ages and moves the living particles, drops the expired ones and then emits
 * those now due. Play() starts emission with a burst, and both paths create particles through
 * emit(), which enforces the cap.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace eng {

namespace {
// A fixed seed makes a system repeat the same effect for the same calls and time steps.
constexpr std::uint32_t kDefaultSeed = 20240611u;
}

ParticleSystem::ParticleSystem(ParticleKind kindOfEffect, bool inUiSpace)
    : kind(kindOfEffect), uiSpace(inUiSpace), random_(kDefaultSeed) {
  applyPreset();
}

void ParticleSystem::applyPreset() {
  // Overwrites all settings, so custom values must be set afterwards. Scaling starts from fresh
  // preset values, so repeated calls do not compound it.
  static_cast<ParticleSettings&>(*this) = presetOf(kind);
  if (uiSpace) {
    const float k = kUiUnitsPerWorldUnit;
    startSize = {startSize.min * k, startSize.max * k};
    startSpeed = {startSpeed.min * k, startSpeed.max * k};
    gravity = gravity * k;
    emitRadius *= k;
  }
}

void ParticleSystem::Play() {
  emitting_ = true;
  elapsed_ = 0;
  emitDebt_ = 0;
  emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
  const Time& time = Engine::current().time();
  simulate(unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void ParticleSystem::simulate(float seconds) {
  if (seconds <= 0) return;
  for (auto& p : particles_) {
    p.age += seconds;
    // Without the floor at zero, a long step would turn the velocity round: drag 1 over 1.5 s
    // gives -0.5.
    p.velocity = p.velocity * std::max(0.0f, 1 - drag * seconds) + gravity * seconds;
    p.position = p.position + p.velocity * seconds;
    p.rotation += p.spin * seconds;
    const float t = std::min(1.0f, p.age / p.lifetime);
    p.size = p.startSize * lerp(1, endSizeFactor, t);
    p.color = p.birthColor;
    p.color.a *= lerp(1, endAlpha, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) return;
  const float before = elapsed_;
  elapsed_ += seconds;
  float active = seconds;
  if (!loop && elapsed_ >= duration) {
    // Only the part of the step inside the duration counts: with 0.3 s in all and 0.25 s gone, a
    // 0.1 s step emits for 0.05 s.
    active = std::max(0.0f, duration - before);
    emitting_ = false;
  }
  // Fractions carry over between frames: 30 a second at 0.016 s adds 0.48, so the third step
  // reaches 1.44, emits one and keeps 0.44.
  emitDebt_ += std::max(0.0f, emissionRate) * active;
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  emit(due);
}

float ParticleSystem::uniform(float min, float max) {
  // Built from the raw generator output: the standard distributions differ between libraries.
  const float unit = static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
  return min + (max - min) * unit;
}

// UI particles are kept relative to the emitter; others take world positions, so a moving emitter
// leaves them behind.
Vec2 ParticleSystem::emitterPosition() const { return uiSpace ? Vec2{} : gameObject().position().xy(); }

void ParticleSystem::emit(int count) {
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  if (count <= 0 || colors.empty()) return;
  const Vec2 origin = emitterPosition();
  for (int i = 0; i < count; ++i) {
    Particle p;
    // The square root spreads starts evenly over the disc's area; a plain draw would crowd the
    // centre.
    const float place = uniform(0, 360) * kDegToRad, distance = emitRadius * std::sqrt(uniform(0, 1));
    p.position = origin + Vec2{std::cos(place), std::sin(place)} * distance;
    const float heading = (direction + uniform(-spread / 2, spread / 2)) * kDegToRad;
    p.velocity = Vec2{std::cos(heading), std::sin(heading)} * uniform(startSpeed.min, startSpeed.max);
    // The minimum keeps simulate() from dividing by zero.
    p.lifetime = std::max(0.01f, uniform(lifetime.min, lifetime.max));
    p.startSize = p.size = uniform(startSize.min, startSize.max);
    // Clamped because float rounding could bring the draw up to the size itself.
    const auto pick = std::min(colors.size() - 1, static_cast<std::size_t>(uniform(0, static_cast<float>(colors.size()))));
    p.birthColor = p.color = colors[pick];
    p.rotation = uniform(0, 360);
    p.spin = uniform(spin.min, spin.max);
    particles_.push_back(p);
  }
}

}  // namespace eng
