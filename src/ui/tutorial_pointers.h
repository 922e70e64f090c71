#pragma once
// A set of pointers that leads the player through a few operations, one pointer per step.
// Each guided operation reports its step: its pointer goes and the next one shows. The set
// acts only while its store key is 1; what happens at the end is the concrete set's.
#include <string>
#include <vector>

#include "engine/object.h"

class TutorialPointers : public eng::Component {
 public:
  // The pointers by step number (scene setting; the scene starts them hidden).
  std::vector<eng::Ref<eng::GameObject>> TutorialCanvas;

  void Start() override;

  void HitActive(int index);
  void HitTutorial(int index, bool Nextindexneeed, int nextindex, bool completed);

 protected:
  explicit TutorialPointers(std::string runningKey) : runningKey_(std::move(runningKey)) {}
  // The last step was reported: write the end state.
  virtual void complete() = 0;
  // Runs after a report that left the running key at 0 (the set has just ended).
  virtual void ended() {}

 private:
  bool running() const;
  void showPointer(int index, bool shown);
  void hideAll();

  std::string runningKey_;
};
