#pragma once
// What shapes a particle effect, and the game's presets of it in world units (the kitchen
// camera shows about ten units across).
#include <vector>

#include "engine/math.h"

namespace eng {

enum class ParticleKind { Fire, Steam, Crumbs, Sparkles, Confetti, Smoke };

struct FloatRange {
  float min = 0, max = 0;
};

struct ParticleSettings {
  float emissionRate = 10;  // particles per second while emitting
  int burstCount = 0;       // particles at each Play
  FloatRange lifetime{0.5f, 1};
  FloatRange startSize{0.1f, 0.2f};
  float endSizeFactor = 1;  // size at the end of life, as a factor of the start size
  FloatRange startSpeed{0.5f, 1};
  float direction = 90;  // degrees, 90 = up
  float spread = 30;     // degrees around the direction
  float emitRadius = 0;  // particles start within this distance of the emitter
  Vec2 gravity{};        // units per second²
  float drag = 0;        // fraction of speed lost per second
  FloatRange spin{0, 0};
  std::vector<Color> colors{Color{}};  // each particle takes one at birth
  float endAlpha = 0;                  // alpha factor at the end of life
  bool loop = true;
  float duration = 1;  // seconds of emission when not looping
  bool unscaledTime = false;
  bool playOnAwake = false;  // plays whenever the object is shown
  int maxParticles = 200;
};

ParticleSettings presetOf(ParticleKind kind);

}  // namespace eng
