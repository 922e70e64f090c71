#include "engine/sdl/renderer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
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

// NaN and infinity become 0, because rounding them to an integer has no defined result.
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
  // The camera moves the world by whole pixels: a shaking camera then moves every upright
  // sprite by the same pixels, and none changes its drawn size (a new raster) on the way.
  t.tx = screen.x / 2 - std::round(t.a * centre.x + t.c * centre.y);
  t.ty = screen.y / 2 - std::round(t.b * centre.x + t.d * centre.y);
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
  // Crumbs fall out of the switch to an empty name, which drawArt takes as a plain coloured quad.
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

// No turn: the quad's corners can sit on whole pixels.
bool upright(const WorldTransform& t) { return t.b == 0 && t.c == 0; }

// Where a local rectangle [min, min + size] (before any fill) is drawn: an upright quad's two
// opposite screen corners, or a turned quad's drawn size.
struct Placement {
  // Decides how the two vectors are read: as corners when true; otherwise to is the drawn size and
  // from stays zero.
  bool upright;
  Vec2 from, to;
};

Placement placementOf(const WorldTransform& t, Vec2 min, Vec2 size) {
  if (upright(t)) return {true, t.apply({min.x, min.y, 0}).xy(), t.apply({min.x + size.x, min.y + size.y, 0}).xy()};
  // The lengths of the transform's two columns are its scale along each local axis, whatever the
  // turn.
  return {false, {}, {length(t.a, t.b) * size.x, length(t.c, t.d) * size.y}};
}

// The raster size: for an upright quad the size between its snapped corners, so the art is
// copied one to one.
std::pair<int, int> rasterSize(const Placement& at) {
  if (at.upright) return {uprightSide(at.from.x, at.to.x), uprightSide(at.from.y, at.to.y)};
  return {pixelCount(at.to.x), pixelCount(at.to.y)};
}

Color withAlpha(Color c, float alphaFactor) { return {c.r, c.g, c.b, c.a * alphaFactor}; }

// A mask's clip rectangle in whole pixels; a 0-size mask keeps a 0-size rectangle (nothing drawn).
SDL_Rect clipPixels(const Rect& clip) {
  // Rounds outwards, so pixels the mask only partly covers stay visible: x 10.3 with width 5.2
  // spans 10 to 16, a width of 6.
  const int left = static_cast<int>(std::floor(clip.x)), top = static_cast<int>(std::floor(clip.y));
  return SDL_Rect{left, top, std::max(0, static_cast<int>(std::ceil(clip.x + clip.width)) - left),
                  std::max(0, static_cast<int>(std::ceil(clip.y + clip.height)) - top)};
}

// Rasters, textures and layers are megabytes each and come and go with scenes and popups:
// given mappings of their own, they go back to the system when freed, instead of leaving a
// heap that only grows (glibc's default soon serves them from the heap).
void returnBigBuffersWhenFreed() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// How many frames of a scene count as its start, whose art the next visit gets ready.
constexpr int kStartFrames = 30;
// Rasterising done for an expected scene per frame, in pixels (at least one raster a frame).
constexpr long kPreparePixelsPerFrame = 512 * 1024;

constexpr Color kSliderBack{0.85f, 0.85f, 0.85f, 1};
constexpr Color kSliderFill{0.38f, 0.75f, 0.36f, 1};
constexpr Color kToggleBox{1, 1, 1, 1};
constexpr Color kToggleMark{0.38f, 0.75f, 0.36f, 1};

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const AssetLocator& assets)
    : renderer_(renderer), textures_(renderer, assets), texts_(renderer, assets.font()), painter_(renderer) {
  returnBigBuffersWhenFreed();
  sceneStarts_.readShipped(assets.root() / "scene-starts.txt");
  // Scenes check their art names against the folder this renderer draws from.
  previousArt_ = art::setLookup([&assets](std::string_view name) { return assets.hasArt(name); });
}

// Puts back the lookup that was found at construction. Renderers whose lives overlap must
// therefore end in reverse order of their creation.
Renderer::~Renderer() { art::setLookup(std::move(previousArt_)); }

void Renderer::keepRastersIn(const std::filesystem::path& folder) {
  textures_.keepRastersIn(RasterStore(folder));
  // Earlier builds kept their lists in screen pixels under another name.
  std::error_code ec;
  std::filesystem::remove(folder / "scene-starts.txt", ec);
  sceneStarts_.keepIn(folder / "scene-art.txt");
}

