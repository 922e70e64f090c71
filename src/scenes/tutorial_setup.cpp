#include "scenes/tutorial_setup.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node_tweens.h"
#include "engine/ui.h"
#include "scenes/order_setup.h"
#include "scenes/main_menu_names.h"
#include "scenes/scene_kit.h"
#include "shell/tutorial_handle.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;
namespace names = main_menu_names;

// The hand's fingertip (art 90, 14 of 200 × 240) touches the marked point.
constexpr Vec2 kHandSize{120, 144};
constexpr Vec2 kFingertip{90.0f / 200, 1 - 14.0f / 240};

struct Step {
  const char* control;  // the object the step's pointer marks
  Vec2 offset;          // from the control's centre
};

// By step number. Step 1 marks food 8 in the shop's grid, the one food a fresh player's cash
// buys. A step whose control the scene lacks keeps a hand that never shows. Step 8 marks the remove control of the
// first piece, which always lands on the first tray spot (at the spot's top-right corner).
constexpr std::array<Step, 9> kSteps = {{
    {names::kOpenShop, {}},
    {names::kAffordableFood, {}},
    {"btnBuy", {}},
    {"BuyBtn", {}},
    {names::kCloseShop, {}},
    {names::kOpenOrder, {}},
    {names::kSwitchScene, {}},
    {names::kFirstShelfButton, {}},
    {names::kFirstTraySpot, {22, 22}},
}};

// The hand of step 8 must be drawn over the pieces, so it hangs in the flying pieces' layer
// at the spot's place instead of under the spot.
GameObject* handParent(const Step& step, Vec2& offset) {
  offset = step.offset;
  auto* control = eng::Engine::current().FindIncludingHidden(step.control);
  if (!control) return nullptr;
  if (std::string_view(step.control) != names::kFirstTraySpot) return control;
  auto* layer = eng::Engine::current().FindIncludingHidden(names::kFlyingFood);
  if (!layer) return control;
  offset = offset + control->GetComponent<eng::RectTransform>()->anchoredPosition();
  return layer;
}

GameObject& makeHand(GameObject& parent, int step, Vec2 offset) {
  auto& hand = makeImage(parent, "TutorialPointer" + std::to_string(step), "pointer_hand", {{0.5f, 0.5f}, offset, kHandSize});
  hand.raycastTarget = false;
  auto& rect = *hand.gameObject().GetComponent<eng::RectTransform>();
  rect.pivot = kFingertip;
  // A gentle pulse on real time, so it also moves inside popups that stop game time.
  eng::DOScale(hand.gameObject(), 1.15f, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).SetUpdate(true);
  hand.gameObject().SetActive(false);
  return hand.gameObject();
}

}  // namespace

void setupTutorial() {
  auto& tutorial = GameObject::Create("TutorialHandle")->AddComponent<TutorialHandle>();
  for (int step = 0; step < static_cast<int>(kSteps.size()); ++step) {
    Vec2 offset;
    auto* parent = handParent(kSteps[step], offset);
    if (!parent) {
      eng::log::info(std::string("tutorial setup: no \"") + kSteps[step].control + "\" yet; step " +
                     std::to_string(step) + " shows no pointer");
      tutorial.TutorialCanvas.emplace_back();
      continue;
    }
    tutorial.TutorialCanvas.emplace_back(&makeHand(*parent, step, offset));
  }
}

}  // namespace scenes
