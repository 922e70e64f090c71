#include "scenes/daily_setup.h"

#include <array>
#include <string>

#include "daily/daily_reward_controller.h"
#include "daily/reward_state.h"
#include "daily/time_system.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "scenes/cash_spawner_setup.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_controller_setup.h"
#include "ui/ui_controller.h"
#include "ui/ui_rotator.h"
#include "ui/ui_scale.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

// Scene settings of the timer.
constexpr int kPeriodHours = 24;
constexpr int kRewards = 10;
constexpr const char* kRewardLock = "Next present soon";
constexpr const char* kRewardUnlock = "A present is waiting";

// Each day's present as a child sees it. The clothes (days 6 to 9) are the cook wearing them.
struct Present {
  const char* art;
  const char* wornOver = nullptr;  // drawn on the keeper when set
};
constexpr std::array<Present, 10> kPresents{{{"cash_pile"},
                                             {"food_4"},
                                             {"food_7"},
                                             {"cash_pile"},
                                             {"cash_pile"},
                                             {"keeper_dress_3", "keeper"},
                                             {"keeper_hair_3", "keeper"},
                                             {"keeper_hat_3", "keeper"},
                                             {"table_3"},
                                             {"gift_box"}}};

// The popup's big panel (900 x 1100): two rows of five day cards, the countdown below them.
constexpr Vec2 kCard{158, 206};
constexpr float kCardGap = 8;
constexpr float kFirstRowY = 240;
constexpr float kRowStep = kCard.y + 20;
constexpr UIPlace kPicturePlace{{0.5f, 0.5f}, {0, -20}, {124, 124}};
constexpr UIPlace kNumberPlace{{0.5f, 1}, {0, -4}, {120, 50}};
constexpr UIPlace kLockPlace{{1, 0}, {-6, 8}, {60, 60}};
constexpr UIPlace kTickPlace{{0.5f, 0.5f}, {24, -44}, {96, 96}};
constexpr UIPlace kGlowPlace{{0.5f, 0.5f}, {0, -20}, {156, 156}};
constexpr eng::Color kNotYet{1, 1, 1, 0.45f};
constexpr eng::Color kDone{1, 1, 1, 0.6f};
// The attention glow turns behind the calendar button, also while a popup stops game time.
constexpr Vec2 kEffectSize{290, 290};
constexpr float kGlowDegreesPerSecond = 25;

GameObject* findObject(const char* name) { return eng::Engine::current().Find(name); }

void noTouches(eng::Image& image) { image.raycastTarget = false; }

void makePicture(GameObject& look, const Present& present, eng::Color tint) {
  if (present.wornOver) {
    auto& keeper = makeImage(look, "Keeper", present.wornOver, kPicturePlace);
    keeper.preserveAspect = true;
    keeper.color = tint;
    noTouches(keeper);
  }
  auto& picture = makeImage(look, "Picture", present.art, kPicturePlace);
  picture.preserveAspect = true;
  picture.color = tint;
  noTouches(picture);
}

GameObject& makeLook(GameObject& card, const char* name) {
  return makeUIGroup(card, name, {{0.5f, 0.5f}, {}, kCard});
}

void turnForever(GameObject& object) {
  auto& turn = object.AddComponent<UI_Rotator>();
  turn.RotationAngle = {0, 0, 360};
  turn.Speed = kGlowDegreesPerSecond;
  turn.UnscaleTime = true;
}

