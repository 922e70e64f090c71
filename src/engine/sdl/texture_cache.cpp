#include "engine/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "engine/log.h"
#include "engine/sdl/svg_shape.h"
#include "engine/text_file.h"

namespace eng::sdl {
namespace {

// About ten seconds at 60 frames a second: scene art survives a popup, a passing size does not.
constexpr long kIdleFrames = 600;
// The box an SVG is fitted into to learn its shape.
constexpr int kAspectProbe = 64;
// The game's art is a few kilobytes a picture; anything near this is not its art.
constexpr std::size_t kArtFileLimit = 16u << 20;

// The lower bound gives a quad of no width or height a raster of one pixel.
int clampSide(int pixels) { return std::clamp(pixels, 1, TextureCache::kMaxSide); }

// Expects four-byte pixels with an alpha mask, which isOpaque() sees to. A surface that cannot be
// locked counts as not opaque.
bool alphaAllOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    // The pitch counts bytes and may include padding, so rows are stepped in bytes and only then
    // read as pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & format->Amask) != format->Amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return opaque;
}

}  // namespace

// A colour key makes some pixels vanish, so it rules opacity out. Without alpha or a palette the
// answer is yes at once; a palette may hold alpha, so such surfaces, like those with alpha in
// smaller pixels, are converted and scanned. Null or a failed conversion gives false.
bool isOpaque(SDL_Surface* surface) {
  if (!surface) return false;
  if (SDL_HasColorKey(surface)) return false;
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel == 4 && format->Amask != 0) return alphaAllOpaque(surface);
  if (format->Amask == 0 && !format->palette) return true;
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  return rgba && alphaAllOpaque(rgba.get());
}

TextureCache::TextureCache(SDL_Renderer* renderer, const AssetLocator& assets)
    : renderer_(renderer), assets_(assets), shipped_(assets.readyArt()), cache_(kIdleFrames) {}

Picture TextureCache::get(std::string_view name, int width, int height) {
  const int w = clampSide(width), h = clampSide(height);
  const std::string key(name);
  const bool bitmap = bitmaps_.contains(name);
  Key cacheKey{key, bitmap ? 0 : w, bitmap ? 0 : h};
  if (auto* entry = cache_.find(cacheKey)) {
    if (recording_) recorded_.insert(cacheKey);
    return entry->picture;
  }
  // A size seen for the first time is drawn from a raster that is already there; only a size
  // asked for in two frames running is worth rasterising.
  const bool steady = askedLastFrame_.contains(cacheKey);
  if (!steady) {
    if (const Picture* other = standIn(key, w, h)) {
      askedThisFrame_.insert(std::move(cacheKey));
      return *other;
    }
  }
  if (failed_.contains(name)) return store(std::move(cacheKey), makePlaceholder(w, h), true);

  if (auto runs = loadRuns(key, w, h)) {
    if (recording_) recorded_.insert(cacheKey);
    return keep(std::move(cacheKey), std::move(runs), false);
  }
  bool isSvg = true;
  SurfacePtr surface = load(key, w, h, isSvg);
  if (!surface) return store(std::move(cacheKey), makePlaceholder(w, h), true);
  if (!isSvg) {
    bitmaps_.insert(key);
    cacheKey = Key{key, 0, 0};
  }
  if (recording_) recorded_.insert(cacheKey);
  return store(std::move(cacheKey), std::move(surface), false);
}

void TextureCache::forgetUnused(const std::vector<Key>& keep) {
  // The lookup counts as a use, which carries these keys through the forgetting below.
  for (const Key& key : keep) cache_.find(key);
  cache_.forgetIdle(1);
}

void TextureCache::startRecording() {
  recorded_.clear();
  recording_ = true;
}

// Ends the recording as well; the keys come out sorted and without duplicates because they were
// held in a set.
std::vector<TextureCache::Key> TextureCache::takeRecorded() {
  recording_ = false;
  std::vector<Key> taken(recorded_.begin(), recorded_.end());
  recorded_.clear();
  return taken;
}

void TextureCache::prepare(const Key& key, long& pixelBudget) {
  if (cache_.find(key) || pixelBudget <= 0 || failed_.contains(std::get<0>(key))) return;
  const auto& [name, width, height] = key;
  if (auto runs = loadRuns(name, std::max(width, 1), std::max(height, 1))) {
    pixelBudget -= static_cast<long>(runs->width()) * runs->height();
    keep(key, std::move(runs), false);
    return;
  }
  bool isSvg = true;
  SurfacePtr surface = load(name, std::max(width, 1), std::max(height, 1), isSvg);
  if (!surface) return;  // said once; drawn as a placeholder when the scene asks for it
  pixelBudget -= static_cast<long>(surface->w) * surface->h;
  store(key, std::move(surface), false);
}

