/*
 * Holds the settings for each kind of particle effect and picks one by kind. Fire, steam and
 * sparkles emit at a steady rate and loop; crumbs, confetti and smoke have a rate of zero and get
 * their particles from the burst at Play. Fields a preset leaves out keep the defaults of
 * ParticleSettings, and designated initializers must follow its declaration order.
 */
#include "engine/particle_presets.h"

namespace eng {
namespace {

ParticleSettings fire() {
  // Gravity points up here, so flames speed up as they rise. At 30 a second and at most 0.7 s of
  // life, about 21 are alive at once, far below the default cap of 200.
  return {.emissionRate = 30,
          .lifetime = {0.4f, 0.7f},
          .startSize = {0.18f, 0.3f},
          .endSizeFactor = 0.2f,
          .startSpeed = {0.5f, 1.0f},
          .spread = 25,
          .emitRadius = 0.15f,
          .gravity = {0, 0.6f},
          .colors = {{1, 0.55f, 0.1f, 1}, {1, 0.8f, 0.2f, 1}, {0.95f, 0.3f, 0.1f, 1}}};
}

ParticleSettings steam() {
  return {.emissionRate = 10,
          .lifetime = {1.2f, 1.8f},
          .startSize = {0.15f, 0.25f},
          .endSizeFactor = 2.5f,
          .startSpeed = {0.3f, 0.5f},
          .spread = 20,
          .emitRadius = 0.2f,
          .gravity = {0, 0.1f},
          .colors = {{1, 1, 1, 0.6f}}};
}

ParticleSettings crumbs() {
  // A spread of 140 around the default 90 gives headings from 20 to 160 degrees. The duration only
  // ends the emitting state; crumbs already out live on.
  return {.emissionRate = 0,
          .burstCount = 12,
          .lifetime = {0.5f, 0.9f},
          .startSize = {0.05f, 0.1f},
          .startSpeed = {1.0f, 2.0f},
          .spread = 140,
          .gravity = {0, -6},
          .spin = {-360, 360},
          .colors = {{0.75f, 0.5f, 0.25f, 1}, {0.9f, 0.7f, 0.4f, 1}},
          .endAlpha = 0.5f,
          .loop = false,
          .duration = 0.3f};
}

ParticleSettings sparkles() {
  return {.emissionRate = 14,
          .lifetime = {0.5f, 0.9f},
          .startSize = {0.08f, 0.16f},
          .endSizeFactor = 0,
          .startSpeed = {0.2f, 0.6f},
          .spread = 360,
          .emitRadius = 0.3f,
          .spin = {-90, 90},
          .colors = {{1, 0.95f, 0.5f, 1}, {1, 1, 1, 1}}};
}

ParticleSettings confetti() {
  // Drag against gravity limits the fall to 4 / 0.8 = 5 units per second. Three quick plays put
  // out 180 pieces; a fourth gets only the 20 left under the cap.
  return {.emissionRate = 0,
          .burstCount = 60,
          .lifetime = {2.0f, 3.0f},
          .startSize = {0.08f, 0.14f},
          .startSpeed = {3, 6},
          .spread = 70,
          .gravity = {0, -4},
          .drag = 0.8f,
          .spin = {-540, 540},
          .colors = {{0.95f, 0.3f, 0.35f, 1}, {0.3f, 0.7f, 0.95f, 1}, {1, 0.85f, 0.2f, 1}, {0.4f, 0.85f, 0.4f, 1},
                     {0.8f, 0.45f, 0.9f, 1}},
          .endAlpha = 0.3f,
          .loop = false,
          .duration = 0.2f};
}

ParticleSettings smoke() {
  return {.emissionRate = 0,
          .burstCount = 10,
          .lifetime = {0.7f, 1.1f},
          .startSize = {0.25f, 0.4f},
          .endSizeFactor = 2,
          .startSpeed = {0.3f, 0.8f},
          .spread = 360,
          .gravity = {0, 0.2f},
          .drag = 1,
          .colors = {{0.6f, 0.6f, 0.6f, 0.7f}},
          .loop = false,
          .duration = 0.3f};
}

}  // namespace

ParticleSettings presetOf(ParticleKind kind) {
  switch (kind) {
    case ParticleKind::Fire: return fire();
    case ParticleKind::Steam: return steam();
    case ParticleKind::Crumbs: return crumbs();
    case ParticleKind::Confetti: return confetti();
    case ParticleKind::Smoke: return smoke();
    // Sparkles shares the final return, which also serves a value outside the enum.
    case ParticleKind::Sparkles: break;
  }
  return sparkles();
}

}  // namespace eng
