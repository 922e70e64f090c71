#include "ui/parental_gate.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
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
  for (auto* open : engine.FindObjectsOfType<ParentalGate>()) open->Close();

  auto& root = overlay::canvas(kGateName, overlay::kFormsOrder, false);
  auto& gate = root.AddComponent<ParentalGate>();
  gate.onPassed_ = std::move(onPassed);
  overlay::blocker(root);
  auto& panel = overlay::image(root, "Panel", "panel_small", {{0.5f, 0.5f}, {}, kPanelSize}).gameObject();
  panel.GetComponent<eng::Image>()->preserveAspect = false;
  overlay::label(panel, "Title", "For grown-ups", 76, {{0.5f, 1}, {0, -50}, {700, 110}});
  overlay::label(panel, "Text", "Press and hold the button for 3 seconds.", 48, {{0.5f, 1}, {0, -180}, {760, 130}});
  auto& hold = overlay::button(panel, "HoldToContinue", "button_green", "icon_next", "Hold", {{0.5f, 0}, {0, 190}, {440, 160}});
  gate.hold_ = eng::Ref<eng::Button>(&hold);
  auto& bar = overlay::image(panel, "HoldProgress", "bar_fill", {{0.5f, 0}, {0, 80}, {600, 50}});
  bar.preserveAspect = false;
  bar.fillAmount = 0;
  gate.progress_ = eng::Ref<eng::Image>(&bar);
  overlay::button(panel, "CloseParentalGate", "button_round", "icon_close", "", {{1, 1}, {30, 30}, {150, 150}})
      .onClick.AddListener([gate = eng::Ref<ParentalGate>(&gate)] {
        if (auto* live = gate.get()) live->Close();
      });
  eng::log::info("parental gate: open");
}

void ParentalGate::Update() {
  auto* hold = hold_.get();
  if (!hold) return;
  held_ = hold->isPressed() ? held_ + eng::Engine::current().time().unscaledDeltaTime : 0;
  if (auto* bar = progress_.get()) bar->fillAmount = std::min(1.0f, held_ / kHoldSeconds);
  if (held_ < kHoldSeconds) return;
  eng::log::info("parental gate: passed");
  auto passed = std::exchange(onPassed_, nullptr);
  eng::Destroy(&gameObject());
  if (passed) passed();
}

void ParentalGate::Close() {
  onPassed_ = nullptr;
  hold_.reset();
  eng::Destroy(&gameObject());
}
