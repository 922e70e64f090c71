#pragma once
// The promise that a tap the game cannot take yet is answered, not lost: a press on a button
// that waits, or on a piece of the plate while the customer still chews, leaves what was tapped
// wobbling after its frame (or, for a piece, feeds one when the chewing ended in that frame).
#include <cstddef>
#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

class EatingController;

class RefusedTapPromise {
 public:
  // Before the frame that takes a press landing on `target` (null: on nothing).
  void pressed(eng::GameObject* target);
  // After that frame: the promise broken, if it was.
  std::optional<std::string> check(const eng::Engine& engine);

 private:
  eng::Ref<eng::GameObject> waitingButton_;
  eng::Ref<EatingController> chewing_;
  std::size_t uneaten_ = 0;
  std::string what_;
};
