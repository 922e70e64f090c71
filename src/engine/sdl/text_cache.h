#pragma once
// Label text as textures: white glyphs (the renderer tints them), wrapped to a width and
// aligned line by line, cached by text, size, wrap width and alignment.
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/sdl/frame_cache.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

enum class TextAlign { Left, Center, Right };

struct TextPicture {
  SDL_Texture* texture = nullptr;  // owned by the cache; valid until its next endFrame()
  int width = 0, height = 0;
};

class TextCache {
 public:
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 400;

  // An empty path (no font anywhere) draws no text.
  TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath);

  // `wrapWidth` 0 breaks lines only at '\n'. Empty text or no font gives no texture.
  TextPicture get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);
  void endFrame();

 private:
  using Key = std::tuple<std::string, int, int, TextAlign>;
  struct Entry {
    TexturePtr texture;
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

  FontLibrary library_;
  SDL_Renderer* renderer_;
  std::filesystem::path fontPath_;
  bool reported_ = false;
  FrameCache<int, FontPtr> fonts_;
  FrameCache<Key, Entry> texts_;
};

}  // namespace eng::sdl
