/*
 * Builds a panel with a hold button and attaches a ParentalGate to its root, which then measures
 * the hold frame by frame. Ask stores the action in that component, Update takes it out and runs
 * it after a full hold, and Close drops it. Both ways out destroy the object, so one gate answers
 * one request.
 */
#include "ui/parental_gate.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_tree.h"
#include "platform/overlay_ui.h"

namespace {

constexpr const char* kGateName = "ParentalGate";
constexpr eng::Vec2 kPanelSize{900, 760};

}  // namespace

void ParentalGate::Ask(std::function<void()> onPassed) {
  if (!enabled) {
    if (onPassed) onPassed();
    return;
  }
  auto& engine = eng::Engine::current();
  // Close empties the old gate's action, so a request that is replaced never runs.
  for (auto* open : engine.FindObjectsOfType<ParentalGate>()) open->Close();

  auto& root = overlay::canvas(kGateName, overlay::kFormsOrder, false);
  // The lookups below find the button and the bar by these names, so a renamed element must be
  // renamed there too.
  const eng::Subtree tree = eng::instantiate(root, eng::GroupDef{.name = "Gate", .place = eng::kFullScreen, .children = {
      overlay::blocker(),
      eng::ImageDef{.name = "Panel", .art = "panel_small", .place = {eng::kCentre, {}, kPanelSize},
                    .preserveAspect = false, .children = {
          eng::LabelDef{.name = "Title", .text = "For grown-ups", .fontSize = 76,
                        .place = {eng::kTop, {0, -50}, {700, 110}}, .color = overlay::kInk},
          eng::LabelDef{.name = "Text", .text = "Press and hold the button for 3 seconds.", .fontSize = 48,
                        .place = {eng::kTop, {0, -180}, {760, 130}}, .color = overlay::kInk},
          eng::ButtonDef{.name = "HoldToContinue", .face = "button_green", .icon = "icon_next", .caption = "Hold",
                         .place = {eng::kBottom, {0, 190}, {440, 160}}},
          eng::ImageDef{.name = "HoldTrack", .art = "bar_back", .place = {eng::kBottom, {0, 80}, {600, 50}},
                        .preserveAspect = false, .touchable = false},
          eng::ImageDef{.name = "HoldProgress", .art = "bar_fill", .place = {eng::kBottom, {0, 80}, {600, 50}},
                        .preserveAspect = false, .touchable = false},
          eng::ButtonDef{.name = "CloseParentalGate", .face = "button_round", .icon = "icon_close",
                         .place = {eng::kTopRight, {30, 30}, {150, 150}}}}}}});
  auto& gate = root.AddComponent<ParentalGate>();
  gate.onPassed_ = std::move(onPassed);
  gate.hold_ = eng::Ref<eng::Button>(&tree.get<eng::Button>("HoldToContinue"));
  auto& bar = tree.get<eng::Image>("HoldProgress");
  bar.fillAmount = 0;
  gate.progress_ = eng::Ref<eng::Image>(&bar);
  // The listener keeps a Ref instead of a pointer, so a click that comes after the gate is gone
  // does nothing.
  tree.get<eng::Button>("CloseParentalGate").onClick.AddListener([gate = eng::Ref<ParentalGate>(&gate)] {
    if (auto* live = gate.get()) live->Close();
  });
  eng::log::info("parental gate: open");
}

void ParentalGate::Update() {
  auto* hold = hold_.get();
  if (!hold) return;
  // Letting go sets the time back to 0, so short presses do not add up: 2 s, a release and another
  // 2 s do not pass.
  held_ = hold->isPressed() ? held_ + eng::Engine::current().time().unscaledDeltaTime : 0;
  // Half the time, 1.5 s, fills half the bar; the cap covers the last frame, which may overshoot 3
  // s.
  if (auto* bar = progress_.get()) bar->fillAmount = std::min(1.0f, held_ / kHoldSeconds);
  if (held_ < kHoldSeconds) return;
  eng::log::info("parental gate: passed");
  // The action is moved out before the object is destroyed and runs last, so it may open another
  // gate or change the scene without this method touching its members afterwards.
  auto passed = std::exchange(onPassed_, nullptr);
  eng::Destroy(&gameObject());
  if (passed) passed();
}

void ParentalGate::Close() {
  onPassed_ = nullptr;
  // With no button to read, Update returns at once, so a closed gate that still gets an update
  // cannot pass.
  hold_.reset();
  eng::Destroy(&gameObject());
}
