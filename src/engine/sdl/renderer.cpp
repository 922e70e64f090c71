#include "engine/sdl/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/art_catalogue.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/rect_mask.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace eng::sdl {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
float length(float x, float y) { return std::sqrt(x * x + y * y); }

// World to screen pixels through the camera: the inverse of its view, scaled and y flipped.
WorldTransform worldToScreen(const Camera& camera, Vec2 screen) {
  const float ppu = camera.pixelsPerUnit();
  const float r = camera.gameObject().eulerAngles().z * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  const Vec3 centre = camera.gameObject().position();
  WorldTransform t;
  t.a = ppu * cs;
  t.c = ppu * sn;
  t.b = ppu * sn;
  t.d = -ppu * cs;
  t.tx = screen.x / 2 - (t.a * centre.x + t.c * centre.y);
  t.ty = screen.y / 2 - (t.b * centre.x + t.d * centre.y);
  return t;
}

WorldTransform translateRotate(Vec2 position, float degrees) {
  const float r = degrees * kDegToRad;
  WorldTransform t;
  t.a = t.d = std::cos(r);
  t.b = std::sin(r);
  t.c = -t.b;
  t.tx = position.x;
  t.ty = position.y;
  return t;
}

// The particles' own art; crumbs are plain bits of colour.
std::string_view particleArt(ParticleKind kind) {
  switch (kind) {
    case ParticleKind::Fire: return "fire";
    case ParticleKind::Steam:
    case ParticleKind::Smoke: return "steam";
    case ParticleKind::Sparkles: return "sparkle";
    case ParticleKind::Confetti: return "confetti";
    case ParticleKind::Crumbs: break;
  }
  return {};
}

TextAlign textAlign(Label::HorizontalAlign align) {
  switch (align) {
    case Label::HorizontalAlign::Left: return TextAlign::Left;
    case Label::HorizontalAlign::Right: return TextAlign::Right;
    case Label::HorizontalAlign::Center: break;
  }
  return TextAlign::Center;
}

Color withAlpha(Color c, float alphaFactor) { return {c.r, c.g, c.b, c.a * alphaFactor}; }

// The renderer's clip rectangle for masked UI, changed only when it differs, reset at the end.
class ClipState {
 public:
  explicit ClipState(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ClipState() {
    if (current_) SDL_RenderSetClipRect(renderer_, nullptr);
  }
  ClipState(const ClipState&) = delete;
  ClipState& operator=(const ClipState&) = delete;
  void set(const std::optional<Rect>& clip) {
    std::optional<SDL_Rect> next;
    if (clip) {
      const int left = static_cast<int>(std::floor(clip->x)), top = static_cast<int>(std::floor(clip->y));
      next = SDL_Rect{left, top, std::max(0, static_cast<int>(std::ceil(clip->x + clip->width)) - left),
                      std::max(0, static_cast<int>(std::ceil(clip->y + clip->height)) - top)};
    }
    if (sameRect(next, current_)) return;
    current_ = next;
    // An empty clip rectangle would mean "no clipping" to SDL; a 0-size mask draws nothing.
    if (current_ && (current_->w == 0 || current_->h == 0)) current_ = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, current_ ? &*current_ : nullptr);
  }

 private:
  static bool sameRect(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (!a || !b) return !a && !b;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
  }
  SDL_Renderer* renderer_;
  std::optional<SDL_Rect> current_;
};

constexpr Color kSliderBack{0.85f, 0.85f, 0.85f, 1};
constexpr Color kSliderFill{0.38f, 0.75f, 0.36f, 1};
constexpr Color kToggleBox{1, 1, 1, 1};
constexpr Color kToggleMark{0.38f, 0.75f, 0.36f, 1};

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const AssetLocator& assets)
    : renderer_(renderer), textures_(renderer, assets), texts_(renderer, assets.font()) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Scenes check their art names against the folder this renderer draws from.
  previousArt_ = art::setLookup([&assets](std::string_view name) { return std::filesystem::exists(assets.art(name)); });
}

Renderer::~Renderer() { art::setLookup(std::move(previousArt_)); }

