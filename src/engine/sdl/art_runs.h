#pragma once
// A raster held as rows of runs instead of pixels: a stretch of one colour is one run (a
// background is mostly such stretches: 8 MB of pixels in about 100 KB of runs), and what
// varies is kept as literal pixels. Every row is covered by its runs from left to right, so
// the pixels come back exactly when something needs them whole (a texture, a scaled copy).
// Built from stretches of equal pixels, as a QOI file spells them out, or from a surface.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sdl/pixel_order.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

struct ArtRun {
  enum class Kind : std::uint8_t {
    Clear,  // one transparent colour
    Fill,   // one opaque colour
    Tint,   // one translucent colour
    Skip,   // literal pixels, all transparent
    Copy,   // literal pixels, all opaque
    Blend,  // literal pixels, some or all of them translucent
  };
  std::uint16_t x = 0, length = 0;
  Kind kind = Kind::Clear;
  std::uint32_t value = 0;  // the colour's pixel, or where the literal pixels start

  bool literal() const { return kind >= Kind::Skip; }
  bool opaque() const { return kind == Kind::Fill || kind == Kind::Copy; }
};

struct ArtRuns {
  int width = 0, height = 0;
  std::vector<ArtRun> runs;
  std::vector<std::uint32_t> rowStarts;  // row y's runs are [rowStarts[y], rowStarts[y + 1])
  std::vector<std::uint32_t> literals;   // pixels in `order`, as the colours' values are
  // Per row, the opaque stretch through the middle column (empty when none): what hides.
  std::vector<int> middleLeft, middleRight;
  bool opaque = true;  // every pixel fully opaque
  PixelOrder order = PixelOrder::Rgba;  // as rasters are read and made

  std::size_t bytes() const;
  // The colours and literal pixels from now on in `to` (red and blue swapped where it differs).
  void putIn(PixelOrder to);
  // The pixels, as a surface of their order's format; null when it cannot be made.
  SurfacePtr toSurface() const;
  // Row y's pixels into `row`, which holds `width` of them.
  void rowInto(int y, std::uint32_t* row) const;
};

// Takes a raster row by row, as stretches of equal pixels, and keeps it as runs.
class ArtRunsBuilder {
 public:
  // Stretches of one colour shorter than this are kept as literal pixels.
  static constexpr int kShortestRun = 16;

  // Null-sized or wider than a run can say: nothing is built (valid() is false).
  ArtRunsBuilder(int width, int height);
  bool valid() const { return valid_; }

  // The next `count` pixels of the current row are `pixel`; the row must not overflow.
  void add(std::uint32_t pixel, int count);
  // The next `count` pixels of the current row.
  void addPixels(const std::uint32_t* pixels, int count);
  // The current row is whole (exactly `width` pixels were added).
  void endRow();
  // Every row is whole.
  ArtRuns finish();

 private:
  void settle();
  void flushLiterals();
  void push(ArtRun::Kind kind, int x, int length, std::uint32_t value);

  ArtRuns art_;
  bool valid_ = false;
  int x_ = 0;                     // pixels settled in the current row
  std::uint32_t pending_ = 0;     // the stretch not settled yet
  int pendingCount_ = 0;
  int literalX_ = 0;              // where the row's unflushed literal pixels start
  std::size_t literalAt_ = 0;     // and where they are in art_.literals
};

}  // namespace eng::sdl
