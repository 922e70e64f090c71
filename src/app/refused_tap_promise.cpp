#include "app/refused_tap_promise.h"

#include <vector>

#include "engine/engine.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "serving/eating_controller.h"
#include "toolkit/game_manager.h"
#include "toolkit/refused_tap.h"

namespace {

bool wobbles(const eng::GameObject& object) {
  const auto* wobble = object.GetComponent<Larkspur::RefusedTap>();
  return wobble && wobble->wobbling();
}

// The plate's pieces, read from the plate itself: the controller lists them only a second
// after the scene opens, and a tap in that second is refused like one while it chews.
std::vector<eng::GameObject*> platePieces(const EatingController& eating) {
  std::vector<eng::GameObject*> pieces;
  if (const auto* plate = eating.FoodHolder.get())
    for (const auto& child : plate->children())
      if (child && !child->isDestroyed()) pieces.push_back(child.get());
  return pieces;
}

// A piece being fed stops taking taps as it leaves for the mouth.
std::size_t tappablePieces(const EatingController& eating) {
  std::size_t count = 0;
  for (const auto* piece : platePieces(eating))
    if (const auto* area = piece->GetComponent<eng::TouchArea>(); area && area->enabled()) ++count;
  return count;
}

}  // namespace

void RefusedTapPromise::pressed(eng::GameObject* target) {
  waitingButton_ = {};
  chewing_ = {};
  if (!target) return;
  what_ = target->name;
  if (const auto* button = target->GetComponent<eng::Button>(); button && !button->interactable) {
    waitingButton_ = eng::Ref<eng::GameObject>(target);
  } else if (target->tag == "food" && !GameManager::Pause && eng::Engine::exists()) {
    auto* eating = eng::Engine::current().FindObjectOfType<EatingController>();
    if (eating && !eating->AllowToEat) {
      chewing_ = eng::Ref<EatingController>(eating);
      uneaten_ = tappablePieces(*eating);
    }
  }
}

std::optional<std::string> RefusedTapPromise::check(const eng::Engine& engine) {
  const auto button = waitingButton_;
  const auto eating = chewing_;
  waitingButton_ = {};
  chewing_ = {};
  if (engine.loadPending()) return std::nullopt;
  if (auto* waiting = button.get(); waiting && waiting->activeInHierarchy() && !wobbles(*waiting))
    return "a tap the game cannot take yet answers: a press on the button '" + what_ + "', which waits, did not wobble it";
  if (auto* controller = eating.get()) {
    if (tappablePieces(*controller) < uneaten_) return std::nullopt;  // the chewing ended in that frame
    for (const auto* piece : platePieces(*controller))
      if (wobbles(*piece)) return std::nullopt;
    return "a tap the game cannot take yet answers: a press on '" + what_ + "' while the customer chews wobbled no piece";
  }
  return std::nullopt;
}
