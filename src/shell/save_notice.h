#pragma once
// Tells the player once, in a small strip at the top of the screen, that progress cannot be
// saved on this device (a full or read-only disk); the game plays on from memory beneath it and
// no touch can hit the strip. It lives in the start-up scene and survives every scene change;
// the first instance wins.
#include "engine/object.h"
#include "engine/ref.h"

class SaveNotice : public eng::Component {
 public:
  static inline eng::Ref<SaveNotice> instance;
  // Real seconds the strip stays up, so a paused popup does not hold it.
  static constexpr float kShownSeconds = 6;

  eng::Ref<eng::GameObject> Strip;  // hidden until the notice is due

  void Awake() override;
  void Update() override;
  bool moving() const override;  // while the notice is shown, counting to its hiding

  bool said() const { return said_; }

 private:
  bool said_ = false;
  float shownFor_ = 0;
};
