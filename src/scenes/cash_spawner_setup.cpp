#include "scenes/cash_spawner_setup.h"

#include <string>

#include "engine/log.h"
#include "engine/particles.h"
#include "engine/ui.h"
#include "scenes/scene_kit.h"
#include "serving/cash_spawner.h"

namespace scenes {

namespace {

constexpr int kSpawnerSortingOrder = 100;  // over every popup canvas
constexpr eng::Vec2 kNoteSize{150, 80};    // the bank-note art is 300 × 160
constexpr float kNoteTilt = 25;            // degrees; the flight turns the note straight
constexpr float kIconRestScale = 0.25f;    // the pulse settles the icon at this scale

constexpr int kTutorialNotes = 12;
constexpr float kTutorialGap = 0.08f;
constexpr float kTutorialScatter = 0.6f;  // world units: the walk stays on screen
constexpr float kTutorialFlight = 0.8f;

std::shared_ptr<eng::GameObject> makeBankNote(eng::GameObject& parent) {
  auto& note = makeImage(parent, {.name = "CashNote", .art = "banknote", .place = {.size = kNoteSize},
                                  .preserveAspect = false, .touchable = false}).gameObject();
  note.setLocalEulerAngles({0, 0, kNoteTilt});
  return note.shared_from_this();
}

// The icon keeps its place and size on screen but rests at a quarter scale about its centre,
// the pose the arrival pulse returns it to.
void restAtQuarterScale(eng::RectTransform& icon) {
  auto& object = icon.gameObject();
  const eng::Vec2 size = icon.rectSize();
  const eng::Vec3 scale = object.localScale();
  const eng::Vec2 shift{(0.5f - icon.pivot.x) * size.x * scale.x, (0.5f - icon.pivot.y) * size.y * scale.y};
  icon.setAnchoredPosition(icon.anchoredPosition() + shift);
  icon.pivot = {0.5f, 0.5f};
  const float grow = scale.x / kIconRestScale;
  icon.setSizeDelta(icon.sizeDelta() + eng::Vec2{size.x * (grow - 1), size.y * (grow - 1)});
  object.setLocalScale({kIconRestScale, kIconRestScale, kIconRestScale});
}

}  // namespace

CashSpawner& addCashSpawner(eng::GameObject& cashIcon, eng::GameObject* startingPoint) {
  // The canvas's own space has its origin at the bottom-left corner: the spawner's space.
  auto holder = eng::CreateUIObject("CashSpawner", nullptr);
  holder->AddComponent<eng::Canvas>().sortingOrder = kSpawnerSortingOrder;
  auto& spawner = holder->AddComponent<CashSpawner>();
  spawner.CashTemplate = makeBankNote;
  spawner.StartingPoint = eng::Ref<eng::GameObject>(startingPoint);

  if (auto* icon = cashIcon.GetComponent<eng::RectTransform>()) {
    restAtQuarterScale(*icon);
    spawner.TargetPos = eng::Ref<eng::RectTransform>(icon);
    spawner.CashImag = eng::Ref<eng::RectTransform>(icon);
  } else {
    eng::log::error("cash spawner set-up: '" + cashIcon.name + "' is not a UI element");
  }

  auto smoke = eng::CreateUIObject("SmokeBlast", holder.get());
  spawner.SmokeBlast = eng::Ref<eng::ParticleSystem>(&smoke->AddComponent<eng::ParticleSystem>(eng::ParticleKind::Smoke, true));
  return spawner;
}

CashSpawner& setupStartingTutorialCashSpawner(eng::GameObject& cashIcon, eng::GameObject& start) {
  auto& spawner = addCashSpawner(cashIcon, &start);
  spawner.TotalSpawnCash = kTutorialNotes;
  spawner.SpawningTime = kTutorialGap;
  spawner.RanodomNas = kTutorialScatter;
  spawner.MovingSpeed = kTutorialFlight;
  return spawner;
}

}  // namespace scenes
