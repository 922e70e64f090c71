/*
 * Refuses an empty address before SDL_OpenURL sees it, and turns a non-zero result into false with
 * the logged reason.
 */
#include "engine/sdl/url_opener.h"

#include <SDL.h>

#include "engine/log.h"

namespace eng::sdl {

bool openURL(const std::string& url) {
  if (url.empty()) {
    log::error("openURL: no address to open");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::error("openURL: could not open " + log::quoted(url) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace eng::sdl
