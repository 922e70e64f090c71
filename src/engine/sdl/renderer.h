#pragma once
// Draws one engine frame on an SDL renderer (the window's or a software one on a surface):
// the main camera's background, the world sprites in draw order, the world particles, then
// the UI canvases in draw order. Everything is drawn as textured quads through the engine's
// affine transforms, so turned, flipped and scaled objects come out right; upright quads sit
// on whole pixels and their art is rasterised at that size, so it is copied one to one.
//
// The frame is first gathered as a draw list and compared with the one on the target: an
// unchanged frame draws nothing, and the painter keeps the unchanged bottom part in a layer.
// On a surface the painter may write (drawStraightInto), it draws upright art itself.
//
// Art follows the scenes: the rasters a scene's first frames draw are listed (the game ships
// its lists with its art; what this install draws is kept with the rasters), and while the
// game says which scene comes next (Engine::expectScene: a loading screen its target, a scene
// about to leave the loading screen) they are made ready a few a frame, so that scene's first
// frame finds them, on a fresh install too. Nothing is kept ready for a scene not expected.
// The art of a scene that was left goes once the next scene has drawn its first frame.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/art_catalogue.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sdl/asset_locator.h"
#include "engine/sdl/draw_list.h"
#include "engine/sdl/layer_painter.h"
#include "engine/sdl/raster_geometry.h"
#include "engine/sdl/scene_starts.h"
#include "engine/sdl/text_cache.h"
#include "engine/sdl/texture_cache.h"

namespace eng {
class Engine;
class Image;
class Label;
class ParticleSystem;
class Slider;
class Toggle;
}  // namespace eng

namespace eng::sdl {

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, const AssetLocator& assets);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws over the whole output of engine.screenSize pixels, unless the picture would be the
  // one already there. True when something was drawn.
  bool draw(const Engine& engine);
  // The target lost what was drawn on it (remade, or a lost device): the next draw draws all.
  void invalidate();
  // Keeps big rasters in `folder` between runs, so later starts read them instead of
  // rasterising again.
  void keepRastersIn(const std::filesystem::path& folder);
  // The renderer is SDL's software one drawing into `surface`: when the painter knows its
  // pixels' order (pixel_order.h), copies of art are drawn straight onto them, and art is kept
  // in that order (false: SDL draws everything; so does a null surface).
  bool drawStraightInto(SDL_Surface* surface);
  // Whether the painter keeps the frame's unchanged bottom in a layer (on by default).
  void keepLayer(bool keep) { painter_.keepLayer(keep); }

  // For tests and benchmarks: what the last drawn frame took from the layer, and the caches.
  std::size_t itemsFromLayer() const { return painter_.itemsFromLayer(); }
  const SDL_Rect& paintedRegion() const { return painter_.paintedRegion(); }
  void setPartialPaint(bool partial) { painter_.setPartialPaint(partial); }
  const TextureCache& textures() const { return textures_; }
  // Textures made for art and text so far: what was rasterised and uploaded.
  std::size_t uploads() const { return textures_.made() + texts_.made(); }

 private:
  // A quad: the local rectangle [min, min + size] (y up) mapped to the screen by `toScreen`.
  struct Quad {
    WorldTransform toScreen;
    Vec2 min, size;
    Color color;
    bool flipX = false, flipY = false;
    float fill = 1;  // the part of the width drawn, from the left
  };

  void drawWorld(const Engine& engine);
  void drawUi(const Engine& engine);
  void drawImage(const Image& image, const WorldTransform& toScreen, Vec2 min, Vec2 size);
  void drawLabel(const Label& label, const WorldTransform& toScreen, Vec2 min, Vec2 size);
  void drawDefaultSlider(const Slider& slider, const WorldTransform& toScreen, Vec2 min, Vec2 size);
  void drawDefaultToggle(const Toggle& toggle, const WorldTransform& toScreen, Vec2 min, Vec2 size);
  void drawParticles(const ParticleSystem& system, const WorldTransform& toScreen, float alpha);
  // The named art at the quad's drawn size (nothing drawn for an empty name).
  void drawArt(std::string_view name, const Quad& quad);
  // Adds the quad to the frame's draw list (drawn with `texture`, or as a plain colour).
  void drawQuad(SDL_Texture* texture, std::uint64_t pictureId, bool opaque, const Quad& quad, const SpanArt* spans = nullptr);
  // Scene changes: what the scene left drew first, and the art released.
  void followScene(const Engine& engine);
  // A step of getting the art of the scene that comes next ready.
  void prepareExpectedScene(const Engine& engine);
  void rememberStart();
  int screenWidth() const { return static_cast<int>(std::lround(screen_.x)); }
  int screenHeight() const { return static_cast<int>(std::lround(screen_.y)); }

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  LayerPainter painter_;
  DrawList frame_, shown_;  // the frame being gathered, and the one on the target
  std::optional<SDL_Rect> clip_;  // the mask of the UI element being gathered
  bool shownValid_ = false;
  int scene_ = -1;
  std::string sceneName_;
  bool sceneChanged_ = false;
  int framesInScene_ = 0;
  DesignSpace space_ = DesignSpace::World;  // of what is being gathered
  std::map<TextureCache::Key, std::set<DesignRaster>> startArt_;  // where this scene's start drew each raster
  SceneStarts sceneStarts_;
  Vec2 screen_{};
  art::Lookup previousArt_;
};

}  // namespace eng::sdl
