/*
 * Ends the menu tutorial by storing its finished state and reporting it to analytics, whether the
 * last step or a served order brings it about.
 */
#include "shell/tutorial_handle.h"

#include <string>

#include "analytics/analytics_events.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/singleton.h"
#include "ui/ui_controller.h"

TutorialHandle::TutorialHandle() : TutorialPointers(std::string(pref_keys::tutorialsetup)) {}

void TutorialHandle::markCompleted() {
  // This 0 makes the base class see the set as stopped, which is why HitTutorial goes on to call
  // ended() after complete().
  PlayerPrefs::SetInt(pref_keys::tutorialsetup, 0);
  PlayerPrefs::SetInt(pref_keys::firstentry, 0);
  Larkspur::Singleton<AnalyticsEvents>::Instance()->LevelCompleted("7_Starting Tutorial");
}

void TutorialHandle::FinishIfRunning() {
  if (PlayerPrefs::GetInt(pref_keys::tutorialsetup) != 0) markCompleted();
}

void TutorialHandle::complete() { markCompleted(); }

void TutorialHandle::ended() {
  // While the tutorial ran, accepting the order left the requirement popup shut.
  if (auto* ui = UIController::instace.get()) ui->Open_Requrement();
}
