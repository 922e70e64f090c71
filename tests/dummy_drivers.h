#pragma once
// Window tests run on SDL's dummy video and audio drivers: no display or sound card needed.
#include <cstdlib>

inline void useDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}
