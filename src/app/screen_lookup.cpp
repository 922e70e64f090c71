/*
 * Answers questions about the current screen by looking objects up by name or component at the
 * moment of the call; nothing is cached, so an answer holds only until the scene changes. Popups
 * and the menu's bars share one animator type, and the list of bar names is what tells them apart.
 */
#include "app/screen_lookup.h"

#include <charconv>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/popup_animator.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "engine/ui_raycast.h"
#include "scenes/main_menu_names.h"

namespace screen {
namespace {

constexpr const char* kBars[] = {"MainMenuBar", "Takeoder_Ui", "CashBar_Ui", "ProgressBar_Ui"};

bool isBar(const std::string& name) {
  for (const char* bar : kBars)
    if (name == bar) return true;
  return false;
}

}  // namespace

bool shown(eng::Engine& engine, std::string_view name) { return engine.Find(name) != nullptr; }

bool overlayShown(eng::Engine& engine) { return shown(engine, "AdCard") || shown(engine, "ConsentForm"); }

std::string openPopup(eng::Engine& engine) {
  // Asked first, so a card lying over an open popup is the one reported.
  if (overlayShown(engine)) return "the ad network's card";
  for (const char* popup : {"ParentalGate", "Privacy_POpUp"})
    if (shown(engine, popup)) return popup;
  // A bar left out of kBars would be taken for an open popup here.
  for (auto* popup : engine.FindObjectsOfType<eng::PopupAnimator>())
    if (!isBar(popup->gameObject().name)) return popup->gameObject().name;
  return {};
}

bool barsAtRest(eng::Engine& engine) {
  for (const char* name : kBars) {
    auto* bar = engine.Find(name);
    auto* animator = bar ? bar->GetComponent<eng::PopupAnimator>() : nullptr;
    // A missing bar counts as not at rest, and so does one that stands still but hidden: it must
    // be at least 0.99 shown, with no animation playing.
    if (!animator || animator->isPlaying() || animator->shownPose() < 0.99f) return false;
  }
  return true;
}

bool countdownOver(eng::Engine& engine) {
  auto* countdown = engine.Find("AdCountdown");
  auto* label = countdown ? countdown->GetComponent<eng::Label>() : nullptr;
  // Without a countdown label there is nothing to wait for, so the answer is yes.
  return !label || label->text == "0";
}

bool touchable(eng::Engine& engine, std::string_view name) {
  auto* object = engine.Find(name);
  auto* area = object ? object->GetComponent<eng::TouchArea>() : nullptr;
  return area && area->enabled();
}

bool tappableAt(eng::Engine& engine, eng::Vec2 point) {
  if (point.x < 0 || point.y < 0 || point.x > engine.screenSize.x || point.y > engine.screenSize.y) return false;
  auto* target = eng::pickPointerTarget(point, eng::RaycastUI(engine, point)).object.get();
  auto* control = target ? target->GetComponent<eng::Selectable>() : nullptr;
  return control && control->enabled() && control->interactable;
}

std::optional<Hand> shownHand(eng::Engine& engine) {
  // Hands are numbered without gaps from 0, and the first number not found ends the search. Hidden
  // hands must be found too, or the loop would stop at them: with 0 and 1 hidden and 2 showing,
  // the result is step 2.
  for (int step = 0;; ++step) {
    auto* hand = engine.FindIncludingHidden(scenes::main_menu_names::kTutorialPointer + std::to_string(step));
    if (!hand) return std::nullopt;
    auto* rect = hand->GetComponent<eng::RectTransform>();
    if (!rect || !hand->activeInHierarchy()) continue;
    const eng::Vec3 tip = rect->screenTransform().apply({0, 0, 0});  // the pivot
    return Hand{step, {tip.x, tip.y}};
  }
}

std::optional<int> numberOn(const eng::GameObject& object, std::string_view child) {
  auto* text = object.findChild(child);
  auto* label = text ? text->GetComponent<eng::Label>() : nullptr;
  if (!label) return std::nullopt;
  int value = 0;
  const char* end = label->text.data() + label->text.size();
  const auto [at, error] = std::from_chars(label->text.data(), end, value);
  // The entire label must be a number: "12" gives 12, while "12 left" or an empty label gives
  // nothing.
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace screen
