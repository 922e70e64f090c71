/*
 * Creates, stores and shows the current order: the customer's gender, VIP status and price. The
 * NewOrder preference steers it: when absent, Start makes the first order; when "true", it makes a
 * replacement; otherwise it shows the stored order again. AllowNeworder raises that flag and
 * SetNewOrder uses it up, so one permission gives one order. Gender, VIP status and price are
 * chosen in that sequence, because the price range depends on the VIP status.
 */
#include "kitchen/order_manager.h"

#include <string>

#include "analytics/analytics_events.h"
#include "engine/random.h"
#include "kitchen/order_requirement_setter.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "toolkit/singleton.h"
#include "ui/tutorial_handle.h"
#include "ui/ui_controller.h"

namespace {

constexpr const char* kTrue = "true";
constexpr const char* kFalse = "false";
constexpr const char* kMale = "male";
constexpr const char* kFemale = "female";

void setShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (auto* o = object.get()) o->SetActive(shown);
}

}  // namespace

void OrderManager::Awake() {
  // The name must match the one SkipOrder passes to Invoke, as the delayed call is found by this
  // string.
  RegisterOperation("delaychange", [this] { delaychange(); });
}

void OrderManager::Start() {
  using namespace pref_keys;
  if (!PlayerPrefs::HasKey(orderincrement)) PlayerPrefs::SetInt(orderincrement, 0);
  if (!PlayerPrefs::HasKey(CurrentOrderPrice)) PlayerPrefs::SetInt(CurrentOrderPrice, 0);
  if (!PlayerPrefs::HasKey(gender)) PlayerPrefs::SetString(gender, kMale);

  if (!PlayerPrefs::HasKey(NewOrder)) {
    // The very first visit of the main menu makes the first order.
    PlayerPrefs::SetString(NewOrder, kFalse);
    // The three choices are called directly because NewOrder has just become "false", and
    // SetNewOrder would return without doing anything.
    ChoiceGender();
    DecideCutmerVip();
    ChoicePrice();
    return;
  }
  if (PlayerPrefs::GetString(NewOrder) == kTrue) {
    SetNewOrder();
    showPresentation();
    PlayerPrefs::SetString(NewOrder, kFalse);
    return;
  }
  // The order is carried over from before; only its VIP presentation is not remembered.
  Larkspur::Singleton<ReqirmentSetter>::Instance()->LoadRequirement();
  showPrice(PlayerPrefs::GetInt(CurrentOrderPrice));
  showGender(PlayerPrefs::GetString(gender) == kMale);
  showPresentation();
}

void OrderManager::SetNewOrder() {
  // Without a prior AllowNeworder the call leaves the current order untouched.
  if (PlayerPrefs::GetString(pref_keys::NewOrder) != kTrue) return;
  ChoiceGender();
  DecideCutmerVip();
  ChoicePrice();
  PlayerPrefs::SetString(pref_keys::NewOrder, kFalse);
}

void OrderManager::AllowNeworder() { PlayerPrefs::SetString(pref_keys::NewOrder, kTrue); }

void OrderManager::ChoiceGender() {
  const bool isMale = eng::random::range(1, 3) == 1;
  showGender(isMale);
  PlayerPrefs::SetString(pref_keys::gender, isMale ? kMale : kFemale);
}

// Makes each third order a VIP one: a stored count of 0 becomes 1, 1 becomes 2, and 2 gives a VIP
// customer and goes back to 0.
void OrderManager::DecideCutmerVip() {
  const int sinceVip = PlayerPrefs::GetInt(pref_keys::orderincrement);
  IsCumtumerVip = sinceVip > 1;
  PlayerPrefs::SetInt(pref_keys::orderincrement, IsCumtumerVip ? 0 : sinceVip + 1);
  showPresentation();
}

void OrderManager::ChoicePrice() {
  // Reads the flag set by DecideCutmerVip, which therefore has to run first. The result is stored
  // so that Start can show the same price on a later visit.
  Prices = IsCumtumerVip ? eng::random::range(500, 800) : eng::random::range(100, 300);
  showPrice(Prices);
  PlayerPrefs::SetInt(pref_keys::CurrentOrderPrice, Prices);
}

void OrderManager::SkipOrder() {
  Larkspur::PreSounds::Play(0);
  Larkspur::PreVibration::VibrationType(1, false);
  if (auto* ui = UIController::instace.get()) ui->Close_Order();
  // The old order stays stored and on its labels for this half second, and is replaced only when
  // delaychange runs.
  Invoke("delaychange", 0.5f);
}

void OrderManager::delaychange() {
  AllowNeworder();
  SetNewOrder();
}

// Opens the ingredients popup over the current scene and loads no other. The requirement is set
// before any popup opens, and also when there is no UI controller.
void OrderManager::SwitchScene() {
  auto* ui = UIController::instace.get();
  if (ui) ui->IsMainMenu = false;
  Larkspur::PreSounds::Play(12);
  auto* analytics = Larkspur::Singleton<AnalyticsEvents>::Instance();
  analytics->PlayBtnPress();
  Larkspur::Singleton<TutorialHandle>::Instance()->HitTutorial(6, true, 7, false);
  analytics->LevelStarted("Ingredients");
  Larkspur::Singleton<ReqirmentSetter>::Instance()->SetRequirment();
  if (!ui) return;
  ui->Open_IngredentPopup();
  // While the pointer tutorial runs, its end opens the requirement instead.
  if (PlayerPrefs::GetInt(pref_keys::tutorialsetup) == 0) ui->Open_Requrement();
}

void OrderManager::reward() {
  Larkspur::PreSounds::Play(2);
  Larkspur::PreVibration::VibrationType(2, false);
  SwitchScene();
  CloseWatchPopup();
}

void OrderManager::showGender(bool isMale) {
  setShown(male, isMale);
  setShown(female, !isMale);
}

void OrderManager::showPresentation() {
  setShown(vipCustumer, IsCumtumerVip);
  setShown(nonVipCustumer, !IsCumtumerVip);
}

void OrderManager::showPrice(int price) {
  if (auto* label = txPrice.get()) label->text = "$" + std::to_string(price);
}
