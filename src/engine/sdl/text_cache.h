#pragma once
// Label text as textures: glyphs in the label's colour (a tinted copy is the software
// renderer's slow path, several times a plain blended one), wrapped to a width and aligned
// line by line, cached by text, size, wrap width, alignment and colour; only the label's
// alpha is left to the renderer. A text is rendered
// once per change: while only its size keeps changing (a scale tween), the picture already
// there stands in, drawn scaled, until the size holds for two frames; only a picture whose lines
// would break the same way at the asked size stands in.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/sdl/frame_cache.h"
#include "engine/sdl/picture_id.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/span_art.h"

namespace eng::sdl {

enum class TextAlign { Left, Center, Right };

struct TextPicture {
  SDL_Texture* texture = nullptr;  // owned by the cache; valid until its next endFrame()
  std::uint64_t id = 0;            // this picture's own number, never given to another
  int width = 0, height = 0;
  float scale = 1;  // drawn size over raster size: above 1 for a smaller stand-in
  const SpanArt* spans = nullptr;  // the text kept for drawing straight (keepSpans), then no texture
};

class TextCache {
 public:
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 400;

  // An empty path (no font anywhere) draws no text.
  TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath);

  // `wrapWidth` 0 breaks lines only at '\n'; `colour`'s alpha is not used. Empty text or no
  // font gives no texture.
  TextPicture get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align, SDL_Color colour);
  void endFrame();
  // Keeps each text's pixels as runs in `order`, for a painter that draws them straight;
  // none: as a texture. Those kept in another order are forgotten (the frame's changed).
  void keepSpans(std::optional<PixelOrder> order) {
    if (order && keepSpans_ && *order != *keepSpans_) texts_.clear();
    keepSpans_ = order;
  }
  // Forgets at once every text the last frame did not use (after a scene change).
  void forgetUnused() { texts_.forgetIdle(1); }
  // Text pictures made (rendered and uploaded) so far.
  std::size_t made() const { return made_; }

 private:
  using Key = std::tuple<std::string, int, int, TextAlign, Uint32>;  // ..., colour as 0xRRGGBB
  struct Entry {
    TexturePtr texture;
    std::unique_ptr<SpanArt> spans;
    TextPicture picture;
  };

  // SDL_ttf counts its starts; declared first, so it ends after the fonts are closed.
  struct FontLibrary {
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    bool ok = false;
  };

  TTF_Font* font(int pixelSize);
  // The same text in the same alignment at another size: the nearest larger, else the largest.
  std::optional<TextPicture> standIn(const Key& key);

  FontLibrary library_;
  SDL_Renderer* renderer_;
  std::filesystem::path fontPath_;
  bool reported_ = false;
  std::string fontFile_;  // the font file's bytes, read once; declared before the fonts made from it
  FrameCache<int, FontPtr> fonts_;
  FrameCache<Key, Entry> texts_;
  std::set<Key> askedThisFrame_, askedLastFrame_;
  std::size_t made_ = 0;
  std::optional<PixelOrder> keepSpans_;
};

}  // namespace eng::sdl
