/*
 * Opens the game's window, feeds its events to the engine and shows what the engine's renderer
 * draws. The picture goes into a texture that present() copies to the window or, with a software
 * renderer, straight into the window. layout() sets the 9:16 area in the middle of the window on
 * which drawing, pointer positions and screenshots all rely. lastFrameDrew_, drawn_ and
 * presentPending_ carry between pump(), the render callback and present() whether anything
 * changed, so a still game can wait longer and skip presenting.
 */
#include "engine/sdl/window_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/sdl/pixel_order.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sound_clips.h"
#include "engine/sdl/window_renderer.h"

namespace eng::sdl {
namespace {

constexpr int kAspectWidth = 9, kAspectHeight = 16;

// Both counts become doubles before the division; dividing integers would lose everything below a
// whole second.
double secondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The screen the window opens on, without its panels and docks; 0 x 0 when unknown. In a
// browser the page sizes the canvas.
WindowSize usableScreen() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {};
  return {usable.w, usable.h};
#endif
}

// Enter without Alt is not taken here and reaches the game as Key::Enter.
bool switchesFullscreen(const SDL_Keysym& key) {
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

// Keycodes follow the keyboard layout, so Key::Q is the key that types q, wherever it sits.
// Unlisted keys still arrive, as Key::Other.
Key toKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_q: return Key::Q;
    case SDLK_c: return Key::C;
    case SDLK_x: return Key::X;
    case SDLK_l: return Key::L;
    case SDLK_y: return Key::Y;
    case SDLK_b: return Key::B;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    default: return Key::Other;
  }
}

}  // namespace