bool Renderer::drawStraightInto(SDL_Surface* surface) {
  const std::optional<PixelOrder> order = pixelOrderOf(surface);
  painter_.drawStraightInto(order ? surface : nullptr, order.value_or(PixelOrder::Rgba));
  textures_.keepSpans(order);
  texts_.keepSpans(order);
  return order.has_value();
}

// Needed when the target's content is lost: the next draw then paints even an identical frame, and
// tells the painter that nothing on the target is known.
void Renderer::invalidate() {
  shownValid_ = false;
  painter_.invalidate();
}

bool Renderer::draw(const Engine& engine) {
  screen_ = engine.screenSize;
  followScene(engine);
  const Camera* camera = Camera::main();
  frame_.clear();
  frame_.background = camera ? toSdl(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
  frame_.background.a = 255;
  clip_.reset();
  drawWorld(engine);
  drawUi(engine);
  const bool changed = !shownValid_ || !frame_.sameAs(shown_);
  if (changed) painter_.paint(frame_, shownValid_ ? &shown_ : nullptr, screen_);
  std::swap(frame_, shown_);
  shownValid_ = true;
  prepareExpectedScene(engine);
  // Art unused for the moment (a popup closed, the sizes a tween passed through) is kept
  // within a screenful: what a pulse or a popup opened again wants is the art used last, and the
  // big pictures come back from kept or shipped rasters at a small part of a rasterising.
  // The art of the scene that was left goes in the new scene's second frame, so the first,
  // drawn from art made ready, does not also pay for letting it go, and before anything is made
  // ready there; what this scene drew at its start last time stays, wanted in a moment.
  const bool leftArtGoesNow = sceneChanged_ && framesInScene_ >= 2;
  textures_.endFrame(sceneChanged_ && !leftArtGoesNow ? std::numeric_limits<long>::max() : 4l * screenWidth() * screenHeight());
  texts_.endFrame();
  if (leftArtGoesNow) {
    const SceneStarts::Art* start = sceneStarts_.find(sceneName_, screenWidth(), screenHeight());
    textures_.forgetUnused(start ? *start : SceneStarts::Art{});
    texts_.forgetUnused();
    sceneChanged_ = false;
  }
  return changed;
}

void Renderer::followScene(const Engine& engine) {
  if (engine.activeSceneIndex() != scene_) {
    // A scene left before its start was over is remembered with what it has drawn so far. A longer
    // one was already saved by the line at the end of this function. This must run before
    // sceneName_ changes, as the list is saved under that name.
    if (framesInScene_ <= kStartFrames && scene_ >= 0) rememberStart();
    scene_ = engine.activeSceneIndex();
    sceneName_ = engine.activeSceneName();
    sceneChanged_ = true;
    framesInScene_ = 0;
    startArt_.clear();
    textures_.startRecording();
  }
  // True once per visit, on frame 31 and before it is drawn, so the list covers exactly the first
  // 30 frames.
  if (++framesInScene_ == kStartFrames + 1) rememberStart();
}

void Renderer::rememberStart() {
  // What was drawn from a raster of its own; sizes a stand-in covered were passing ones.
  SceneStarts::Design design;
  // Recorded sizes are matched with the design rasters drawArt noted for them; a key without a
  // match adds nothing.
  for (const TextureCache::Key& key : textures_.takeRecorded())
    if (auto it = startArt_.find(key); it != startArt_.end()) design.insert(design.end(), it->second.begin(), it->second.end());
  startArt_.clear();
  // An empty list is not saved, so it cannot replace one remembered from an earlier visit.
  if (!design.empty()) sceneStarts_.remember(sceneName_, screenWidth(), screenHeight(), std::move(design));
}

void Renderer::prepareExpectedScene(const Engine& engine) {
  // What is ready is kept while the scene is expected. What is missing is made a few a frame,
  // once the art of the scene left has gone, and not in a scene's first frame, which makes its own.
  const int scene = engine.expectedScene();
  if (scene < 0 || scene == scene_ || scene >= static_cast<int>(engine.scenes().size())) return;
  long budget = framesInScene_ > 2 ? kPreparePixelsPerFrame : 0;
  if (const SceneStarts::Art* art = sceneStarts_.find(engine.scenes()[scene].name, screenWidth(), screenHeight()))
    for (const TextureCache::Key& key : *art) textures_.prepare(key, budget);
}

// Sprites go in first and world particles after them, so particles lie above every sprite. Without
// a main camera nothing is added and only the background shows.
void Renderer::drawWorld(const Engine& engine) {
  space_ = DesignSpace::World;
  const Camera* camera = Camera::main();
  if (!camera) return;
  const WorldTransform view = worldToScreen(*camera, screen_);
  for (auto* sprite : SpriteRenderer::drawList(engine)) {
    // Written as a negated test so that a NaN size is skipped too.
    if (sprite->sprite.empty() || !(sprite->size.x > 0 && sprite->size.y > 0)) continue;
    // An offset of minus half the size centres the sprite on its object's origin.
    drawArt(sprite->sprite, Quad{view * sprite->gameObject().worldTransform(), sprite->size * -0.5f, sprite->size,
                                 sprite->color, sprite->flipX, sprite->flipY});
  }
  for (auto* system : engine.FindObjectsOfType<ParticleSystem>())
    if (!system->uiSpace && system->isActiveAndEnabled()) drawParticles(*system, view, 1);
}

void Renderer::drawUi(const Engine& engine) {
  space_ = DesignSpace::Ui;
  for (GameObject* object : UIDrawOrder(engine)) {
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) continue;
    const std::optional<Rect> mask = ClipRectOf(*object);
    // Set anew for each object, including to none, so a mask does not carry over to the next
    // object.
    clip_ = mask ? std::optional<SDL_Rect>(clipPixels(*mask)) : std::nullopt;
    const WorldTransform toScreen = rect->screenTransform();
    const Vec2 min = rect->localRectMin(), size = rect->rectSize();
    for (auto& component : object->components()) {
      if (component->isDestroyed() || !component->enabled()) continue;
      // The first matching type wins, and components of other types are passed over. Their order
      // on the object is the order in which they are drawn.
      if (auto* image = dynamic_cast<const Image*>(component.get())) {
        drawImage(*image, toScreen, min, size);
      } else if (auto* label = dynamic_cast<const Label*>(component.get())) {
        drawLabel(*label, toScreen, min, size);
      } else if (auto* slider = dynamic_cast<const Slider*>(component.get())) {
        // The built-in look is only for a slider with no parts of its own; with any of them set,
        // the scene's own objects show the value.
        if (!slider->fillRect && !slider->fillImage && !slider->handleRect) drawDefaultSlider(*slider, toScreen, min, size);
      } else if (auto* toggle = dynamic_cast<const Toggle*>(component.get())) {
        if (!toggle->checkmark && !object->GetComponent<Graphic>()) drawDefaultToggle(*toggle, toScreen, min, size);
      } else if (auto* system = dynamic_cast<const ParticleSystem*>(component.get())) {
        // UI particles move in the element's local space and fade with its group; the world ones
        // were drawn by drawWorld.
        if (system->uiSpace) drawParticles(*system, toScreen, GroupAlpha(*object));
      }
    }
  }
}

