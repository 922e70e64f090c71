#pragma once
// Draws one engine frame on an SDL renderer (the window's or a software one on a surface):
// the main camera's background, the world sprites in draw order, the world particles, then
// the UI canvases in draw order. Everything is drawn as textured quads through the engine's
// affine transforms, so turned, flipped and scaled objects come out right.
#include <string_view>

#include "engine/art_catalogue.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sdl/asset_locator.h"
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

  // Draws over the whole output of engine.screenSize pixels.
  void draw(const Engine& engine);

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
  void drawQuad(SDL_Texture* texture, const Quad& quad);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  Vec2 screen_{};
  art::Lookup previousArt_;
};

}  // namespace eng::sdl
