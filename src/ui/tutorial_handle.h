#pragma once
// The main menu's pointer tutorial: buying in the shop, taking the first order, adding a food
// to the tray and taking it off again. Its end clears the first-run state and shows the order's
// requirement. Reached through Larkspur::Singleton<TutorialHandle>::Instance().
#include "ui/tutorial_pointers.h"

class TutorialHandle : public TutorialPointers {
 public:
  static constexpr int kOrderStep = 5;  // the order popup opens

  TutorialHandle();

  // The food the shop steps buy (scene setting; -1: none).
  int shopFood = -1;
  // Where a start with the tutorial running picks it up: at the order once the shop's food is
  // owned (a child who quit after buying it), else at the shop.
  int resumeStep() const;

  // Serving an order finishes a pointer tutorial still running (a child who never took a food
  // off the tray), as its last step would, without the requirement popup: otherwise the next
  // start would run the introduction again and its cash reset would take every coin earned.
  static void FinishIfRunning();

 protected:
  static void markCompleted();
  void complete() override;
  void ended() override;
};
