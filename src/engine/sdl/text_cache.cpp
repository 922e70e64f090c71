#include "engine/sdl/text_cache.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/text_file.h"

namespace eng::sdl {
namespace {

// A changing counter makes a new text every frame; two seconds keeps what is still shown.
constexpr long kTextIdleFrames = 120;
constexpr long kFontIdleFrames = 600;
constexpr std::size_t kFontFileLimit = 32u << 20;

int wrappedAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::FontLibrary::FontLibrary() : ok(TTF_Init() == 0) {
  if (!ok) log::error(std::string("font: cannot start the font library (") + TTF_GetError() + "); labels are not drawn");
}

TextCache::FontLibrary::~FontLibrary() {
  if (ok) TTF_Quit();
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)), fonts_(kFontIdleFrames), texts_(kTextIdleFrames) {}

TTF_Font* TextCache::font(int pixelSize) {
  if (auto* font = fonts_.find(pixelSize)) return font->get();
  // One failure sets reported_ and stops new sizes from being opened; sizes already in fonts_ are
  // still found above.
  if (!library_.ok || fontPath_.empty() || reported_) return nullptr;
  const auto fail = [this](const std::string& reason) {
    reported_ = true;  // one line for the file, not one per size or frame
    log::error("font: cannot read " + fontPath_.string() + " (" + reason + "); labels are not drawn");
    return nullptr;
  };
  // Read once; every size opens from these bytes, which outlive the fonts.
  if (fontFile_.empty()) {
    TextFile file = readTextFile(fontPath_, kFontFileLimit);
    if (file.status == TextFile::Status::Missing) return fail("missing");
    if (file.status != TextFile::Status::Read || file.text.empty()) return fail(file.text.empty() && file.reason.empty() ? "empty" : file.reason);
    fontFile_ = std::move(file.text);
  }
  SDL_RWops* bytes = SDL_RWFromConstMem(fontFile_.data(), static_cast<int>(fontFile_.size()));
  // The 1 hands the stream to SDL_ttf, which closes it even when opening fails, so it is not
  // closed here.
  FontPtr font(bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr);
  if (!font) return fail(TTF_GetError());
  return fonts_.insert(pixelSize, std::move(font)).get();
}

TextPicture TextCache::get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align, SDL_Color colour) {
  if (text.empty()) return {};
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  colour.a = 255;
  // Packs the colour without alpha: red 255, green 128, blue 0 give 0xFF8000.
  Key key{text, pixelSize, wrapWidth, align, Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b};
  if (auto* entry = texts_.find(key)) return entry->picture;
  if (!askedLastFrame_.contains(key))
    if (auto other = standIn(key)) {
      askedThisFrame_.insert(std::move(key));
      return *other;
    }
  TTF_Font* ttf = font(pixelSize);
  if (!ttf) return {};
  // Alignment is a setting of the font, which labels of one size share, so it is set before each
  // rendering.
  TTF_SetFontWrappedAlign(ttf, wrappedAlign(align));
  SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), colour,
                                                    static_cast<Uint32>(wrapWidth)));
  Entry entry;
  if (surface && keepSpans_) {
    // Read now, because the surface is moved away on the next line.
    const int width = surface->w, height = surface->h;
    entry.spans = SpanArt::from(std::move(surface));
    if (entry.spans) {
      entry.spans->putIn(*keepSpans_);
      ++made_;
      entry.picture = {nullptr, nextPictureId(), width, height, 1, entry.spans.get()};
    }
    return texts_.insert(std::move(key), std::move(entry)).picture;
  }
  if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (entry.texture) {
    ++made_;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.picture = {entry.texture.get(), nextPictureId(), surface->w, surface->h};
  }
  // An entry without a picture is stored too, so a failed rendering is not tried again while it
  // stays cached.
  return texts_.insert(std::move(key), std::move(entry)).picture;
}

std::optional<TextPicture> TextCache::standIn(const Key& key) {
  // Plain names, not a structured binding: the browser build's compiler cannot capture those.
  const std::string& text = std::get<0>(key);
  const int pixelSize = std::get<1>(key);
  const long long wrapWidth = std::get<2>(key);
  const TextAlign align = std::get<3>(key);
  const Uint32 colour = std::get<4>(key);
  std::optional<Key> best;
  int bestSize = 0;
  texts_.visitFrom(Key{text, 0, 0, TextAlign::Left, 0}, [&](const Key& other, const Entry& entry) {
    if (std::get<0>(other) != text) return false;
    const int size = std::get<1>(other);
    if (std::get<3>(other) != align || std::get<4>(other) != colour || (!entry.texture && !entry.spans)) return true;
    // Scaled, its lines must be the ones this size breaks into: a speck of a popup growing in has
    // the smallest font in next to no room, many lines, and a clamped big font has too few.
    const long long roomThere = std::get<2>(other);
    // Asked for 20 px in 200: a 10 px text wrapped at 100 passes (20000 against 18000), one
    // wrapped at 80 does not (16000).
    if (10 * roomThere * pixelSize < 9 * wrapWidth * size || entry.picture.width * pixelSize > (wrapWidth + 1) * size)
      return true;
    const bool covers = size >= pixelSize, bestCovers = bestSize >= pixelSize;
    // Asked for 20 px, 24 beats 30, 30 beats 18, and 18 beats 12.
    if (!best || (covers && !bestCovers) || (covers == bestCovers && (covers ? size < bestSize : size > bestSize))) {
      best = other;
      bestSize = size;
    }
    return true;
  });
  if (!best) return std::nullopt;
  TextPicture picture = texts_.find(*best)->picture;
  picture.scale = static_cast<float>(pixelSize) / static_cast<float>(bestSize);
  return picture;
}

void TextCache::endFrame() {
  texts_.endFrame();
  fonts_.endFrame();
  askedLastFrame_ = std::move(askedThisFrame_);
  // A moved-from set has unspecified contents, so it is emptied explicitly.
  askedThisFrame_.clear();
}

}  // namespace eng::sdl
