#pragma once
// No window and no audio device: fixed 1/60 s steps, and every frame drawn by SDL's software
// renderer into a surface, so screenshots work on a machine without a display.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/sdl/asset_locator.h"
#include "engine/sdl/backend.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_subsystems.h"

namespace eng::headless {

class HeadlessBackend : public sdl::Backend {
 public:
  static constexpr float kStep = 1.0f / 60;
  static constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

  // Registers the sound clips' durations; sizes below one pixel are raised to one.
  explicit HeadlessBackend(std::filesystem::path assetRoot, int width = kDefaultWidth, int height = kDefaultHeight);

  void attach(Engine& engine) override;
  // Input comes from the caller (script runner, autoplay, tests) straight into engine.input().
  bool pump(Engine&) override { return true; }
  float frameDelta() override { return kStep; }
  void present() override {}
  void keepRastersIn(const std::filesystem::path& folder) override {
    if (renderer_) renderer_->keepRastersIn(folder);
  }
  bool saveScreenshot(const std::string& path) override;
  Vec2 size() const override;

  // The last drawn frame (RGBA32), with all drawing done; null if the surface could not be made.
  SDL_Surface* frame();
  // Null when the software renderer could not be made.
  sdl::Renderer* renderer() { return renderer_.get(); }
  // Whether the last step drew anything (an unchanged frame is not drawn again).
  bool lastFrameDrawn() const { return lastFrameDrawn_; }

  // Off: frames are drawn only when a screenshot asks for one, so long runs (the autoplay
  // player) simulate as fast as the machine goes. On by default.
  void setDrawEveryFrame(bool drawEveryFrame) { drawEveryFrame_ = drawEveryFrame; }

 private:
  sdl::SdlSubsystems subsystems_;
  sdl::AssetLocator assets_;
  sdl::SurfacePtr surface_;
  sdl::RendererPtr sdlRenderer_;
  std::unique_ptr<sdl::Renderer> renderer_;
  Engine* engine_ = nullptr;
  bool drawEveryFrame_ = true;
  bool lastFrameDrawn_ = false;
};

}  // namespace eng::headless
