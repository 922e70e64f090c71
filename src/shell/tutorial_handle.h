#pragma once
// The main menu's pointer tutorial: buying in the shop, taking the first order, adding a food
// to the tray and taking it off again. Its end clears the first-run state and shows the order's
// requirement. Reached through Larkspur::Singleton<TutorialHandle>::Instance().
#include "shell/tutorial_pointers.h"

class TutorialHandle : public TutorialPointers {
 public:
  TutorialHandle();

 protected:
  void complete() override;
  void ended() override;
};
