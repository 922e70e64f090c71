#pragma once
// The bank notes that burst from where cash was earned and fly into the counter's cash icon.
// Purely visual: the caller credits the cash itself.
#include <functional>
#include <memory>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "toolkit/singleton.h"

namespace eng {
class ParticleSystem;
class RectTransform;
}  // namespace eng

// Sits on a UI rectangle that covers its canvas with its pivot at the bottom-left corner, so
// its children's anchored positions (anchored at that corner) are canvas points. The notes fly
// in that space, drawn over the scene's world and, on a canvas of its own, over its popups.
class CashSpawner : public Larkspur::Singleton<CashSpawner> {
 public:
  // Makes one note as a child of `parent` (a UI element with the template's own rotation).
  using Template = std::function<std::shared_ptr<eng::GameObject>(eng::GameObject& parent)>;

  Template CashTemplate;
  eng::Ref<eng::RectTransform> TargetPos;  // where the notes fly to
  eng::Ref<eng::RectTransform> CashImag;   // the icon that pulses at every arrival
  float MovingSpeed = 1;                   // flight time of one note, seconds
  float SpawningTime = 0.1f;               // real seconds between two notes
  int TotalSpawnCash = 10;                 // notes per burst
  eng::Ref<eng::GameObject> StartingPoint;
  float RanodomNas = 3;  // scatter step, world units
  eng::Ref<eng::ParticleSystem> SmokeBlast;

  // A burst from StartingPoint.
  void SpawnCashEFFect();
  // A burst from `CustumStartingPoint`, with its own sound and haptic.
  void SpawnCashEFFect(eng::GameObject& CustumStartingPoint);

  void Update() override;

  // The canvas point of this spawner's space that shows `object`: a UI element's pivot or a
  // world object seen through the main camera. Empty without a camera for a world object.
  std::optional<eng::Vec2> CanvasPointOf(const eng::GameObject& object) const;

 private:
  void startBurst(const eng::GameObject& start);
  static eng::Sequence burst(eng::Ref<CashSpawner> self, eng::Vec2 pos, float step);
  void spawnNote(eng::Vec2 at);
  void arrive(eng::GameObject& note);
};
