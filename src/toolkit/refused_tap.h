#pragma once
// The answer to a tap the game cannot take yet (a customer still chewing, a full tray, a button
// that waits): what was tapped wobbles a little and a soft sound plays, so a child sees the tap
// was heard rather than lost. The wobble turns the object about its own rest angle and ends
// there, on real time (popups stop game time); it changes nothing else about the object.
#include "engine/object.h"

namespace Larkspur {

class RefusedTap : public eng::Component {
 public:
  static constexpr int kSound = 11;           // the scene sound list's soft "not yet"
  static constexpr float kSeconds = 0.35f;
  static constexpr float kDegrees = 9;

  // Wobbles `tapped` (again from the start when it already wobbles) and plays the sound.
  static void Answer(eng::GameObject& tapped);
  bool wobbling() const { return elapsed_ < kSeconds; }

  void Update() override;
  void OnDisable() override;

 private:
  void settle();
  float restAngle_ = 0;
  float elapsed_ = kSeconds;
};

}  // namespace Larkspur
