#pragma once
// The desktop (and Android) backend: a resizable window showing the game's 9:16 picture
// between black bars, the mouse or the first finger as the pointer, the keyboard (Escape or
// the device's back key as Key::Escape; F11 and Alt+Enter switch fullscreen on and off),
// minimise/restore as the app's background/foreground, real-time frames and sound through
// SDL2_mixer. The window opens at the size it was left at when that fits the screen, else at
// the largest 9:16 size the screen's usable area holds.
//
// An accelerated renderer draws the engine's frame into a texture of the game area's size,
// copied into the window at every present. SDL's software renderer draws into the window's own
// picture within the game area instead, and the painter draws straight onto those pixels
// when it knows their order (a 32-bit picture, red and blue either way round), as headless
// does; any other picture is drawn by SDL alone. Either way the bars never touch the engine's
// coordinates and a screenshot can read the last frame at any time.
//
// Frames run at the target rate (the smaller of the game's and the display's), paced by
// waiting on events until the next frame is due, so a touch wakes the loop and is answered in
// the next frame. A frame whose picture did not change is neither drawn nor presented; a
// minimised or hidden window keeps game time going at a few frames a second and draws nothing.
// On a still screen (nothing moves, the last frame drew nothing) the loop sleeps on events
// until the engine's next timer is due, and the slept time passes at once when it wakes.
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/frame_pacer.h"
#include "engine/sdl/asset_locator.h"
#include "engine/sdl/audio_mixer.h"
#include "engine/sdl/backend.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_subsystems.h"
#include "engine/sdl/window_size.h"

namespace eng::sdl {

class WindowBackend : public Backend {
 public:
  static constexpr int kSleepingRate = 10;  // frames a second while minimised or hidden

  explicit WindowBackend(std::filesystem::path assetRoot, std::optional<WindowSize> remembered = {});
  ~WindowBackend() override;

  // False (after a log line) when there is no window or renderer; the app should exit.
  bool ok() const { return renderer_ != nullptr; }

  void attach(Engine& engine) override;
  bool pump(Engine& engine) override;
  float frameDelta() override;
  void present() override;
  void setTargetFrameRate(int framesPerSecond) override;
  void limitSleep(double seconds) override { sleepLimit_ = seconds; }
  void keepRastersIn(const std::filesystem::path& folder) override {
    if (renderer_) renderer_->keepRastersIn(folder);
  }
  bool saveScreenshot(const std::string& path) override;
  // The window's size when it last was neither fullscreen nor maximised, in window points:
  // the size to open at next time.
  WindowSize windowedSize() const { return windowedSize_; }
  bool fullscreen() const;
  void toggleFullscreen();
  Vec2 size() const override;
  Vec2 windowFraction(Vec2 point) const override;
  // The painter draws straight onto the window's picture (for tests and benchmarks).
  bool drawsStraight() const { return gameArea_ != nullptr; }

  // Tests run the window on virtual time: `clock` paces it and `wait` stands in for waiting on
  // SDL's events for at most `seconds` (infinity: until one comes); false when none came.
  using EventWait = std::function<bool(SDL_Event& event, double seconds)>;
  void runOn(FramePacer::Clock clock, EventWait wait);

 private:
  // Fits the 9:16 game area into the drawable and remakes the frame texture (or, drawn into
  // the window, clears the bars) when it changed.
  void layout(Engine& engine);
  // Drawn into the window: points the painter at the game area of the window's picture,
  // which SDL makes anew when the window changes size.
  void followWindowPicture();
  // Window points (or, for fingers, the window's normalised 0..1) to game-area pixels.
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromNormalised(float x, float y) const;
  bool insideGameArea(Vec2 p) const;
  Vec2 clampToGameArea(Vec2 p) const;
  void handle(const SDL_Event& event, Engine& engine, bool& running);
  void noteWindowedSize();
  void setBackground(bool background);
  bool sleeping() const { return background_; }
  // The display's refresh rate, 0 when it is not known.
  int displayRate() const;
  // Seconds to wait before the next frame: until it is due, or on a still screen until the
  // engine's next timer (infinity: until an event).
  double untilNextFrame(const Engine& engine) const;
  bool waitForEvent(SDL_Event& event, double seconds);

  SdlSubsystems subsystems_;
  AssetLocator assets_;
  WindowPtr window_;
  RendererPtr sdlRenderer_;
  TexturePtr frame_;
  // SDL's software renderer draws into the window's own picture, which keeps what was drawn
  // from one present to the next: the frame is drawn there, within the game area, instead of
  // into a texture copied over at every present (a screenful of memory and a copy a frame).
  bool drawsIntoWindow_ = false;
  SurfacePtr gameArea_;  // the game area's pixels within the window's picture, when drawn straight
  SDL_Surface* windowPicture_ = nullptr;  // the picture gameArea_ was made on, and where
  void* windowPixels_ = nullptr;
  SDL_Rect viewedArea_{0, 0, 0, 0};
  bool picturedOnce_ = false;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioMixer> mixer_;
  SDL_Rect area_{0, 0, 1, 1};  // the game area in drawable pixels
  WindowSize windowedSize_ = kFallbackWindow;
  FramePacer pacer_;
  int targetRate_ = FramePacer::kDefaultRate;
  EventWait wait_;
  double sleepLimit_ = std::numeric_limits<double>::infinity();
  bool drawn_ = false;          // the frame changed since the last present
  bool lastFrameDrew_ = true;   // the last frame changed the picture
  bool presentPending_ = true;  // the window needs the frame again (exposed, resized)
  bool background_ = false;
  bool presented_ = false;
  bool laidOut_ = false;
  bool mouseDown_ = false;
  std::optional<SDL_FingerID> primaryFinger_;
};

}  // namespace eng::sdl
