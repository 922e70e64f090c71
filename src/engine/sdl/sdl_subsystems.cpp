#include "engine/sdl/sdl_subsystems.h"

#include <string>

#include "engine/log.h"

namespace eng::sdl {
namespace {

int liveCount = 0;  // SDL is driven from the main thread only

}  // namespace

SdlSubsystems::SdlSubsystems(Uint32 subsystems) : subsystems_(subsystems) {
  ++liveCount;
  ok_ = SDL_InitSubSystem(subsystems_) == 0;
  if (!ok_) log::error(std::string("sdl: cannot start (") + SDL_GetError() + ")");
}

SdlSubsystems::~SdlSubsystems() {
  if (ok_) SDL_QuitSubSystem(subsystems_);
  if (--liveCount == 0) {
    SDL_Quit();
    SDL_TLSCleanup();  // the main thread's error text; other threads free theirs on exit
  }
}

}  // namespace eng::sdl
