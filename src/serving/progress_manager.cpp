/*
 * Counts served orders towards levels and shows the result on the main menu. Half a second after
 * Start, AddProgress looks for a waiting order in the preferences, stores the new counts and then
 * fills the bar. When the fill ends, fillEnded calms the frame and, on a level-up, passes on to
 * levelUp, which refreshes the locks and starts the popup sequence. The preferences hold the real
 * state; the bar and labels follow them.
 */
#include "serving/progress_manager.h"

#include <limits>
#include <string>

#include "analytics/analytics_events.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node_tweens.h"
#include "engine/particles.h"
#include "engine/popup_animator.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "ui/ui_controller.h"
#include "unlocks/food_table.h"
#include "unlocks/state_lock.h"
#include "unlocks/unlocked_foods_all_foods.h"

namespace {

constexpr float kPopScale = 1.25f;
constexpr float kPopSeconds = 0.3f;
constexpr float kEmptySeconds = 0.5f;
constexpr float kLevelPopupSeconds = 2;
// The stored count passes this on the third order of a level.
constexpr float kLastCountOfLevel = 2;


AnalyticsEvents& analytics() { return *Larkspur::Singleton<AnalyticsEvents>::Instance(); }

eng::Tween& tweenValue(eng::Slider& slider, float value, float duration) {
  eng::Ref<eng::Slider> target(&slider);
  return eng::Engine::current().tweens().To<float>(
      eng::TweenTarget::of(slider), [target] { return target->value(); },
      [target](float v) { target->setValue(v); }, value, duration);
}

// A value already stored is left alone, so progress carries over from one visit to the next.
void createIfMissing(std::string_view key, int value) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

}  // namespace

std::string ProgressManager::levelText(int level) { return "Level " + std::to_string(level); }

int ProgressManager::FoodAnnouncedAt(int level) { return content::foodAnnouncedAt(level).value_or(-1); }

void ProgressManager::Awake() {
  RegisterOperation("AddProgress", [this] { AddProgress(); });
  if (!PlayerPrefs::HasKey(pref_keys::ProgressBar)) PlayerPrefs::SetFloat(pref_keys::ProgressBar, 0);
  createIfMissing(pref_keys::ProgreesLevel, 1);
  createIfMissing(pref_keys::AllowProgressBar, 0);
  createIfMissing(pref_keys::TotalOders, 0);
  if (auto* bar = progressBar.get()) {
    // The range is set before the value, so the stored count, normally 0 to 2, is placed on the
    // bar's own scale.
    bar->minValue = 0;
    bar->maxValue = totalOderProgress;
    bar->SetValueWithoutNotify(PlayerPrefs::GetFloat(pref_keys::ProgressBar));
  }
}

void ProgressManager::Start() { Invoke("AddProgress", 0.5f); }

void ProgressManager::Update() {
  // The labels are reread from the preferences every frame, so a new level shows here as soon as
  // AddProgress has stored it, while the bar is still filling.
  const std::string level = std::to_string(PlayerPrefs::GetInt(pref_keys::ProgreesLevel));
  if (auto* label = txLevel.get()) label->text = level;
  if (auto* label = txOrder.get()) label->text = std::to_string(PlayerPrefs::GetInt(pref_keys::TotalOders));
  if (auto* label = txBarLevel.get()) label->text = levelText(PlayerPrefs::GetInt(pref_keys::ProgreesLevel));
  // The key raises the waiting flag itself, so AddProgress counts an order without a meal.
  if (eng::Engine::current().input().GetKeyDown(eng::Key::B)) {
    PlayerPrefs::SetInt(pref_keys::AllowProgressBar, 1);
    AddProgress();
  }
}

namespace {
// Stored counts are used as they are; the largest one stays where it is instead of overflowing.
int plusOne(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }
}  // namespace

