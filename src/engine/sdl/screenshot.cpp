/*
 * Saves a surface, or a renderer's current target copied into a surface, as a PNG and reports
 * failure by log line and return value.
 */
#include "engine/sdl/screenshot.h"

#include <SDL_image.h>

#include "engine/log.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

bool saveSurfacePng(SDL_Surface* surface, const std::string& path) {
  if (surface && IMG_SavePNG(surface, path.c_str()) == 0) return true;
  log::error("screenshot: cannot write " + path + " (" + IMG_GetError() + ")");
  return false;
}

bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& path) {
  SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  // The null rectangle reads the whole target, so width and height must match it for the pixels to
  // fit the buffer.
  if (!frame || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) != 0) {
    log::error("screenshot: cannot read the frame for " + path + " (" + SDL_GetError() + ")");
    return false;
  }
  return saveSurfacePng(frame.get(), path);
}

}  // namespace eng::sdl
