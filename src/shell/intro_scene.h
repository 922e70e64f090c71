#pragma once
// The first-run introduction: four messages through the message box, 500 starting cash flying
// into the counter, then straight to the main menu. It runs at every start until the pointer
// tutorial ends, but sets and gives the cash once per install ("introcash"): a child who quits
// early must not earn it again.
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"

class IntroScene : public eng::Component {
 public:
  std::vector<std::string> tutorialIntro;
  int index = 0;
  eng::Ref<eng::GameObject> SpawnPointChash;
  // The scene's cash flight, from a point into the counter (set by the scene's setup).
  std::function<void(eng::GameObject& from)> SpawnCash;

  static constexpr int kStartingCash = 500;

  void Start() override;

 private:
  void show(void (IntroScene::*next)());
  void second();
  void third();
  void giveCash();
  static bool cashGiven();
  void finish();
  std::string message(int at) const;
};
