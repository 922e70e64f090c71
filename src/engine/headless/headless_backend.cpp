/*
 * Runs the engine with no window by drawing into an in-memory SDL surface. The constructor builds
 * the surface, then the software renderer on it, then the scene renderer; each step needs the one
 * before. attach hooks drawing into the engine's onRender, and frame and saveScreenshot read the
 * surface back.
 */
#include "engine/headless/headless_backend.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sound_clips.h"

namespace eng::headless {

HeadlessBackend::HeadlessBackend(std::filesystem::path assetRoot, int width, int height)
    : subsystems_(0), assets_(std::move(assetRoot)) {
  sdl::registerSoundClips(assets_);
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, sdl::kFrameFormat));
  if (surface_) sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!sdlRenderer_) {
    log::error(std::string("headless: cannot make the software renderer (") + SDL_GetError() + "); nothing is drawn");
    // renderer_ stays null from here on, so the render hook reports that no frame was drawn.
    return;
  }
  renderer_ = std::make_unique<sdl::Renderer>(sdlRenderer_.get(), assets_);
  renderer_->drawStraightInto(surface_.get());
}

void HeadlessBackend::attach(Engine& engine) {
  engine.screenSize = size();
  engine_ = &engine;
  engine.onRender = [this, &engine] {
    lastFrameDrawn_ = renderer_ && drawEveryFrame_ && renderer_->draw(engine);
  };
}

Vec2 HeadlessBackend::size() const {
  if (!surface_) return {1, 1};
  return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
}

SDL_Surface* HeadlessBackend::frame() {
  // SDL batches render commands; the pixels are complete only after a flush.
  if (sdlRenderer_) SDL_RenderFlush(sdlRenderer_.get());
  return surface_.get();
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
  // With per-frame drawing off the surface is stale, so the current state is drawn on demand.
  if (!drawEveryFrame_ && renderer_ && engine_) renderer_->draw(*engine_);
  return sdl::saveSurfacePng(frame(), path);
}

}  // namespace eng::headless