void Renderer::draw(const Engine& engine) {
  screen_ = engine.screenSize;
  const Camera* camera = Camera::main();
  const SDL_Color background = camera ? toSdl(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
  SDL_RenderClear(renderer_);
  drawWorld(engine);
  drawUi(engine);
  textures_.endFrame();
  texts_.endFrame();
}

void Renderer::drawWorld(const Engine& engine) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const WorldTransform view = worldToScreen(*camera, screen_);
  for (auto* sprite : SpriteRenderer::drawList(engine)) {
    if (sprite->sprite.empty() || !(sprite->size.x > 0 && sprite->size.y > 0)) continue;
    drawArt(sprite->sprite, Quad{view * sprite->gameObject().worldTransform(), sprite->size * -0.5f, sprite->size,
                                 sprite->color, sprite->flipX, sprite->flipY});
  }
  for (auto* system : engine.FindObjectsOfType<ParticleSystem>())
    if (!system->uiSpace && system->isActiveAndEnabled()) drawParticles(*system, view, 1);
}

void Renderer::drawUi(const Engine& engine) {
  ClipState clip(renderer_);
  for (GameObject* object : UIDrawOrder(engine)) {
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) continue;
    clip.set(ClipRectOf(*object));
    const WorldTransform toScreen = rect->screenTransform();
    const Vec2 min = rect->localRectMin(), size = rect->rectSize();
    for (auto& component : object->components()) {
      if (component->isDestroyed() || !component->enabled()) continue;
      if (auto* image = dynamic_cast<const Image*>(component.get())) {
        drawImage(*image, toScreen, min, size);
      } else if (auto* label = dynamic_cast<const Label*>(component.get())) {
        drawLabel(*label, toScreen, min, size);
      } else if (auto* slider = dynamic_cast<const Slider*>(component.get())) {
        if (!slider->fillRect && !slider->handleRect) drawDefaultSlider(*slider, toScreen, min, size);
      } else if (auto* toggle = dynamic_cast<const Toggle*>(component.get())) {
        if (!toggle->checkmark && !object->GetComponent<Graphic>()) drawDefaultToggle(*toggle, toScreen, min, size);
      } else if (auto* system = dynamic_cast<const ParticleSystem*>(component.get())) {
        if (system->uiSpace) drawParticles(*system, toScreen, GroupAlpha(*object));
      }
    }
  }
}

void Renderer::drawImage(const Image& image, const WorldTransform& toScreen, Vec2 min, Vec2 size) {
  Quad quad{toScreen, min, size, image.drawColor()};
  quad.fill = std::clamp(std::isfinite(image.fillAmount) ? image.fillAmount : 0.0f, 0.0f, 1.0f);
  if (image.sprite.empty()) {
    drawQuad(nullptr, quad);
    return;
  }
  if (image.preserveAspect && size.x > 0 && size.y > 0) {
    const float aspect = textures_.aspect(image.sprite);
    const Vec2 fitted = aspect > size.x / size.y ? Vec2{size.x, size.x / aspect} : Vec2{size.y * aspect, size.y};
    quad.min = min + (size - fitted) * 0.5f;
    quad.size = fitted;
  }
  drawArt(image.sprite, quad);
}

void Renderer::drawLabel(const Label& label, const WorldTransform& toScreen, Vec2 min, Vec2 size) {
  const float scaleX = length(toScreen.a, toScreen.b), scaleY = length(toScreen.c, toScreen.d);
  if (!(scaleX > 0 && scaleY > 0) || !std::isfinite(label.fontSize)) return;
  const int pixelSize = static_cast<int>(std::lround(std::clamp(label.fontSize * scaleY, 0.0f, 1e4f)));
  const int wrap = std::max(1, static_cast<int>(std::floor(size.x * scaleX)));
  const TextPicture text = texts_.get(label.text, pixelSize, wrap, textAlign(label.horizontalAlign));
  if (!text.texture) return;
  const Vec2 textSize{static_cast<float>(text.width) / scaleX, static_cast<float>(text.height) / scaleY};
  Vec2 at = min;  // the text block's bottom-left in the element's space (y up)
  switch (label.horizontalAlign) {
    case Label::HorizontalAlign::Left: break;
    case Label::HorizontalAlign::Center: at.x += (size.x - textSize.x) / 2; break;
    case Label::HorizontalAlign::Right: at.x += size.x - textSize.x; break;
  }
  switch (label.verticalAlign) {
    case Label::VerticalAlign::Bottom: break;
    case Label::VerticalAlign::Middle: at.y += (size.y - textSize.y) / 2; break;
    case Label::VerticalAlign::Top: at.y += size.y - textSize.y; break;
  }
  drawQuad(text.texture, Quad{toScreen, at, textSize, label.drawColor()});
}

