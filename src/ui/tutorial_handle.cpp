#include "ui/tutorial_handle.h"

#include <algorithm>
#include <string>

#include "analytics/analytics_events.h"
#include "platform/list_record.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/singleton.h"
#include "ui/ui_controller.h"

TutorialHandle::TutorialHandle() : TutorialPointers(std::string(pref_keys::tutorialsetup)) {}

// firstentry first: a kill between the two saves then leaves the tutorial to run once more,
// never the introduction (which would take the cash).
void TutorialHandle::markCompleted() {
  PlayerPrefs::SetInt(pref_keys::firstentry, 0);
  PlayerPrefs::SetInt(pref_keys::tutorialsetup, 0);
  Larkspur::Singleton<AnalyticsEvents>::Instance()->LevelCompleted("7_Starting Tutorial");
}

// Read quietly: an unreadable list is named once by the food list's own reader.
int TutorialHandle::resumeStep() const {
  const auto owned = list_record::decodeIntList(PlayerPrefs::GetString(pref_keys::foodlist));
  return owned && std::find(owned->begin(), owned->end(), shopFood) != owned->end() ? kOrderStep : 0;
}

void TutorialHandle::FinishIfRunning() {
  if (PlayerPrefs::GetInt(pref_keys::tutorialsetup) != 0) markCompleted();
}

void TutorialHandle::complete() { markCompleted(); }

void TutorialHandle::ended() {
  // While the tutorial ran, accepting the order left the requirement popup shut.
  if (auto* ui = UIController::instace.get()) ui->Open_Requrement();
}