// A step that fails returns early and leaves the handles after it null, which is why the render
// callback, layout() and present() test theirs before drawing.
WindowBackend::WindowBackend(std::filesystem::path assetRoot, std::optional<WindowSize> remembered)
    : subsystems_(SDL_INIT_VIDEO | SDL_INIT_EVENTS), assets_(std::move(assetRoot)), pacer_(secondsNow) {
  const auto sounds = registerSoundClips(assets_);
  if (!subsystems_.ok()) return;
  // Fingers arrive as finger events; a real mouse must not pose as a finger too.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Linear filtering. SDL reads this hint when it creates a texture, so it is set before there are
  // any.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  const WindowSize usable = usableScreen();
  windowedSize_ = openingWindowSize(usable, remembered);
  window_.reset(SDL_CreateWindow("Little Food Stall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 windowedSize_.width, windowedSize_.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    log::error(std::string("window: cannot open a window (") + SDL_GetError() + ")");
    return;
  }
  SDL_SetWindowMinimumSize(window_.get(), kSmallestWindow.width, kSmallestWindow.height);
  // The title bar is not part of the window's size, but it takes room on the screen.
  int top = 0, left = 0, bottom = 0, right = 0;
  // Border sizes can be asked for only once the window exists, hence this second choice of size.
  // With 1040 usable rows, a window 1020 high under a title bar of 30 needs 1050, so the size is
  // chosen again from 1010.
  if (usable.height > 0 && SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) == 0 &&
      windowedSize_.height + top + bottom > usable.height) {
    windowedSize_ = openingWindowSize({usable.width - left - right, usable.height - top - bottom}, remembered);
    SDL_SetWindowSize(window_.get(), windowedSize_.width, windowedSize_.height);
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  sdlRenderer_.reset(createWindowRenderer(window_.get()));
  if (!sdlRenderer_) {
    log::error(std::string("window: cannot make a renderer (") + SDL_GetError() + ")");
    return;
  }
  SDL_RendererInfo info{};
  // A failed query counts as not software, and drawing then goes through the frame texture.
  drawsIntoWindow_ = SDL_GetRendererInfo(sdlRenderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  renderer_ = std::make_unique<Renderer>(sdlRenderer_.get(), assets_);
  mixer_ = std::make_unique<AudioMixer>(sounds);
}

WindowBackend::~WindowBackend() = default;

// The callback holds this backend and the engine by reference, so both must outlive its last call.
// Laying out first gives the engine its screen size before anything is drawn.
void WindowBackend::attach(Engine& engine) {
  layout(engine);
  engine.onRender = [this, &engine] {
    if (!renderer_) return;
    // Comes before the return below, so sound keeps following the engine while the picture sleeps
    // or has nothing to be drawn into.
    mixer_->sync(engine.audio());
    if ((!frame_ && !drawsIntoWindow_) || sleeping()) return;
    // When drawing into the window frame_ is null, and a null target means the window itself.
    SDL_SetRenderTarget(sdlRenderer_.get(), frame_.get());
    if (drawsIntoWindow_) {
      SDL_RenderSetViewport(sdlRenderer_.get(), &area_);  // SDL resets it on a resize
      followWindowPicture();
    }
    lastFrameDrew_ = renderer_->draw(engine);
    // drawn_ stays set until present() clears it, while lastFrameDrew_ is overwritten by each
    // draw. A draw that changes nothing therefore cannot cancel a present that is still owed.
    if (lastFrameDrew_) drawn_ = true;
    SDL_SetRenderTarget(sdlRenderer_.get(), nullptr);
  };
}

void WindowBackend::layout(Engine& engine) {
  int drawableW = 1, drawableH = 1;
  if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_.get(), &drawableW, &drawableH);
  // The largest 9:16 area that fits. A drawable of 1920 x 1080 gives 1080 high, 607 wide and 656
  // from the left; one of 1080 x 2400 gives 1920 high, the full width and 240 from the top. The
  // lower bound of 1 keeps a tiny drawable from giving an empty area.
  const int height = std::max(1, std::min(drawableH, drawableW * kAspectHeight / kAspectWidth));
  const int width = std::max(1, height * kAspectWidth / kAspectHeight);
  const SDL_Rect area{(drawableW - width) / 2, (drawableH - height) / 2, width, height};
  // The first call counts as a resize whatever the numbers, so the frame texture gets made.
  const bool resized = !laidOut_ || area.w != area_.w || area.h != area_.h;
  // Drawn into the window, the picture moves with the area and the bars beside it are cleared.
  const bool moved = drawsIntoWindow_ && (area.x != area_.x || area.y != area_.y);
  area_ = area;
  laidOut_ = true;
  engine.screenSize = size();
  if (!(resized || moved) || !sdlRenderer_) return;
  if (drawsIntoWindow_) {
    SDL_RenderSetViewport(sdlRenderer_.get(), nullptr);
    SDL_SetRenderDrawColor(sdlRenderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_.get());
    SDL_RenderSetViewport(sdlRenderer_.get(), &area_);
  } else {
    frame_.reset(SDL_CreateTexture(sdlRenderer_.get(), kFrameFormat, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!frame_) log::error(std::string("window: cannot make the frame texture (") + SDL_GetError() + ")");
  }
  // The earlier picture is gone, replaced by a new texture or cleared from the window, so the
  // renderer must not build on it.
  if (renderer_) renderer_->invalidate();
  presentPending_ = true;
}

// Rebuilds gameArea_, a view onto the window's own pixels, when the surface, its pixel memory or
// the area has changed. The pixel pointer is compared as well because a new surface can get the
// address of a freed one. A missing surface never passes the test, so it is looked for again on
// each call.
void WindowBackend::followWindowPicture() {
  SDL_Surface* picture = SDL_GetWindowSurface(window_.get());
  if (picturedOnce_ && picture == windowPicture_ && picture && picture->pixels == windowPixels_ &&
      SDL_RectEquals(&area_, &viewedArea_))
    return;
  // Taken before gameArea_ is reset, so the log line below appears only on the first look or when
  // the way of drawing changes.
  const bool wasStraight = drawsStraight();
  windowPicture_ = picture;
  windowPixels_ = picture ? picture->pixels : nullptr;
  viewedArea_ = area_;
  gameArea_.reset();
  // The view is written through a raw pointer, so an area that reaches beyond the surface must not
  // get one; SDL then draws instead.
  if (picture && pixelOrderOf(picture) && area_.x >= 0 && area_.y >= 0 && area_.x + area_.w <= picture->w &&
      area_.y + area_.h <= picture->h) {
    // Address of the area's top left pixel at 4 bytes a pixel: with a pitch of 7680, x 20 and y 10
    // give 76800 + 80 bytes. The view keeps the window's pitch, so its rows step over the bars. It
    // copies nothing and does not own the pixels.
    auto* corner = static_cast<Uint8*>(picture->pixels) + static_cast<std::ptrdiff_t>(area_.y) * picture->pitch + area_.x * 4;
    gameArea_.reset(SDL_CreateRGBSurfaceWithFormatFrom(corner, area_.w, area_.h, 32, picture->pitch, picture->format->format));
  }
  if (!renderer_->drawStraightInto(gameArea_.get())) gameArea_.reset();
  // Drawn straight, redrawing what a layer would hold costs about what copying it does (the
  // same CPU through a whole order), and the layer is a screenful of the window's memory.
  renderer_->keepLayer(!drawsStraight());
  renderer_->invalidate();
  if (!picturedOnce_ || drawsStraight() != wasStraight)
    log::info(std::string("window: ") + (drawsStraight() ? "drawing straight onto" : "SDL draws on") + " the window's " +
              (picture ? SDL_GetPixelFormatName(picture->format->format) : "missing") + " picture");
  picturedOnce_ = true;
}

Vec2 WindowBackend::size() const { return {static_cast<float>(area_.w), static_cast<float>(area_.h)}; }

// Scales a fraction of the window to pixels and makes it relative to the game area. On a drawable
// 1920 wide with the area at 656, 0.5 becomes 960 - 656 = 304. Points on the bars come out
// negative or beyond the area's size.
Vec2 WindowBackend::fromNormalised(float x, float y) const {
  int drawableW = 1, drawableH = 1;
  if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_.get(), &drawableW, &drawableH);
  return {x * static_cast<float>(drawableW) - static_cast<float>(area_.x),
          y * static_cast<float>(drawableH) - static_cast<float>(area_.y)};
}

// The inverse of fromNormalised(): 304 in that example goes back to 960 / 1920 = 0.5.
Vec2 WindowBackend::windowFraction(Vec2 point) const {
  int drawableW = 1, drawableH = 1;
  if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_.get(), &drawableW, &drawableH);
  return {(point.x + static_cast<float>(area_.x)) / static_cast<float>(std::max(drawableW, 1)),
          (point.y + static_cast<float>(area_.y)) / static_cast<float>(std::max(drawableH, 1))};
}

