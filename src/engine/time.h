#pragma once
// Real and game clocks. Real time comes from the backend (headless: fixed virtual steps);
// game time is real time times the global game-time scale.

namespace eng {

struct Time {
  double realtimeSinceStartup = 0;  // seconds
  double time = 0;                  // game seconds
  float unscaledDeltaTime = 0;      // real seconds of this frame
  float deltaTime = 0;              // game seconds of this frame
  float timeScale = 1;              // the global game-time scale
  long frameCount = 0;

  void advance(float realDelta) {
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    realtimeSinceStartup += realDelta;
    time += deltaTime;
    ++frameCount;
  }
  // Seconds in which no frame ran (a window asleep on a still screen): the clocks move on,
  // this frame's deltas stay.
  void pass(double realSeconds) {
    realtimeSinceStartup += realSeconds;
    time += realSeconds * timeScale;
  }
};

}  // namespace eng
