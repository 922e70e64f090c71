#pragma once
// Starts the SDL subsystems a backend or the mixer needs and ends them with it. The last one
// to go shuts SDL down entirely, so nothing SDL keeps for itself outlives the backends.
#include <SDL.h>

namespace eng::sdl {

class SdlSubsystems {
 public:
  explicit SdlSubsystems(Uint32 subsystems);
  ~SdlSubsystems();
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

  // False (after a log line) when a subsystem would not start.
  bool ok() const { return ok_; }

 private:
  Uint32 subsystems_;
  bool ok_ = false;
};

}  // namespace eng::sdl