const Picture* TextureCache::standIn(const std::string& name, int width, int height) {
  const Key* best = nullptr;
  const Entry* bestEntry = nullptr;
  bool bestCovers = false;
  cache_.visitFrom(Key{name, 0, 0}, [&](const Key& key, const Entry& entry) {
    if (std::get<0>(key) != name) return false;
    if (!entry.texture && !entry.spans) return true;
    const bool covers = entry.picture.width >= width && entry.picture.height >= height;
    // Blown up more than twice, a raster no longer looks like the art (a bar growing from
    // nothing would show its first sliver): the size is rasterised instead.
    if (!covers && (std::get<1>(key) * 2 < width || std::get<2>(key) * 2 < height)) return true;
    const int area = entry.picture.width * entry.picture.height;
    const int bestArea = bestEntry ? bestEntry->picture.width * bestEntry->picture.height : 0;
    // Scaling down looks better than scaling up: the smallest raster that covers the size,
    // else the largest there is.
    if (!bestEntry || (covers && !bestCovers) || (covers == bestCovers && (covers ? area < bestArea : area > bestArea))) {
      best = &key;
      bestEntry = &entry;
      bestCovers = covers;
    }
    return true;
  });
  if (!best) return nullptr;
  return &cache_.find(*best)->picture;
}

float TextureCache::aspect(std::string_view name) {
  if (auto it = aspects_.find(name); it != aspects_.end()) return it->second;
  float aspect = 1;
  bool isSvg = true;
  const std::string art(name);
  const std::filesystem::path& path = assets_.art(art);
  std::optional<float> fitted;
  if (!failed_.contains(name) && path.extension() != ".png")
    if (const std::string* svg = svgText(art, path)) fitted = fittedAspect(*svg, kAspectProbe);
  if (fitted) aspect = *fitted;
  else if (!failed_.contains(name))
    if (SurfacePtr probe = load(art, kAspectProbe, kAspectProbe, isSvg, false); probe && probe->h > 0)
      aspect = static_cast<float>(probe->w) / static_cast<float>(probe->h);
  aspects_.emplace(std::string(name), aspect);
  return aspect;
}

void TextureCache::endFrame(long idleBytes) {
  cache_.trimIdle(idleBytes, [](const Entry& entry) {
    return entry.spans ? static_cast<long>(entry.spans->bytes()) : 4l * entry.picture.width * entry.picture.height;
  });
  cache_.endFrame();
  askedLastFrame_ = std::move(askedThisFrame_);
  askedThisFrame_.clear();
}

SurfacePtr TextureCache::load(const std::string& name, int width, int height, bool& isSvg, bool exactSize) {
  const std::filesystem::path& path = assets_.art(name);
  isSvg = path.extension() != ".png";
  if (!isSvg) {
    const TextFile file = readArt(name, path);
    if (file.status != TextFile::Status::Read) return nullptr;
    SDL_RWops* bytes = SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size()));
    SurfacePtr surface(bytes ? IMG_Load_RW(bytes, 1) : nullptr);
    if (!surface) reportOnce(name, "cannot read " + path.string() + " (" + IMG_GetError() + ")");
    return surface;
  }
  const std::string* svg = svgText(name, path);
  if (!svg) return nullptr;
  // A probe of the art's own shape is rasterised: files hold rasters in the shape they were drawn.
  if (exactSize) {
    if (SurfacePtr kept = store_.find(name, *svg, width, height)) return kept;
    if (SurfacePtr ready = shipped_.find(name, *svg, width, height)) return ready;
  }
  SurfacePtr surface = rasterise(name, path.string(), *svg, width, height);
  // The rasteriser keeps the art's own shape; art drawn in another shape is stretched once
  // here, so every frame copies it one to one (a scaled blended copy costs several plain ones).
  if (surface && exactSize && (surface->w != width || surface->h != height))
    if (SurfacePtr stretched = scaledRaster(surface.get(), width, height)) surface = std::move(stretched);
  if (surface) store_.keep(name, *svg, surface.get());
  return surface;
}

std::unique_ptr<SpanArt> TextureCache::loadRuns(const std::string& name, int width, int height) {
  if (!keepSpans_) return nullptr;
  const std::filesystem::path& path = assets_.art(name);
  if (path.extension() == ".png") return nullptr;
  const std::string* svg = svgText(name, path);
  if (!svg) return nullptr;
  if (auto kept = store_.findRuns(name, *svg, width, height)) return kept;
  return shipped_.findRuns(name, *svg, width, height);
}