void Renderer::drawImage(const Image& image, const WorldTransform& toScreen, Vec2 min, Vec2 size) {
  Quad quad{toScreen, min, size, image.drawColor()};
  // A fill amount that is not finite counts as 0, and drawQuad then drops the image.
  quad.fill = std::clamp(std::isfinite(image.fillAmount) ? image.fillAmount : 0.0f, 0.0f, 1.0f);
  if (image.sprite.empty()) {
    drawArt({}, quad);
    return;
  }
  if (image.preserveAspect && size.x > 0 && size.y > 0) {
    const float aspect = textures_.aspect(image.sprite);
    // Fits the art inside the rectangle and centres it. Square art in 200 by 100 becomes 100 by
    // 100, moved 50 to the right; art of aspect 4 becomes 200 by 50, moved up 25.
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
  const Color colour = label.drawColor();
  const TextPicture text = texts_.get(label.text, pixelSize, wrap, textAlign(label.horizontalAlign), toSdl(colour));
  if (!text.texture && !text.spans) return;
  const Vec2 textSize{static_cast<float>(text.width) * text.scale / scaleX, static_cast<float>(text.height) * text.scale / scaleY};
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
  drawQuad(text.texture, text.id, false, Quad{toScreen, at, textSize, {1, 1, 1, colour.a}}, text.spans);  // the colour is in the glyphs
}

void Renderer::drawDefaultSlider(const Slider& slider, const WorldTransform& toScreen, Vec2 min, Vec2 size) {
  const float alpha = GroupAlpha(slider.gameObject());
  // The bar takes the middle 40% of the height: in an element 50 high it runs from 15 to 35.
  const Vec2 barMin{min.x, min.y + size.y * 0.3f}, barSize{size.x, size.y * 0.4f};
  drawArt({}, Quad{toScreen, barMin, barSize, withAlpha(kSliderBack, alpha)});
  Quad fill{toScreen, barMin, barSize, withAlpha(kSliderFill, alpha)};
  // At 0 the green part has no width and drawQuad leaves it out, so only the grey bar remains.
  fill.fill = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
  drawArt({}, fill);
}

void Renderer::drawDefaultToggle(const Toggle& toggle, const WorldTransform& toScreen, Vec2 min, Vec2 size) {
  const float alpha = GroupAlpha(toggle.gameObject());
  drawArt({}, Quad{toScreen, min, size, withAlpha(kToggleBox, alpha)});
  // The mark is inset by a fifth on each side: 0.2 + 0.6 + 0.2 of the box.
  if (toggle.isOn()) drawArt({}, Quad{toScreen, min + size * 0.2f, size * 0.6f, withAlpha(kToggleMark, alpha)});
}

// Each particle's position and turn are applied first and then toScreen, so a system follows its
// camera or UI element. A turned particle takes the unsnapped path in placementOf and drawQuad.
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
    drawQuad(nullptr, 0, quad.color.a >= 1, quad);
    return;
  }
  const Placement at = placementOf(quad.toScreen, quad.min, quad.size);
  const auto [width, height] = rasterSize(at);
  const Picture picture = textures_.get(name, width, height);
  if (framesInScene_ <= kStartFrames) {
    const std::string art(name);
    startArt_[{art, width, height}].insert(at.upright ? uprightDesign(art, space_, screen_, at.from, at.to)
                                                      : turnedDesign(art, space_, screen_, at.to));
  }
  Quad drawn = quad;
  if (picture.placeholder) drawn.color = {1, 1, 1, quad.color.a};  // a tint could hide the placeholder
  drawQuad(picture.texture, picture.id, picture.opaque && drawn.color.a >= 1, drawn, picture.spans);
}

