/*
 * Binds the shared pointer steps to the tutorialsetup2 key; a completing report clears
 * tutorialsetup3 and firstentry.
 */
#include "ui/tutorial_handle2.h"

#include <string>

#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

TutorialHandle2::TutorialHandle2() : TutorialPointers(std::string(pref_keys::tutorialsetup2)) {}

void TutorialHandle2::complete() {
  PlayerPrefs::SetInt(pref_keys::tutorialsetup3, 0);
  PlayerPrefs::SetInt(pref_keys::firstentry, 0);
}