TextFile TextureCache::readArt(const std::string& name, const std::filesystem::path& path) {
  TextFile file = readTextFile(path, kArtFileLimit);
  if (file.status != TextFile::Status::Read)
    reportOnce(name, "cannot open " + path.string() +
                         (file.status == TextFile::Status::Missing ? " (no such file)" : " (" + file.reason + ")"));
  return file;
}

const std::string* TextureCache::svgText(const std::string& name, const std::filesystem::path& path) {
  if (auto it = svgTexts_.find(name); it != svgTexts_.end()) return &it->second;
  TextFile file = readArt(name, path);
  if (file.status != TextFile::Status::Read) return nullptr;
  return &svgTexts_.emplace(name, std::move(file.text)).first->second;
}

SurfacePtr TextureCache::rasterise(const std::string& name, const std::string& path, const std::string& svg, int width,
                                   int height) {
  // SDL reads from the string's own memory, so `svg` must outlive the stream. An empty file fails
  // here, as SDL makes no stream of zero bytes.
  SDL_RWops* text = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!text) {
    reportOnce(name, "cannot read " + path + " (" + SDL_GetError() + ")");
    return nullptr;
  }
  // The SVG reader leaks what it parsed from a file that is not SVG at all; check first.
  if (!IMG_isSVG(text)) {
    SDL_RWclose(text);
    reportOnce(name, "cannot read " + path + " (not an SVG file)");
    return nullptr;
  }
  SurfacePtr surface(IMG_LoadSizedSVG_RW(text, width, height));
  // The sized SVG loader leaves the stream open, so it is closed here whether or not loading
  // worked.
  SDL_RWclose(text);
  if (!surface) reportOnce(name, "cannot read " + path + " (" + IMG_GetError() + ")");
  return surface;
}

Picture TextureCache::store(Key key, SurfacePtr surface, bool placeholder) {
  // Drawn straight, the raster itself is kept; SDL gets a texture of it only if it draws it.
  if (surface && keepSpans_)
    if (auto spans = SpanArt::from(std::move(surface))) return keep(std::move(key), std::move(spans), placeholder);
  Entry entry;
  if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (entry.texture) {
    ++made_;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.picture = {entry.texture.get(), nextPictureId(), surface->w, surface->h, placeholder, isOpaque(surface.get())};
  } else {
    reportOnce(std::get<0>(key), std::string("cannot make a texture: ") + SDL_GetError());
  }
  return cache_.insert(std::move(key), std::move(entry)).picture;
}

Picture TextureCache::keep(Key key, std::unique_ptr<SpanArt> spans, bool placeholder) {
  if (keepSpans_) spans->putIn(*keepSpans_);  // read and made in RGBA32
  Entry entry;
  ++made_;
  entry.picture = {nullptr, nextPictureId(), spans->width(), spans->height(), placeholder, spans->opaque(), spans.get()};
  entry.spans = std::move(spans);
  return cache_.insert(std::move(key), std::move(entry)).picture;
}

// The insertion succeeds only the first time, which limits the log to one line per name. It also
// marks the name as failed for get(), prepare() and aspect().
void TextureCache::reportOnce(const std::string& name, const std::string& reason) {
  if (failed_.insert(name).second) log::error("art: " + reason + "; drawing a placeholder for '" + name + "'");
}

SurfacePtr makePlaceholder(int width, int height) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
  const Uint32 white = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
  const Uint32 border = SDL_MapRGBA(surface->format, 40, 0, 40, 255);
  // For 64 × 64 the cells are 16 and the border 2 pixels wide. Squares start at 2, 18, 34 and 50,
  // and the last is cut to 12 so that the far border stays.
  const int cell = std::max(4, std::min(surface->w, surface->h) / 4);
  const int edge = std::max(1, std::min(surface->w, surface->h) / 32);
  SDL_FillRect(surface.get(), nullptr, border);
  // At a size of 1 or 2 pixels the border takes everything and no square is drawn.
  for (int y = edge; y < surface->h - edge; y += cell)
    for (int x = edge; x < surface->w - edge; x += cell) {
      SDL_Rect square{x, y, std::min(cell, surface->w - edge - x), std::min(cell, surface->h - edge - y)};
      SDL_FillRect(surface.get(), &square, ((x - edge) / cell + (y - edge) / cell) % 2 ? white : magenta);
    }
  return surface;
}

}  // namespace eng::sdl
