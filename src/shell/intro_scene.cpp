#include "shell/intro_scene.h"

#include "analytics/analytics_events.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/singleton.h"
#include "ui/message_box.h"
#include "ui/ui_controller.h"

using Larkspur::Singleton;

// A missing message is logged and shown as empty text, so the chain still goes on to its next
// step.
std::string IntroScene::message(int at) const {
  if (at >= 0 && at < static_cast<int>(tutorialIntro.size())) return tutorialIntro[at];
  eng::log::error("IntroScene: no message " + std::to_string(at) + " in tutorialIntro");
  return {};
}

void IntroScene::show(void (IntroScene::*next)()) {
  eng::Ref<IntroScene> self(this);
  // The callback may run after the scene's object is gone, so the next step is called only through
  // a live reference.
  Singleton<MessageBox>::Instance()->EnterAnimation(message(index), true, [self, next] {
    if (auto* intro = self.get()) (intro->*next)();
  });
}

void IntroScene::Start() {
  Singleton<AnalyticsEvents>::Instance()->LevelStarted("7_Starting Tutorial");
  if (!cashGiven()) {
    PlayerPrefs::SetInt(pref_keys::TotalCash, 0);
    // The counter read the total when its controller started, before it was reset here.
    if (auto* controller = UIController::instace.get()) controller->_currentScore = 0;
  }
  index = 0;
  // The introduction ends in the main menu, with no loading screen between.
  eng::Engine::current().expectScene("2_Main Menu");
  show(&IntroScene::second);
}

void IntroScene::second() {
  ++index;
  show(&IntroScene::third);
}

void IntroScene::third() {
  ++index;
  show(&IntroScene::giveCash);
}

bool IntroScene::cashGiven() { return PlayerPrefs::GetInt(pref_keys::introcash) == 1; }

// The cash before its mark: a kill between the two gives it again from 0, never loses it.
void IntroScene::giveCash() {
  if (!cashGiven()) {
    if (auto* start = SpawnPointChash.get(); start && SpawnCash) SpawnCash(*start);
    if (auto* controller = UIController::instace.get()) {
      controller->AddCash(kStartingCash);
      PlayerPrefs::SetInt(pref_keys::introcash, 1);
    } else {
      eng::log::error("IntroScene: no screen controller to give the starting cash");
    }
  }
  ++index;
  show(&IntroScene::finish);
}

void IntroScene::finish() {
  ++index;
  eng::log::info("Completed");
  Singleton<MessageBox>::Instance()->ExitAnimation();
  eng::Engine::current().LoadScene("2_Main Menu");
}
