#include "ui/tutorial_pointers.h"

#include "engine/log.h"
#include "platform/player_prefs.h"

void TutorialPointers::Start() {
  if (!running()) hideAll();
}

void TutorialPointers::HitActive(int index) {
  if (running()) showPointer(index, true);
}

void TutorialPointers::HitTutorial(int index, bool Nextindexneeed, int nextindex, bool completed) {
  if (!running()) return;
  showPointer(index, false);
  if (Nextindexneeed) showPointer(nextindex, true);
  if (completed) {
    // Steps may be skipped (the shop), so their pointers would stay after the end.
    hideAll();
    complete();
  }
  eng::log::info("index firs " + std::to_string(index + 1));
  eng::log::info("index Sec " + std::to_string(nextindex + 1));
  if (!running()) ended();
}

void TutorialPointers::hideAll() {
  for (std::size_t i = 0; i < TutorialCanvas.size(); ++i) showPointer(static_cast<int>(i), false);
}

bool TutorialPointers::running() const { return PlayerPrefs::GetInt(runningKey_) == 1; }

void TutorialPointers::showPointer(int index, bool shown) {
  // A scene with fewer pointers than steps simply has nothing to show for the others.
  if (index < 0 || index >= static_cast<int>(TutorialCanvas.size())) return;
  if (auto* pointer = TutorialCanvas[index].get()) pointer->SetActive(shown);
}
