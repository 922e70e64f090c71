/*
 * Throws a burst of notes from a starting object to a target rectangle and pulses an icon as they
 * land. A burst converts its start to a point in the spawner's own rectangle, then a coroutine
 * creates the notes one by one, each a little away from the last. Every note flies on its own
 * tweens, and the end of its move triggers the sound, the pulse and its removal. All positions are
 * canvas points measured from the bottom-left corner, so start, scatter and target can be compared
 * directly.
 */
#include "serving/cash_spawner.h"

#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node_tweens.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "toolkit/pre_action.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"

namespace {

constexpr int kBurstSound = 3;
constexpr int kArrivalSound = 4;
constexpr float kShakeSeconds = 0.7f;
constexpr float kShakeIntensity = 0.05f;
constexpr eng::Vec3 kLandedScale{0.7f, 0.7f, 0.7f};
constexpr eng::Vec3 kPulse{0.05f, 0.05f, 0.05f};
constexpr float kPulseSeconds = 0.15f;
constexpr int kPulseVibrato = 10;
constexpr float kPulseElasticity = 1;
// The icon always settles to this fixed scale, so it must match the scale the icon has in the
// scene.
constexpr eng::Vec3 kIconRestScale{0.25f, 0.25f, 0.25f};
constexpr float kSettleSeconds = 0.1f;

eng::RectTransform* rectOf(const eng::GameObject& object) { return object.GetComponent<eng::RectTransform>(); }

// Where a child anchored at the spawner's bottom-left corner sits.
void placeAt(eng::GameObject& child, eng::Vec2 point) {
  // Both anchors go to the corner before the position is set, because an anchored position is
  // measured from the anchors.
  if (auto* rect = rectOf(child)) {
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->setAnchoredPosition(point);
  }
}

eng::Tween& moveAnchored(eng::RectTransform& rect, eng::Vec2 end, float duration) {
  eng::RectTransform* target = &rect;  // the manager calls these only while the rect lives
  return eng::Engine::current().tweens().To<eng::Vec2>(
      eng::TweenTarget::of(rect), [target] { return target->anchoredPosition(); },
      [target](eng::Vec2 p) { target->setAnchoredPosition(p); }, end, duration);
}

}  // namespace

// Unlike the overload with an argument, this one plays no sound or haptic of its own.
void CashSpawner::SpawnCashEFFect() {
  if (auto* start = StartingPoint.get())
    startBurst(*start);
  else
    eng::log::error("CashSpawner: no starting point for the burst");
}

void CashSpawner::SpawnCashEFFect(eng::GameObject& CustumStartingPoint) {
  Larkspur::PreSounds::Play(kBurstSound);
  Larkspur::PreVibration::VibrationType(1, false);
  startBurst(CustumStartingPoint);
}

void CashSpawner::Update() {
  if (eng::Engine::current().input().GetKeyDown(eng::Key::Y)) SpawnCashEFFect();
}

std::optional<eng::Vec2> CashSpawner::CanvasPointOf(const eng::GameObject& object) const {
  auto* space = rectOf(gameObject());
  if (!space) return std::nullopt;
  // A rectangle's local origin is its pivot, so transforming the zero vector gives the pivot's
  // screen point.
  if (auto* rect = rectOf(object)) return space->screenToLocal(rect->screenTransform().apply({}).xy());
  auto* camera = eng::Camera::main();
  if (!camera) return std::nullopt;
  return space->screenToLocal(camera->WorldToScreenPoint(object.position()));
}

