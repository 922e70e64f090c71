#include "scenes/daily_setup.h"

#include <string>
#include <utility>
#include <vector>

#include "daily/calendar_table.h"
#include "daily/daily_reward_controller.h"
#include "daily/reward_state.h"
#include "daily/time_system.h"
#include "engine/rect_mask.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "scenes/bind_click.h"
#include "scenes/cash_spawner_setup.h"
#include "scenes/main_menu_names.h"
#include "scenes/popup_kit.h"
#include "scenes/ui_controller_setup.h"
#include "scenes/ui_tree.h"
#include "ui/ui_rotator.h"
#include "ui/ui_scale.h"
#include "toolkit/voice.h"

namespace scenes {

namespace {

namespace names = main_menu_names;
using eng::GameObject;
using eng::Vec2;

// Scene settings of the timer.
constexpr int kPeriodHours = 24;
constexpr const char* kRewardLock = "Next present soon";
constexpr const char* kRewardUnlock = "A present is waiting";
constexpr const char* kRewardComplete = "You found every present!";

// Each day's present as a child sees it: a food or an outfit as the shop and the wardrobe show
// it, clothes on the cook.
struct Present {
  const char* art;
  const char* wornOver = nullptr;  // drawn on the keeper when set
};
Present presentOf(int day) {
  if (const auto food = content::foodOfDay(day)) return {content::food(*food).art};
  if (const auto clothes = content::clothesOfDay(day)) {
    const content::Outfit& outfit = *content::nthOutfit(content::OutfitUnlock::Day, *clothes);
    return {outfit.art, outfit.tab == content::kTableTab ? nullptr : "keeper"};
  }
  return {content::calendarDay(day).art};
}

// The popup's big panel (900 x 1100): two rows of five day cards, the countdown below them.
constexpr Vec2 kCard{158, 206};
constexpr UIPlace kDaysPlace{kTop, {0, -180}, {5 * kCard.x + 4 * 8, 2 * kCard.y + 20}};
constexpr eng::GridSpec kDaysGrid{.columns = 5, .cell = kCard, .spacing = {8, 20}};
constexpr UIPlace kLookPlace{kCentre, {}, kCard};
constexpr UIPlace kPicturePlace{kCentre, {0, -20}, {124, 124}};
constexpr UIPlace kNumberPlace{kTop, {0, -4}, {120, 50}};
constexpr UIPlace kLockPlace{kBottomRight, {-6, 8}, {60, 60}};
constexpr UIPlace kTickPlace{kCentre, {24, -44}, {96, 96}};
constexpr UIPlace kGlowPlace{kCentre, {}, {156, 156}};
// The card's body under its number strip, inside the outline: the turning glow's rays are cut
// there, so they never cross the card's edge (they fall short of its rounded corners).
constexpr UIPlace kGlowWindowPlace{kCentre, {0, -20}, {140, 134}};
constexpr eng::Color kNotYet{1, 1, 1, 0.45f};
constexpr eng::Color kDone{1, 1, 1, 0.6f};
// The attention glow turns behind the calendar button, also while a popup stops game time.
constexpr Vec2 kEffectSize{290, 290};
constexpr float kGlowDegreesPerSecond = 25;

// The present's picture (on the keeper for clothes), in `tint`, under `more`.
std::vector<Node> picture(const Present& present, eng::Color tint, std::vector<Node> more) {
  std::vector<Node> nodes;
  if (present.wornOver)
    nodes.push_back(ImageDef{.name = "Keeper", .art = present.wornOver, .place = kPicturePlace, .color = tint,
                             .touchable = false});
  nodes.push_back(ImageDef{.name = "Picture", .art = present.art, .place = kPicturePlace, .color = tint,
                           .touchable = false});
  for (auto& node : more) nodes.push_back(std::move(node));
  return nodes;
}

// One day card and its three looks: not yet (the present faded, with a lock), claimable (the
// present in full on a glow), collected (faded, with a tick). The number goes over every look.
Node dayCard(int day) {
  const Present present = presentOf(day);
  std::vector<Node> glowThenPicture{
      GroupDef{.name = "GlowWindow", .place = kGlowWindowPlace, .children = {
          ImageDef{.name = "Glow", .art = "day_glow", .place = kGlowPlace, .touchable = false}}}};
  for (auto& node : picture(present, kWhite, {})) glowThenPicture.push_back(std::move(node));
  return ButtonDef{
      .name = names::kDayCard + std::to_string(day),
      .face = "day_card",
      .place = {.size = kCard},
      .children = {
          GroupDef{.name = "InActive", .place = kLookPlace,
                   .children = picture(present, kNotYet, {ImageDef{.name = "Lock", .art = "icon_lock",
                                                                   .place = kLockPlace, .touchable = false}})},
          GroupDef{.name = names::kClaimableLook, .place = kLookPlace, .hidden = true, .children = std::move(glowThenPicture)},
          GroupDef{.name = "Collected", .place = kLookPlace, .hidden = true,
                   .children = picture(present, kDone, {ImageDef{.name = "Tick", .art = "icon_tick",
                                                                 .place = kTickPlace, .touchable = false}})},
          LabelDef{.name = "Number", .text = std::to_string(day), .fontSize = 42, .place = kNumberPlace,
                   .color = kWhite}}};
}

void turnForever(GameObject& object) {
  auto& turn = object.AddComponent<UI_Rotator>();
  turn.RotationAngle = {0, 0, 360};
  turn.Speed = kGlowDegreesPerSecond;
  turn.UnscaleTime = true;
}

Reward_State& wireDay(const Subtree& card) {
  card["Active/GlowWindow"].AddComponent<eng::RectMask>();
  turnForever(card["Active/GlowWindow/Glow"]);
  card["Active/Picture"].AddComponent<UI_Scale>().NewScaleVector = {1.12f, 1.12f, 1};
  auto& state = card.root().AddComponent<Reward_State>();
  state.InActive = eng::Ref<GameObject>(&card["InActive"]);
  state.Active = eng::Ref<GameObject>(&card["Active"]);
  state.Collected = eng::Ref<GameObject>(&card["Collected"]);
  state.InActive_state();
  return state;
}

// The glow behind the calendar button, under it in the same bar.
eng::Ref<GameObject> makeAttentionEffect(GameObject& openButton) {
  auto* bar = openButton.parent();
  auto* place = openButton.GetComponent<eng::RectTransform>();
  if (!bar || !place) return {};
  auto& glow = makeImage(*bar, ImageDef{.name = names::kCalendarGlow, .art = "day_glow",
                                        .place = {place->anchorMin, place->anchoredPosition(), kEffectSize},
                                        .touchable = false});
  turnForever(glow.gameObject());
  glow.gameObject().setSiblingIndex(openButton.siblingIndex());
  glow.gameObject().SetActive(false);
  return eng::Ref<GameObject>(&glow.gameObject());
}

// Under the day cards: the timer, the countdown on its claim button (a button face only while
// it says "Claim"), the finished calendar's star in the timer's place, and the status line.
constexpr UIPlace kTimerPlace{kTopLeft, {80, 0}, {130, 140}};
constexpr Vec2 kClaimSize{440, 140};
Node countdown() {
  return GroupDef{.name = "Countdown", .place = {kCentre, {0, -270}, {860, 300}}, .children = {
      ImageDef{.name = "Timer", .art = "timer", .place = kTimerPlace, .touchable = false},
      GroupDef{.name = "Complete", .place = {kTopLeft, {65, 10}, {160, 160}}, .hidden = true, .children = {
          ImageDef{.name = "Star", .art = "star_full", .place = {kCentre, {}, {160, 160}}, .touchable = false},
          ImageDef{.name = "Tick", .art = "icon_tick", .place = {kBottomRight, {10, -10}, {80, 80}}, .touchable = false}}},
      ButtonDef{.name = names::kClaimButton, .face = "button_green", .place = {kTop, {70, 0}, kClaimSize}, .children = {
          LabelDef{.name = "text_Time", .text = "Claim", .fontSize = 90, .place = {kCentre, {}, kClaimSize}}}},
      LabelDef{.name = "text_String", .text = kRewardLock, .place = {kBottom, {0, 15}, {780, 100}}}}};
}

}  // namespace

void setupDailyReward(const MainMenuControls& menu) {
  auto& calendar = GameObject::Create("Daily_Reward_Controller")->AddComponent<Daily_Reward_Controller>();
  auto& timer = GameObject::Create("Time_System")->AddComponent<Time_System>();
  timer.hours = kPeriodHours;
  timer.minutes = 0;
  timer.seconds = 0;
  timer.Total_No_Of_Reward = content::kDayCount;
  timer.Reward_lock = kRewardLock;
  timer.Reward_unlock = kRewardUnlock;
  timer.Reward_complete = kRewardComplete;
  // Each reaches the other through what it is handed here.
  timer.onDayReached = [calendar = eng::Ref<Daily_Reward_Controller>(&calendar)] {
    if (auto* live = calendar.get()) {
      live->Set_Day();
      live->Unlock_Reward(PlayerPrefs::GetInt(pref_keys::Days));
    }
  };
  calendar.onClaimed = [timer = eng::Ref<Time_System>(&timer)](int day, bool closePopup) {
    if (auto* live = timer.get()) live->presentClaimed(day, closePopup);
  };

  const Popup popup = makePopup(menu.daily, PopupDef{
      .name = names::kCalendarPopup, .title = "Daily Presents", .closeName = names::kCloseCalendar, .content = {
          GridDef{.name = "Days", .place = kDaysPlace, .grid = kDaysGrid,
                  .items = repeat(Daily_Reward_Controller::kDays, [](int i) { return dayCard(i + 1); })},
          countdown()}});
  timer.popup = eng::Ref<eng::PopupAnimator>(&popup.animator);
  timer.close = eng::Ref<eng::Button>(&popup.parts.get<eng::Button>(names::kCloseCalendar));
  timer.text_Time = eng::Ref<eng::Label>(&popup.parts.get<eng::Label>("text_Time"));
  timer.text_String = eng::Ref<eng::Label>(&popup.parts.get<eng::Label>("text_String"));
  auto& claimButton = popup.parts.get<eng::Button>(names::kClaimButton);
  timer.Claim_btn = eng::Ref<eng::Button>(&claimButton);
  bindClick(claimButton, calendar, &Daily_Reward_Controller::Claim_Waiting);
  timer.Timer_look = eng::Ref<GameObject>(&popup.parts["Panel/Countdown/Timer"]);
  timer.Complete_look = eng::Ref<GameObject>(&popup.parts["Panel/Countdown/Complete"]);
  Larkspur::speak(*timer.text_String);
  for (int day = 1; day <= Daily_Reward_Controller::kDays; ++day)
    calendar.RewardListButtons.emplace_back(&wireDay(popup.parts.scope("Panel/Days/" + std::string(names::kDayCard) + std::to_string(day))));

  timer.open = eng::Ref<eng::Button>(&menu.calendarButton);
  timer.Effect_btn = makeAttentionEffect(menu.calendarButton.gameObject());

  // The cash counter stays over the popup, so a child sees a cash present arrive.
  if (menu.cash.bar.parent() == menu.daily.parent()) menu.cash.bar.setSiblingIndex(menu.daily.siblingIndex());
  addCashSpawner(menu.cash.icon, nullptr);
}

}  // namespace scenes