void Renderer::drawQuad(SDL_Texture* texture, std::uint64_t pictureId, bool opaque, const Quad& quad, const SpanArt* spans) {
  if (!(quad.size.x > 0 && quad.size.y > 0) || !(quad.fill > 0) || !(quad.color.a > 0)) return;
  const float right = quad.min.x + quad.size.x * quad.fill, top = quad.min.y + quad.size.y;
  const std::array<Vec3, 4> local{{{quad.min.x, top, 0}, {right, top, 0}, {right, quad.min.y, 0}, {quad.min.x, quad.min.y, 0}}};
  const std::array<Vec2, 4> uv{{{0, 0}, {quad.fill, 0}, {quad.fill, 1}, {0, 1}}};
  const SDL_Color color = toSdl(quad.color);
  const bool snap = upright(quad.toScreen);
  DrawItem item{texture, pictureId, spans, {}, opaque, clip_};
  float left = INFINITY, rightmost = -INFINITY, upper = INFINITY, lower = -INFINITY;
  for (std::size_t i = 0; i < 4; ++i) {
    Vec3 p = quad.toScreen.apply(local[i]);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (snap) p = {snapToPixel(p.x), snapToPixel(p.y), p.z};
    left = std::min(left, p.x);
    rightmost = std::max(rightmost, p.x);
    upper = std::min(upper, p.y);
    lower = std::max(lower, p.y);
    const float u = quad.flipX ? quad.fill - uv[i].x : uv[i].x;
    const float v = quad.flipY ? 1 - uv[i].y : uv[i].y;
    item.vertices[i] = SDL_Vertex{{p.x, p.y}, color, {u, v}};
  }
  if (left == rightmost || upper == lower) return;  // less than half a pixel
  int textureWidth = 0, textureHeight = 0;
  if (spans) {
    textureWidth = spans->width();
    textureHeight = spans->height();
  } else if (texture && snap) {
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  }
  item.resampled = (texture || spans) && snap &&
                   (quad.flipX || quad.flipY || quad.fill < 1 || static_cast<float>(textureWidth) != rightmost - left ||
                    static_cast<float>(textureHeight) != lower - upper);
  if (rightmost < 0 || lower < 0 || left > screen_.x || upper > screen_.y) return;  // off screen
  if (clip_ && (clip_->w == 0 || clip_->h == 0)) return;  // masked away
  frame_.items.push_back(item);
}

}  // namespace eng::sdl