// The checks come before the shake and the smoke, so a burst that cannot be placed shows none of
// its effects.
void CashSpawner::startBurst(const eng::GameObject& start) {
  auto* space = rectOf(gameObject());
  auto* canvas = space ? space->canvas() : nullptr;
  auto* camera = eng::Camera::main();
  const auto pos = CanvasPointOf(start);
  if (!canvas || !camera || !pos) {
    eng::log::error("CashSpawner: needs a main camera and a rectangle on a canvas to place the notes");
    return;
  }
  // The scatter step is set in world units; the walk runs in canvas units.
  const float canvasUnitsPerWorldUnit = camera->pixelsPerUnit() / canvas->scaleFactor();
  Larkspur::PreAction::ShakeCameraPostion(kShakeSeconds, kShakeIntensity, false);
  if (auto* smoke = SmokeBlast.get()) {
    placeAt(smoke->gameObject(), *pos);
    smoke->Play();
  }
  // The step is converted once for the whole burst. For example, 100 pixels per unit on a canvas
  // scaled by 2 make 50 canvas units per world unit, so a step of 3 becomes 150.
  StartCoroutine(burst(eng::Ref<CashSpawner>(this), *pos, RanodomNas * canvasUnitsPerWorldUnit));
}

eng::Sequence CashSpawner::burst(eng::Ref<CashSpawner> self, eng::Vec2 pos, float step) {
  for (int note = 0; note < self->TotalSpawnCash; ++note) {
    // Each note scatters from the previous one: a random walk away from the start.
    const float x = eng::random::range(pos.x - step, pos.x + step);
    const float y = eng::random::range(pos.y - step, pos.y + step);
    // Keeping the new point is what makes the notes wander: each may lie up to one step from the
    // previous note on either axis, not from the start.
    pos = {x, y};
    self->spawnNote(pos);
    // With the defaults of 10 notes and 0.1 s, the last note appears about 0.9 s after the first.
    co_await eng::WaitReal(self->SpawningTime);
  }
}

void CashSpawner::spawnNote(eng::Vec2 at) {
  auto* target = TargetPos.get();
  if (!CashTemplate || !target) {
    eng::log::error("CashSpawner: a note needs a template and a target");
    return;
  }
  auto note = CashTemplate(gameObject());
  if (!note) return;
  note->setLocalScale({1, 1, 1});
  placeAt(*note, at);
  // Worked out for each note, so later notes aim at where the target is by then. A note already
  // flying keeps its end point.
  const auto end = CanvasPointOf(target->gameObject());
  auto* noteRect = rectOf(*note);
  if (!end || !noteRect) {
    eng::log::error("CashSpawner: the note or its target is not a UI element");
    return;
  }
  // Only the move reports the arrival; the turn and the shrink below run beside it for the same
  // duration. The callback holds Refs, so it does nothing if the spawner or the note has gone.
  moveAnchored(*noteRect, *end, MovingSpeed)
      .SetEase(eng::Ease::Linear)
      .OnComplete([self = eng::Ref<CashSpawner>(this), flown = eng::Ref<eng::GameObject>(note.get())] {
        auto* spawner = self.get();
        auto* arrived = flown.get();
        if (spawner && arrived) spawner->arrive(*arrived);
      });
  eng::DOLocalRotate(*note, {0, 0, 0}, MovingSpeed).SetEase(eng::Ease::Linear);
  eng::DOScale(*note, kLandedScale, MovingSpeed).SetEase(eng::Ease::Linear);
}

void CashSpawner::arrive(eng::GameObject& note) {
  Larkspur::PreSounds::Play(kArrivalSound);
  Larkspur::PreVibration::VibrationType(1, false);
  if (auto* icon = CashImag.get()) {
    auto& object = icon->gameObject();
    // Notes can land 0.1 s apart while a pulse and its settling take 0.25 s, so pulses overlap.
    // The running tweens on the object and on its rectangle are stopped first, or they would fight
    // the new pulse over the scale.
    eng::DOKill(object);
    eng::Engine::current().tweens().Kill(icon);
    eng::DOPunchScale(object, kPulse, kPulseSeconds, kPulseVibrato, kPulseElasticity)
        .OnComplete([settling = eng::Ref<eng::GameObject>(&object)] {
          // A pulse that began on a half-swollen icon would end at that size; this brings it back
          // to the rest scale.
          if (auto* pulsed = settling.get()) eng::DOScale(*pulsed, kIconRestScale, kSettleSeconds);
        });
  }
  eng::Destroy(&note);
}
