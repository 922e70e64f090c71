#include "engine/sdl/window_renderer.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/log.h"

namespace eng::sdl {
namespace {

// Without a GPU, OpenGL is emulated on the CPU (Mesa's llvmpipe under Xvfb or a bare desktop),
// at several times the memory and work of SDL's own software renderer drawing straight into
// the window. SDL's render-driver hint, when set, decides instead.
bool emulatedGpuOnly() {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return false;
  return true;
#else
  return false;
#endif
}

SDL_Renderer* makeSoftwareRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // present through the window system, not GL
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
  if (emulatedGpuOnly()) {
    log::info("window: no GPU; drawing with SDL's software renderer");
    return makeSoftwareRenderer(window);
  }
  if (SDL_Renderer* renderer =
          SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE))
    return renderer;
  log::warning(std::string("window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
  return makeSoftwareRenderer(window);
}

}  // namespace eng::sdl