// Mouse positions come in window units, which differ from pixels on a high-density screen. Going
// through a fraction settles it: 480 in a window 960 wide is 0.5, or pixel 960 of 1920.
Vec2 WindowBackend::fromWindow(float x, float y) const {
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_.get(), &windowW, &windowH);
  return fromNormalised(x / static_cast<float>(std::max(windowW, 1)), y / static_cast<float>(std::max(windowH, 1)));
}

bool WindowBackend::insideGameArea(Vec2 p) const {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(area_.w) && p.y < static_cast<float>(area_.h);
}

// Keeps a drag that leaves the area on its edge. The far edge itself is allowed, so a clamped
// point may fail insideGameArea(), which excludes it.
Vec2 WindowBackend::clampToGameArea(Vec2 p) const {
  return {std::clamp(p.x, 0.0f, static_cast<float>(area_.w)), std::clamp(p.y, 0.0f, static_cast<float>(area_.h))};
}

// Several events can report the same change, such as minimised and then hidden; the listener hears
// only of a real switch.
void WindowBackend::setBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  presentPending_ = true;
  if (onApplicationPause) onApplicationPause(background);
}

int WindowBackend::displayRate() const {
  SDL_DisplayMode mode{};
  if (!window_ || SDL_GetWindowDisplayMode(window_.get(), &mode) != 0) return 0;
  return mode.refresh_rate;
}

void WindowBackend::setTargetFrameRate(int framesPerSecond) { targetRate_ = framesPerSecond; }

