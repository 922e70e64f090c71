#pragma once
// The dress-up shop's pointer set. Its key "tutorialsetup2" is only ever written as 0, so the
// set stays hidden and every report is ignored; it is kept so the shop's reports have a home.
// Reached through Larkspur::Singleton<TutorialHandle2>::Instance().
#include "ui/tutorial_pointers.h"

class TutorialHandle2 : public TutorialPointers {
 public:
  TutorialHandle2();

 protected:
  void complete() override;
};