void Renderer::drawDefaultSlider(const Slider& slider, const WorldTransform& toScreen, Vec2 min, Vec2 size) {
  const float alpha = GroupAlpha(slider.gameObject());
  const Vec2 barMin{min.x, min.y + size.y * 0.3f}, barSize{size.x, size.y * 0.4f};
  drawQuad(nullptr, Quad{toScreen, barMin, barSize, withAlpha(kSliderBack, alpha)});
  Quad fill{toScreen, barMin, barSize, withAlpha(kSliderFill, alpha)};
  fill.fill = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
  drawQuad(nullptr, fill);
}

void Renderer::drawDefaultToggle(const Toggle& toggle, const WorldTransform& toScreen, Vec2 min, Vec2 size) {
  const float alpha = GroupAlpha(toggle.gameObject());
  drawQuad(nullptr, Quad{toScreen, min, size, withAlpha(kToggleBox, alpha)});
  if (toggle.isOn())
    drawQuad(nullptr, Quad{toScreen, min + size * 0.2f, size * 0.6f, withAlpha(kToggleMark, alpha)});
}

void Renderer::drawParticles(const ParticleSystem& system, const WorldTransform& toScreen, float alpha) {
  const std::string_view art = particleArt(system.kind);
  for (const Particle& particle : system.particles()) {
    if (!(particle.size > 0)) continue;
    const Vec2 size{particle.size, particle.size};
    drawArt(art, Quad{toScreen * translateRotate(particle.position, particle.rotation), size * -0.5f, size,
                      withAlpha(particle.color, alpha)});
  }
}

void Renderer::drawArt(std::string_view name, const Quad& quad) {
  if (name.empty()) {
    drawQuad(nullptr, quad);
    return;
  }
  const WorldTransform& t = quad.toScreen;
  const float width = length(t.a, t.b) * quad.size.x, height = length(t.c, t.d) * quad.size.y;
  const Picture picture = textures_.get(name, width, height);
  if (!picture.placeholder) {
    drawQuad(picture.texture, quad);
    return;
  }
  Quad plain = quad;  // a tint could hide the placeholder; only the fade is kept
  plain.color = {1, 1, 1, quad.color.a};
  drawQuad(picture.texture, plain);
}

void Renderer::drawQuad(SDL_Texture* texture, const Quad& quad) {
  if (!(quad.size.x > 0 && quad.size.y > 0) || !(quad.fill > 0) || !(quad.color.a > 0)) return;
  const float right = quad.min.x + quad.size.x * quad.fill, top = quad.min.y + quad.size.y;
  const std::array<Vec3, 4> local{{{quad.min.x, top, 0}, {right, top, 0}, {right, quad.min.y, 0}, {quad.min.x, quad.min.y, 0}}};
  const std::array<Vec2, 4> uv{{{0, 0}, {quad.fill, 0}, {quad.fill, 1}, {0, 1}}};
  const SDL_Color color = toSdl(quad.color);
  std::array<SDL_Vertex, 4> vertices{};
  float left = INFINITY, rightmost = -INFINITY, upper = INFINITY, lower = -INFINITY;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec3 p = quad.toScreen.apply(local[i]);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    left = std::min(left, p.x);
    rightmost = std::max(rightmost, p.x);
    upper = std::min(upper, p.y);
    lower = std::max(lower, p.y);
    const float u = quad.flipX ? quad.fill - uv[i].x : uv[i].x;
    const float v = quad.flipY ? 1 - uv[i].y : uv[i].y;
    vertices[i] = SDL_Vertex{{p.x, p.y}, color, {u, v}};
  }
  if (rightmost < 0 || lower < 0 || left > screen_.x || upper > screen_.y) return;  // off screen
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices.data(), 4, kIndices.data(), 6);
}

}  // namespace eng::sdl
