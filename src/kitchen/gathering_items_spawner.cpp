/*
 * Fills and empties the tray, kind by kind. A shelf tap creates a piece on the canvas, reserves a
 * spot, starts a two-stage flight and raises the counts, so a flying piece is already counted
 * while onTray is still false for it. Within a kind, foods and indexoccupired grow and shrink
 * together at the back, which is how a removal finds the spot to free. The tick stores the counts
 * and the found flag before it starts loading the washing scene.
 */
#include "kitchen/gathering_items_spawner.h"

#include <algorithm>
#include <string>

#include "analytics/analytics_events.h"
#include "engine/finished.h"
#include "engine/log.h"
#include "engine/node_tweens.h"
#include "engine/property_tweens.h"
#include "kitchen/gathering_ui_motion.h"
#include "kitchen/order_requirement_setter.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/pre_action.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/refused_tap.h"
#include "toolkit/singleton.h"
#include "ui/tutorial_handle.h"
#include "ui/ui_controller.h"

namespace {

// Compared with the count before a piece is added: at 10 pieces the eleventh still goes in, at 11
// the tap is refused.
constexpr int kLastSpotIndexThatFits = ItemsSpawner::kTraySpots - 1;

bool isRequired(int food) {
  const auto& required = Larkspur::Singleton<ReqirmentSetter>::Instance()->choiceIndex;
  return std::find(required.begin(), required.end(), food) != required.end();
}

}  // namespace

void ItemsSpawner::Awake() {
  // One record per food kind, so every kind has a count even when none was gathered.
  if (foodHold.size() < footTemplate.size()) foodHold.resize(footTemplate.size());
}

void ItemsSpawner::Start() { PlayerPrefs::SetInt(pref_keys::ItemFound, 0); }

void ItemsSpawner::Update() {
  // The tick needs at least three pieces and goes away again when a removal brings the count down
  // to two.
  if (auto* tick = tickBtn.get()) {
    const bool shown = CountTotal > 2;
    if (tick->activeSelf() != shown) tick->SetActive(shown);
  }
}

// The shortest of the three lists sets the limit: with 8 templates, 7 shelf buttons and 8 records,
// only indices 0 to 6 pass, and each of them is valid in all three.
int ItemsSpawner::foodKinds() const {
  return static_cast<int>(std::min({footTemplate.size(), startingPos.size(), foodHold.size()}));
}

bool ItemsSpawner::onTray(const eng::GameObject& piece) const {
  return foodHolder.get() && piece.parent() == foodHolder.get();
}

// Counts landed pieces only, so it can be lower than foods.size() while pieces fly; an unknown
// kind gives 0.
int ItemsSpawner::piecesOnTray(int k) const {
  if (k < 0 || k >= static_cast<int>(foodHold.size())) return 0;
  const auto& pieces = foodHold[k].foods;
  return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [this](const eng::Ref<eng::GameObject>& piece) {
    return piece.get() && onTray(*piece);
  }));
}

bool ItemsSpawner::isFoodKind(int k) const {
  if (k >= 0 && k < foodKinds()) return true;
  eng::log::error("no food kind " + std::to_string(k) + " on this shelf");
  return false;
}

void ItemsSpawner::GenerateFood(int foodNumber) {
  const int k = foodNumber - 1;
  if (CountTotal > kLastSpotIndexThatFits) {
    eng::log::info("Full");
    // The shelf button answers, so a child sees the tap was heard.
    if (isFoodKind(k))
      if (auto* shelfButton = startingPos[k].get()) Larkspur::RefusedTap::Answer(shelfButton->gameObject());
    return;
  }
  if (!isFoodKind(k)) return;
  auto* holder = canvas.get();
  auto* shelfButton = startingPos[k].get();
  if (!holder || !shelfButton || !footTemplate[k]) {
    eng::log::error("the shelf of food " + std::to_string(k) + " is not set up");
    return;
  }
  Larkspur::PreSounds::Play(31);
  Larkspur::Singleton<TutorialHandle>::Instance()->HitTutorial(7, true, 8, false);

  auto piece = footTemplate[k](*holder);
  auto* rect = piece ? piece->GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) {
    eng::log::error("the piece template of food " + std::to_string(k) + " makes no UI object");
    return;
  }
  piece->setLocalEulerAngles({0, 0, 0});
  piece->setLocalScale({kPieceScale, kPieceScale, kPieceScale});
  gathering::PlaceAtCanvasPoint(*rect, gathering::CanvasPointOf(*shelfButton));
  // moveFood records the spot and the code below records the piece; both must happen for each tap,
  // or the two lists of this kind no longer match.
  moveFood(*piece, k);

  auto& kind = foodHold[k];
  kind.foods.emplace_back(piece);
  showCount(k);
  kind.totalfood += 1;
  CountTotal += 1;
}

void ItemsSpawner::moveFood(eng::GameObject& piece, int i) {
  const int spot = GetaPoint();
  foodHold[i].indexoccupired.push_back(spot);
  auto* rect = piece.GetComponent<eng::RectTransform>();
  auto* shelfButton = startingPos[i].get();
  if (!rect || !shelfButton) return;

  const eng::Vec2 aboveShelf = gathering::CanvasPointOf(*shelfButton) + eng::Vec2{0, 1.5f * gathering::kCanvasUnitsPerUnit};
  StartCoroutine(flyToTray(eng::Ref<eng::RectTransform>(rect), aboveShelf,
                           spot < static_cast<int>(target.size()) ? target[spot].point : nullptr));
}