// One day card: the button with its number, and its three looks (not yet: the present faded
// with a lock; claimable: the present in full on a turning glow; collected: faded, with a tick).
Reward_State& makeDay(GameObject& panel, int day) {
  const int column = (day - 1) % 5;
  const int row = (day - 1) / 5;
  const Vec2 at{(column - 2) * (kCard.x + kCardGap), kFirstRowY - row * kRowStep};
  auto& button = makeButton(panel, "Day" + std::to_string(day), "day_card", "", "", {{0.5f, 0.5f}, at, kCard});
  auto& card = button.gameObject();
  const Present& present = kPresents[static_cast<std::size_t>(day - 1)];

  auto& notYet = makeLook(card, "InActive");
  makePicture(notYet, present, kNotYet);
  noTouches(makeImage(notYet, "Lock", "icon_lock", kLockPlace));

  auto& claimable = makeLook(card, "Active");
  auto& glow = makeImage(claimable, "Glow", "day_glow", kGlowPlace);
  noTouches(glow);
  turnForever(glow.gameObject());
  makePicture(claimable, present, kWhite);
  claimable.findChild("Picture")->AddComponent<UI_Scale>().NewScaleVector = {1.12f, 1.12f, 1};

  auto& collected = makeLook(card, "Collected");
  makePicture(collected, present, kDone);
  noTouches(makeImage(collected, "Tick", "icon_tick", kTickPlace));

  // The number goes over every look.
  makeLabel(card, "Number", std::to_string(day), 42, kNumberPlace, kWhite);

  auto& state = card.AddComponent<Reward_State>();
  state.InActive = eng::Ref<GameObject>(&notYet);
  state.Active = eng::Ref<GameObject>(&claimable);
  state.Collected = eng::Ref<GameObject>(&collected);
  state.InActive_state();
  return state;
}

// The glow behind the calendar button, under it in the same bar.
eng::Ref<GameObject> makeAttentionEffect(GameObject& openButton) {
  auto* bar = openButton.parent();
  auto* place = openButton.GetComponent<eng::RectTransform>();
  if (!bar || !place) return {};
  auto& glow = makeImage(*bar, "Effect_btn", "day_glow", {place->anchorMin, place->anchoredPosition(), kEffectSize});
  noTouches(glow);
  turnForever(glow.gameObject());
  glow.gameObject().setSiblingIndex(openButton.siblingIndex());
  glow.gameObject().SetActive(false);
  return eng::Ref<GameObject>(&glow.gameObject());
}

void makeCountdown(GameObject& panel, Time_System& timer) {
  noTouches(makeImage(panel, "Timer", "timer", {{0.5f, 0.5f}, {-230, -200}, {130, 140}}));
  timer.text_Time = eng::Ref<eng::Label>(&makeLabel(panel, "text_Time", "Claim", 100, {{0.5f, 0.5f}, {70, -200}, {440, 140}}));
  timer.text_String =
      eng::Ref<eng::Label>(&makeLabel(panel, "text_String", kRewardLock, 58, {{0.5f, 0.5f}, {0, -355}, {780, 100}}));
}

}  // namespace

void setupDailyReward() {
  auto* controller = eng::Engine::current().FindObjectOfType<UIController>();
  auto* place = controller ? controller->Daily_PopUp.get() : nullptr;
  if (!place) {
    eng::log::error("daily reward setup: no \"Daily_PopUp\" place in the scene; the calendar is left out");
    return;
  }
  auto& calendar = GameObject::Create("Daily_Reward_Controller")->AddComponent<Daily_Reward_Controller>();
  auto& timer = GameObject::Create("Time_System")->AddComponent<Time_System>();
  timer.hours = kPeriodHours;
  timer.minutes = 0;
  timer.seconds = 0;
  timer.Total_No_Of_Reward = kRewards;
  timer.Reward_lock = kRewardLock;
  timer.Reward_unlock = kRewardUnlock;

  auto shell = makePopupShell(*place, "popup", "Daily Presents", false, "close");
  timer.popup = shell.animator;
  timer.close = eng::Ref<eng::Button>(shell.closeButton);
  for (int day = 1; day <= Daily_Reward_Controller::kDays; ++day)
    calendar.RewardListButtons.emplace_back(&makeDay(shell.panel, day));
  makeCountdown(shell.panel, timer);

  if (auto* open = findObject("open")) {
    timer.open = eng::Ref<eng::Button>(open->GetComponent<eng::Button>());
    timer.Effect_btn = makeAttentionEffect(*open);
  } else {
    eng::log::error("daily reward setup: no calendar button \"open\" in the scene");
  }

  // The cash counter stays over the popup, so a child sees a cash present arrive.
  if (auto* cashBar = controller->CashBar_Ui.get(); cashBar && cashBar->gameObject().parent() == place->parent())
    cashBar->gameObject().setSiblingIndex(place->siblingIndex());
  if (auto* icon = findObject("CashIcon")) addCashSpawner(*icon, nullptr);
}

}  // namespace scenes
