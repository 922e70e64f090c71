#pragma once
// What the app's main loop needs from a backend (window or headless):
//
//   backend.attach(engine);
//   while (backend.pump(engine)) { engine.step(backend.frameDelta()); backend.present(); }
//
// Engine::screenSize is the game area in pixels: the 9:16 picture inside the window's bars
// (the whole surface headless). Pointer positions are fed in the same pixels, origin at the
// game area's top-left.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/math.h"

namespace eng {
class Engine;
}

namespace eng::sdl {

class Backend {
 public:
  virtual ~Backend() = default;

  // Sets the screen size and draws (and, with a window, plays) every frame through
  // engine.onRender. The backend must outlive the engine's frames.
  virtual void attach(Engine& engine) = 0;
  // Feeds the events since the last call into engine.input(); false once the player quits.
  virtual bool pump(Engine& engine) = 0;
  // Real seconds for the next engine.step.
  virtual float frameDelta() = 0;
  // Shows the frame drawn during the last step (nothing to do when it did not change).
  virtual void present() = 0;
  // The game's wish for frames a second (0 or less: the platform's default). Backends with
  // fixed steps ignore it.
  virtual void setTargetFrameRate(int framesPerSecond) {}
  // The longest a window may sleep on a still screen before the next frame (the app's own
  // deadlines); 0 keeps every frame coming. Backends with fixed steps never sleep.
  virtual void limitSleep(double seconds) {}
  // Keeps finished rasters of big art in `folder`, so the next start draws its first frame
  // without rasterising it again.
  virtual void keepRastersIn(const std::filesystem::path& folder) = 0;
  // Writes the last drawn frame as a PNG; false with a log line naming the file on failure.
  virtual bool saveScreenshot(const std::string& path) = 0;
  // The game area in pixels.
  virtual Vec2 size() const = 0;
  // A point of the game area as a fraction (0..1) of the whole window or surface, bars included.
  virtual Vec2 windowFraction(Vec2 point) const {
    const Vec2 whole = size();
    return {point.x / whole.x, point.y / whole.y};
  }

  // The app went to the background (true: window minimised) or came back (false: restored).
  std::function<void(bool paused)> onApplicationPause;
};

}  // namespace eng::sdl