bool WindowBackend::pump(Engine& engine) {
  // While awake, the lower of target and display rate wins: a target of 120 on a 60 Hz display
  // gives 60, a target of 30 stays 30, and a target of 0 or less stands for the default.
  bool running = true;
  // A display that does not say its refresh (Xvfb, some drivers) is taken as the usual 60 Hz:
  // frames beyond what it shows are work for nothing.
  pacer_.setRate(sleeping() ? kSleepingRate : std::min(targetRate_ > 0 ? targetRate_ : FramePacer::kDefaultRate,
                                                           displayRate() > 0 ? displayRate() : FramePacer::kDefaultRate));
  SDL_Event event;
  // Wait for the next frame; an event wakes the wait and is handled at once. A browser paces
  // its frame callbacks itself and must never be blocked.
#ifndef __EMSCRIPTEN__
  const double period = 1.0 / pacer_.rate();
  bool slept = false;
  // The wait is worked out anew after each event, since handling one may set presentPending_ and
  // so end a long sleep. A quit ends the loop at once.
  for (double wait = untilNextFrame(engine); wait > 0.0005 && running; wait = untilNextFrame(engine)) {
    // At 60 frames a second a period is about 16.7 ms: a wait of 10 ms is ordinary pacing, one of
    // 50 ms is sleep that the engine has to be told of.
    slept = slept || wait > period;
    if (waitForEvent(event, wait)) handle(event, engine, running);
  }
  if (slept) engine.passStill(pacer_.wake());
#endif
  while (SDL_PollEvent(&event)) handle(event, engine, running);
  return running;
}

// Keeps the normal pace while something was just drawn, a present is owed or sleeping is off.
// Otherwise the wait reaches to the end of the still time, less what has passed since the frame
// began: 2 s still and 0.25 s gone leave 1.75 s.
double WindowBackend::untilNextFrame(const Engine& engine) const {
  const double paced = pacer_.untilNextFrame();
  if (lastFrameDrew_ || presentPending_ || !(sleepLimit_ > 0)) return paced;
  const double still = std::min(engine.stillFor(), sleepLimit_);
  return still > 0 ? std::max(paced, still - pacer_.sinceFrameStart()) : paced;
}

bool WindowBackend::waitForEvent(SDL_Event& event, double seconds) {
  if (wait_) return wait_(event, seconds);
  if (std::isinf(seconds)) return SDL_WaitEvent(&event) != 0;
  // At least 1 ms, because 0.7 ms would be cut to 0 and the loop would spin. The cap of a day,
  // 86,400,000 ms, keeps the number within an int.
  return SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::min(seconds, 86400.0) * 1000))) != 0;
}

// The pacer is built anew, so its timing starts over; pump() sets its rate again on each call.
void WindowBackend::runOn(FramePacer::Clock clock, EventWait wait) {
  pacer_ = FramePacer(std::move(clock));
  wait_ = std::move(wait);
}