// A piece taken off on the way (its tweens killed) ends the flight there.
eng::Sequence ItemsSpawner::flyToTray(eng::Ref<eng::RectTransform> piece, eng::Vec2 aboveShelf,
                                      eng::Ref<eng::RectTransform> spot) {
  co_await eng::Finished(gathering::JumpTo(*piece, aboveShelf, 1.0f * gathering::kCanvasUnitsPerUnit, 0.5f));
  // The piece may have been destroyed during the hop, so the references are read again after each
  // wait. A spot without a rectangle also ends the flight here.
  auto* inFlight = piece.get();
  auto* onTray = spot.get();
  if (!inFlight || !onTray) co_return;
  co_await eng::Finished(gathering::MoveTo(*inFlight, gathering::CanvasPointOf(*onTray), 0.9f));
  auto* landed = piece.get();
  auto* holder = foodHolder.get();
  if (landed && holder) gathering::ReparentKeepingPlace(*landed, *holder);
}

// Takes the lowest free index and marks it at once, so a second tap during the flight gets a
// different spot while free ones remain. With 0 and 2 taken, the answer is 1.
int ItemsSpawner::GetaPoint() {
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i].isAv) {
      target[i].isAv = false;
      return static_cast<int>(i);
    }
  }
  return 0;
}

void ItemsSpawner::DeleteFood(int foodNumber) {
  const int k = foodNumber - 1;
  if (!isFoodKind(k)) return;
  auto& kind = foodHold[k];
  if (kind.foods.empty()) {
    eng::log::info("empty");
    return;
  }
  Larkspur::Singleton<TutorialHandle>::Instance()->HitTutorial(8, false, 0, true);
  Larkspur::PreSounds::Play(30);
  CountTotal -= 1;
  kind.totalfood -= 1;

  const eng::Ref<eng::GameObject> piece = kind.foods.back();
  if (!kind.indexoccupired.empty()) {
    const int spot = kind.indexoccupired.back();
    // The spot is free at once, so the next piece may head for it while this one is still leaving.
    if (spot >= 0 && spot < static_cast<int>(target.size())) target[spot].isAv = true;
    kind.indexoccupired.pop_back();
  }
  kind.foods.pop_back();
  if (auto* leaving = piece.get()) DoJump(*leaving);
  showCount(k);
}

void ItemsSpawner::DoJump(eng::GameObject& piece) {
  eng::DOKill(piece);  // a piece taken off in mid-flight stops flying to the tray
  if (auto* picture = piece.GetComponent<eng::Image>()) eng::FadeTo(*picture, 0, 0.45f).SetUpdate(true);
  auto* rect = piece.GetComponent<eng::RectTransform>();
  if (!rect) {
    eng::Destroy(&piece);
    return;
  }
  const eng::Vec2 above = gathering::CanvasPointOf(*rect) + eng::Vec2{0, 3.0f * gathering::kCanvasUnitsPerUnit};
  eng::Ref<eng::GameObject> leaving(piece);
  // The end of the 0.35 s jump destroys the piece, without waiting for the 0.45 s fade. The
  // callback checks its reference because the piece may already be gone.
  gathering::JumpTo(*rect, above, 1.0f * gathering::kCanvasUnitsPerUnit, 0.35f).OnComplete([leaving] {
    if (auto* gone = leaving.get()) eng::Destroy(gone);
  });
}

void ItemsSpawner::TickBtn() {
  if (auto* ui = UIController::instace.get())
    if (auto* blocker = ui->UiBlocker.get()) blocker->SetActive(true);
  Larkspur::PreSounds::Play(18);
  std::vector<int> counts;
  counts.reserve(foodHold.size());
  for (const auto& kind : foodHold) counts.push_back(kind.totalfood);
  // One entry per kind, zeros included, so the position in the stored list is the food identifier.
  PlayerPrefs::SetIntList(pref_keys::TotalfoodHold, counts);
  CheckListFound();
  Larkspur::Singleton<AnalyticsEvents>::Instance()->LevelCompleted("Ingredients");
  StartCoroutine(Larkspur::PreAction::LoadSceneWithLoading("3_Wash Scene", 0.6f, ""));
}

// One required kind among the gathered ones is enough. With counts 2, 0, 1 and only food 2
// required, food 0 writes 0, food 1 is skipped, and food 2 writes 1 and returns.
void ItemsSpawner::CheckListFound() {
  if (foodHold.empty()) return;
  for (std::size_t i = 0; i < foodHold.size(); ++i) {
    if (foodHold[i].totalfood <= 0) continue;
    if (isRequired(static_cast<int>(i))) {
      PlayerPrefs::SetInt(pref_keys::ItemFound, 1);
      eng::log::info("Founded");
      return;
    }
    PlayerPrefs::SetInt(pref_keys::ItemFound, 0);
    eng::log::info("Not Founded");
  }
  PlayerPrefs::SetInt(pref_keys::ItemFound, 0);
  eng::log::info("Not Founded");
}

void ItemsSpawner::CheckItemFound(int index) {
  const bool found = isRequired(index);
  PlayerPrefs::SetInt(pref_keys::ItemFound, found ? 1 : 0);
  eng::log::info(found ? "Founded" : "Not Founded");
}

// The label shows the size of foods, not totalfood, so callers change that list first. They must
// also pass a valid k, as it is not checked here.
void ItemsSpawner::showCount(int k) {
  if (auto* label = foodHold[k].txFoods.get()) label->text = std::to_string(foodHold[k].foods.size());
}
