#pragma once
// Particle effects. Each system simulates its own particles with its own fixed-seed generator,
// so a run repeats exactly; the renderer only reads particles().
//
// World systems emit at the object's world position and their particles then move on their
// own (world units). UI systems (uiSpace) keep their particles in the object's UI space
// (canvas units, y up, origin at the pivot), so they move and scale with their panel; the
// renderer maps them with the object's RectTransform::screenTransform().
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/particle_presets.h"

namespace eng {

struct Particle {
  Vec2 position;
  Vec2 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 0.1f;
  float size = 0.1f;
  Color birthColor;
  Color color;  // birthColor with the alpha fading over the life
  float rotation = 0;  // degrees
  float spin = 0;      // degrees per second
};

// The tunables are the preset of its kind at construction; change them freely after.
class ParticleSystem : public Component, public ParticleSettings {
 public:
  static constexpr ComponentList kListedAs = ComponentList::Particles;
  using Listed = ParticleSystem;
  // Canvas units per world unit for the presets of UI systems.
  static constexpr float kUiUnitsPerWorldUnit = 100;

  explicit ParticleSystem(ParticleKind kind = ParticleKind::Sparkles, bool uiSpace = false);

  ParticleKind kind;
  bool uiSpace;

  // Starts emitting from the beginning (and bursts), also when already playing; live
  // particles carry on.
  void Play();
  // Stops emitting; live particles fade out unless `clear`.
  void Stop(bool clear = false);
  bool isPlaying() const { return emitting_; }      // emitting
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  bool moving() const override { return isAlive(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The generator starts from `seed`; the default is the same for every system.
  void setSeed(std::uint32_t seed) { random_.seed(seed); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // One step of `seconds`; Update calls it with the frame's game or real time.
  void simulate(float seconds);

 private:
  void applyPreset();
  void emit(int count);
  float uniform(float min, float max);
  Vec2 emitterPosition() const;

  bool emitting_ = false;
  float elapsed_ = 0;
  float emitDebt_ = 0;
  std::mt19937 random_;
  std::vector<Particle> particles_;
};

}  // namespace eng