// One pointer is followed at a time: a held mouse button blocks fingers, and a finger blocks the
// mouse. A press must start inside the game area, but its moves and release are clamped, so each
// accepted press can still end in a pointerUp() when let go on the bars.
void WindowBackend::handle(const SDL_Event& event, Engine& engine, bool& running) {
  Input& input = engine.input();
  switch (event.type) {
    case SDL_QUIT: running = false; break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_) renderer_->invalidate();
      presentPending_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          layout(engine);
          noteWindowedSize();
          break;
        case SDL_WINDOWEVENT_EXPOSED: presentPending_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: setBackground(true); break;  // hidden: a browser tab out of sight
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: setBackground(false); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || primaryFinger_) break;
      if (const Vec2 p = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)); insideGameArea(p)) {
        mouseDown_ = true;
        input.pointerDown(p);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_) break;
      input.pointerMove(clampToGameArea(fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
      break;
    case SDL_MOUSEBUTTONUP:
      // mouseDown_ is false for a press that was not accepted, so its release is dropped as well.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      input.pointerUp(clampToGameArea(fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
      break;
    case SDL_FINGERDOWN:
      if (primaryFinger_ || mouseDown_) break;
      if (const Vec2 p = fromNormalised(event.tfinger.x, event.tfinger.y); insideGameArea(p)) {
        primaryFinger_ = event.tfinger.fingerId;
        input.pointerDown(p);
      }
      break;
    case SDL_FINGERMOTION:
      // An empty primaryFinger_ equals no id, so moves of fingers that were not accepted are
      // ignored.
      if (primaryFinger_ == event.tfinger.fingerId)
        input.pointerMove(clampToGameArea(fromNormalised(event.tfinger.x, event.tfinger.y)));
      break;
    case SDL_FINGERUP:
      if (primaryFinger_ != event.tfinger.fingerId) break;
      primaryFinger_.reset();
      input.pointerUp(clampToGameArea(fromNormalised(event.tfinger.x, event.tfinger.y)));
      break;
    case SDL_MOUSEWHEEL:
      // With flipped scrolling SDL reports the opposite sign; negating it gives the game one
      // direction for both settings.
      input.wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY);
      break;
    case SDL_KEYDOWN:
      if (switchesFullscreen(event.key.keysym)) {
        // Repeats are swallowed, so holding the keys does not switch back and forth.
        if (!event.key.repeat) toggleFullscreen();
      } else if (!event.key.repeat) {
        input.keyDown(toKey(event.key.keysym.sym));
      }
      break;
    case SDL_KEYUP:
      if (!switchesFullscreen(event.key.keysym)) input.keyUp(toKey(event.key.keysym.sym));
      break;
    default: break;
  }
}

bool WindowBackend::fullscreen() const {
  // The desktop flag includes the plain SDL_WINDOW_FULLSCREEN bit, so either kind of fullscreen
  // counts.
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowBackend::toggleFullscreen() {
  if (!window_) return;
  const bool on = !fullscreen();
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warning(std::string("window: cannot switch fullscreen (") + SDL_GetError() + ")");
    return;
  }
  // Some window systems leave the window at the screen's size; it goes back to the size it had.
  if (!on) SDL_SetWindowSize(window_.get(), windowedSize_.width, windowedSize_.height);
  log::info(on ? "window: fullscreen" : "window: back in its window");
  presentPending_ = true;
}

// Sizes in fullscreen or maximised are passed over, so windowedSize_ remains the one
// toggleFullscreen() should go back to.
void WindowBackend::noteWindowedSize() {
  if (!window_ || (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (width > 0 && height > 0) windowedSize_ = {width, height};
}

float WindowBackend::frameDelta() { return pacer_.beginFrame(); }

void WindowBackend::present() {
  // The flags are cleared only after this return, so a picture drawn before sleep is still shown
  // on waking.
  if (!sdlRenderer_ || sleeping() || !(drawn_ || presentPending_)) return;
  drawn_ = presentPending_ = false;
  SDL_SetRenderTarget(sdlRenderer_.get(), nullptr);
  // Drawn into the window, the picture is already in place and a clear would wipe it out.
  if (!drawsIntoWindow_) {
    SDL_SetRenderDrawColor(sdlRenderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_.get());
    if (frame_) SDL_RenderCopy(sdlRenderer_.get(), frame_.get(), nullptr, &area_);
  }
  SDL_RenderPresent(sdlRenderer_.get());
  if (!presented_) log::info("window: first frame presented");  // launch benchmarks wait for it
  presented_ = true;
}

bool WindowBackend::saveScreenshot(const std::string& path) {
  if (!sdlRenderer_ || (!frame_ && !drawsIntoWindow_)) {
    log::error("screenshot: no frame to write to " + path);
    return false;
  }
  // Reads the frame texture, or the window when frame_ is null, and then sets the target back to
  // the window.
  SDL_SetRenderTarget(sdlRenderer_.get(), frame_.get());
  if (drawsIntoWindow_) SDL_RenderSetViewport(sdlRenderer_.get(), &area_);
  const bool saved = saveRendererPng(sdlRenderer_.get(), area_.w, area_.h, path);
  SDL_SetRenderTarget(sdlRenderer_.get(), nullptr);
  return saved;
}

}  // namespace eng::sdl
