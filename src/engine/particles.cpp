/*
 * Runs small 2D particle effects on the CPU. The constructor loads the tuning for its kind, Play
 * opens emission with a burst, and Update passes the frame's time to simulate. That step moves and
 * ages the live particles, drops the expired ones, then works out how many new ones are due and
 * hands the number to emit, which fills them with random values. Play, Stop and simulate share
 * emitting_, elapsed_ and emitDebt_, so emission can end while particles still live.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace eng {

namespace {
constexpr std::uint32_t kDefaultSeed = 20240611u;
}

// The members' default values are in place before this body runs, so a preset sets just what
// differs from them.
ParticleSystem::ParticleSystem(ParticleKind kindOfEffect, bool inUiSpace)
    : kind(kindOfEffect), uiSpace(inUiSpace), random_(kDefaultSeed) {
  applyPreset();
}

// Presets in world units (the kitchen camera shows about ten units across).
void ParticleSystem::applyPreset() {
  switch (kind) {
    case ParticleKind::Fire:
      emissionRate = 30;
      lifetime = {0.4f, 0.7f};
      startSize = {0.18f, 0.3f};
      endSizeFactor = 0.2f;
      startSpeed = {0.5f, 1.0f};
      spread = 25;
      emitRadius = 0.15f;
      gravity = {0, 0.6f};
      colors = {{1, 0.55f, 0.1f, 1}, {1, 0.8f, 0.2f, 1}, {0.95f, 0.3f, 0.1f, 1}};
      break;
    case ParticleKind::Steam:
      emissionRate = 10;
      lifetime = {1.2f, 1.8f};
      startSize = {0.15f, 0.25f};
      endSizeFactor = 2.5f;
      startSpeed = {0.3f, 0.5f};
      spread = 20;
      emitRadius = 0.2f;
      gravity = {0, 0.1f};
      colors = {{1, 1, 1, 0.6f}};
      break;
    case ParticleKind::Crumbs:
      emissionRate = 0;
      // With a rate of 0 the particles come from the burst in Play; duration then just sets how
      // long isPlaying stays true.
      burstCount = 12;
      loop = false;
      duration = 0.3f;
      lifetime = {0.5f, 0.9f};
      startSize = {0.05f, 0.1f};
      startSpeed = {1.0f, 2.0f};
      spread = 140;
      gravity = {0, -6};
      spin = {-360, 360};
      colors = {{0.75f, 0.5f, 0.25f, 1}, {0.9f, 0.7f, 0.4f, 1}};
      endAlpha = 0.5f;
      break;
    case ParticleKind::Sparkles:
      emissionRate = 14;
      lifetime = {0.5f, 0.9f};
      startSize = {0.08f, 0.16f};
      endSizeFactor = 0;
      startSpeed = {0.2f, 0.6f};
      spread = 360;
      emitRadius = 0.3f;
      spin = {-90, 90};
      colors = {{1, 0.95f, 0.5f, 1}, {1, 1, 1, 1}};
      break;
    case ParticleKind::Confetti:
      emissionRate = 0;
      burstCount = 60;
      loop = false;
      duration = 0.2f;
      lifetime = {2.0f, 3.0f};
      startSize = {0.08f, 0.14f};
      startSpeed = {3, 6};
      spread = 70;
      gravity = {0, -4};
      drag = 0.8f;
      spin = {-540, 540};
      colors = {{0.95f, 0.3f, 0.35f, 1}, {0.3f, 0.7f, 0.95f, 1}, {1, 0.85f, 0.2f, 1}, {0.4f, 0.85f, 0.4f, 1},
                {0.8f, 0.45f, 0.9f, 1}};
      endAlpha = 0.3f;
      break;
    case ParticleKind::Smoke:
      emissionRate = 0;
      burstCount = 10;
      loop = false;
      duration = 0.3f;
      lifetime = {0.7f, 1.1f};
      startSize = {0.25f, 0.4f};
      endSizeFactor = 2;
      startSpeed = {0.3f, 0.8f};
      spread = 360;
      gravity = {0, 0.2f};
      drag = 1;
      colors = {{0.6f, 0.6f, 0.6f, 0.7f}};
      break;
  }
  // Scales what is measured in lengths, so a start size of 0.18 becomes 18 canvas units.
  // Lifetimes, angles, rates and drag hold no length and stay as they are.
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
  // Dropping the leftover fraction makes a restart emit at the same moments as a first start.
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

// Clearing here means that a system shown again starts without particles left from its last
// showing.
void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
  const Time& time = Engine::current().time();
  simulate(unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void ParticleSystem::simulate(float seconds) {
  // A zero step, as when game time stands still, freezes the particles and emits nothing.
  if (seconds <= 0) return;
  for (auto& p : particles_) {
    p.age += seconds;
    // The floor of 0 stops strong drag on a long frame from reversing the motion: drag 1 over 1.5
    // seconds gives 0, not -0.5.
    p.velocity = p.velocity * std::max(0.0f, 1 - drag * seconds) + gravity * seconds;
    p.position = p.position + p.velocity * seconds;
    p.rotation += p.spin * seconds;
    const float t = std::min(1.0f, p.age / p.lifetime);
    p.size = p.startSize * lerp(1, endSizeFactor, t);
    // Starts again from the birth colour, because scaling the already faded alpha at each step
    // would compound the fade.
    p.color = p.birthColor;
    p.color.a *= lerp(1, endAlpha, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // New particles are added after the movement above, so they are first seen at their birth
  // position with age 0.
  if (!emitting_) return;
  const float before = elapsed_;
  elapsed_ += seconds;
  float active = seconds;
  if (!loop && elapsed_ >= duration) {
    // Counts just the part of the step inside the duration: with duration 0.3, 0.25 already
    // elapsed and a step of 0.1, emission is credited for 0.05 seconds.
    active = std::max(0.0f, duration - before);
    emitting_ = false;
  }
  // Carries fractions of a particle between steps. At 30 per second and steps of 0.02 the debt
  // goes 0.6, then 1.2, which emits one and keeps 0.2.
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

Vec2 ParticleSystem::emitterPosition() const { return uiSpace ? Vec2{} : gameObject().position().xy(); }

void ParticleSystem::emit(int count) {
  // Particles beyond the room are dropped, not postponed, as simulate has already taken them off
  // the debt.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  if (count <= 0 || colors.empty()) return;
  const Vec2 origin = emitterPosition();
  // The random draws below follow a fixed order; adding or moving one changes the later particles
  // for the same seed.
  for (int i = 0; i < count; ++i) {
    Particle p;
    // The square root spreads starts evenly over the disc: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the area.
    const float place = uniform(0, 360) * kDegToRad, distance = emitRadius * std::sqrt(uniform(0, 1));
    p.position = origin + Vec2{std::cos(place), std::sin(place)} * distance;
    // Half the spread goes to either side: direction 90 with spread 25 gives headings from 77.5 to
    // 102.5 degrees.
    const float heading = (direction + uniform(-spread / 2, spread / 2)) * kDegToRad;
    p.velocity = Vec2{std::cos(heading), std::sin(heading)} * uniform(startSpeed.min, startSpeed.max);
    // The minimum keeps simulate from dividing by a zero lifetime.
    p.lifetime = std::max(0.01f, uniform(lifetime.min, lifetime.max));
    p.startSize = p.size = uniform(startSize.min, startSize.max);
    // With three colours a draw of 2.4 picks index 2. The empty check above matters here, since
    // size() - 1 would wrap around.
    const auto pick = std::min(colors.size() - 1, static_cast<std::size_t>(uniform(0, static_cast<float>(colors.size()))));
    p.birthColor = p.color = colors[pick];
    p.rotation = uniform(0, 360);
    p.spin = uniform(spin.min, spin.max);
    particles_.push_back(p);
  }
}

}  // namespace eng
