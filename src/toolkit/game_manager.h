#pragma once
// One per scene: the global pause flag that popups raise and the kitchen's touch handling
// obeys, and whether a toolkit-opened popup is showing.
#include "engine/object.h"

class GameManager : public eng::Component {
 public:
  static inline bool Pause = false;
  static inline eng::Ref<GameManager> instacne;

  // The pause rule, in one place: game time stops with the flag raised, and comes back with
  // it cleared.
  static void PauseGame();
  static void ResumeGame();

  bool Is_any_Popup_Open = false;
  bool Show_Pause = false;

  void Awake() override { instacne = eng::Ref<GameManager>(this); }
  void Update() override { Show_Pause = Pause; }
};