// The order is counted in the store all at once, in this frame, and the bar only shows it
// afterwards: a game closed while the bar fills would otherwise find the order still waiting and
// count it a second time.
void ProgressManager::AddProgress() {
  // Any value but 1 means no order is waiting. The flag is cleared further down, so a repeated
  // call counts nothing twice.
  if (PlayerPrefs::GetInt(pref_keys::AllowProgressBar) != 1) return;
  const int orders = plusOne(PlayerPrefs::GetInt(pref_keys::TotalOders));
  PlayerPrefs::SetInt(pref_keys::TotalOders, orders);
  startingValue = PlayerPrefs::GetFloat(pref_keys::ProgressBar);
  endingValue = startingValue + 1;
  // Stored counts 0 and 1 become 1 and 2 and stay within the level. A stored 2 becomes 3 and
  // passes the limit: 0 is stored for the new level, while endingValue keeps 3 so the bar can
  // still fill to its end.
  const bool levelled = endingValue > kLastCountOfLevel;
  PlayerPrefs::SetFloat(pref_keys::ProgressBar, levelled ? 0 : endingValue);
  PlayerPrefs::SetInt(pref_keys::AllowProgressBar, 0);
  if (levelled) PlayerPrefs::SetInt(pref_keys::ProgreesLevel, plusOne(PlayerPrefs::GetInt(pref_keys::ProgreesLevel)));
  analytics().TotalOrders(std::to_string(orders));

  if (auto* frame = barPopup.get()) eng::DOScale(*frame, kPopScale, kPopSeconds);
  if (auto* sparkles = particleBar.get()) sparkles->Play();

  eng::Ref<ProgressManager> self(this);
  auto* bar = progressBar.get();
  // Without a bar there is no fill to wait for, so the ending runs at once and a level-up is still
  // announced.
  if (!bar) {
    fillEnded(levelled);
    return;
  }
  // `levelled` travels with the callback because the stored count already describes the new level
  // and no longer tells whether this order raised it.
  tweenValue(*bar, endingValue, progressBarSpeed).SetEase(eng::Ease::Linear).OnComplete([self, levelled] {
    if (self) self->fillEnded(levelled);
  });
}

void ProgressManager::fillEnded(bool levelled) {
  if (auto* frame = barPopup.get()) eng::DOScale(*frame, 1, kPopSeconds);
  if (auto* sparkles = particleBar.get()) sparkles->Stop();
  if (levelled) levelUp();
}

// The new level is stored already; here it is shown.
void ProgressManager::levelUp() {
  const int level = PlayerPrefs::GetInt(pref_keys::ProgreesLevel);
  analytics().ProgressLevel(std::to_string(level));

  // Drains the full bar to match the 0 that AddProgress stored.
  if (auto* bar = progressBar.get()) tweenValue(*bar, 0, kEmptySeconds);

  if (const int food = FoodAnnouncedAt(level); food >= 0) Larkspur::Singleton<AllFoods>::Instance()->SetFood(food);
  for (auto& lock : stateLocks)
    if (auto* live = lock.get()) live->UpdateLockState();
  StartCoroutine(levelEffect(eng::Ref<ProgressManager>(this)));
}

eng::Sequence ProgressManager::levelEffect(eng::Ref<ProgressManager> self) {
  // The other screens close before the level popup appears and reopen only when its outro has
  // ended.
  if (auto* controller = UIController::instace.get()) controller->CloseAll();
  if (auto* label = self->txLevelPop.get()) label->text = levelText(PlayerPrefs::GetInt(pref_keys::ProgreesLevel));
  if (auto* popup = self->levelPopup.get()) popup->gameObject().SetActive(true);
  co_await eng::WaitGame(kLevelPopupSeconds);
  // Fetched again, since the popup may have gone during the two-second wait.
  auto* popup = self->levelPopup.get();
  if (!popup) co_return;
  eng::Ref<eng::PopupAnimator> ref(popup);
  // Hiding the popup waits for the end of the outro; switching it off sooner would cut the
  // animation short.
  popup->PlayOutro(0, [ref] {
    if (auto* controller = UIController::instace.get()) controller->OpenAll();
    if (ref) ref->gameObject().SetActive(false);
  });
}
