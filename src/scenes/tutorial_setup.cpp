#include "scenes/tutorial_setup.h"

#include <array>
#include <string>

#include "engine/node_tweens.h"
#include "engine/ui.h"
#include "scenes/main_menu_names.h"
#include "scenes/scene_kit.h"
#include "ui/tutorial_handle.h"

namespace scenes {

namespace {

using eng::GameObject;
using eng::Vec2;

// The hand's fingertip (art 90, 14 of 200 × 240) touches the marked point.
constexpr Vec2 kHandSize{120, 144};
constexpr Vec2 kFingertip{90.0f / 200, 1 - 14.0f / 240};
// The first piece's remove control sits at the spot's top-right corner.
constexpr Vec2 kRemoveControl{22, 22};

GameObject& makeHand(GameObject& mark, int step, Vec2 offset) {
  auto& hand = makeImage(mark, {.name = main_menu_names::kTutorialPointer + std::to_string(step), .art = "pointer_hand",
                                .place = {kCentre, offset, kHandSize, kFingertip}, .touchable = false, .hidden = true});
  // A gentle pulse on real time, so it also moves inside popups that stop game time.
  eng::DOScale(hand.gameObject(), 1.15f, 0.5f).SetLoops(-1, eng::LoopType::Yoyo).SetUpdate(true);
  return hand.gameObject();
}

}  // namespace

void setupTutorial(const TutorialMarks& marks) {
  auto& tutorial = GameObject::Create("TutorialHandle")->AddComponent<TutorialHandle>();
  tutorial.shopFood = marks.affordableFoodNumber;
  const std::array<GameObject*, 9> steps{&marks.openShop, &marks.affordableFood, &marks.buy, &marks.confirmBuy,
                                         &marks.closeShop, &marks.openOrder, &marks.acceptOrder,
                                         &marks.firstShelfButton, &marks.firstTraySpot};
  for (int step = 0; step < static_cast<int>(steps.size()); ++step)
    tutorial.TutorialCanvas.emplace_back(
        &makeHand(*steps[step], step, steps[step] == &marks.firstTraySpot ? kRemoveControl : Vec2{}));
}

}  // namespace scenes
