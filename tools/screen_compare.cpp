// Loose comparison of two screenshots, for the reference pictures of the end-to-end tests.
//
//   screen_compare REFERENCE.png SHOT.png     exit 0 when they look the same, 1 when not
//   screen_compare --shrink SHOT.png OUT.png  writes SHOT at half size (what is kept)
//
// Both pictures are reduced to a grid of 54 × 96 cells (a cell is 10 × 10 pixels of the
// 540 × 960 headless frame) by averaging; a cell differs when one of its mean channels differs by more
// than 24 of 255. They look the same while at most 1.5 % of the cells differ: a moved button,
// a new popup or a wrong colour fails, a changed anti-aliased edge or a rounding does not.
// Kept pictures are half size, so a set of them stays small in the repository.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 54;
constexpr int kRows = 96;
constexpr int kChannelTolerance = 24;
constexpr double kCellsAllowed = 0.015;
constexpr int kShrink = 2;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface load(const char* path) {
  Surface loaded(IMG_Load(path), SDL_FreeSurface);
  if (!loaded) {
    std::fprintf(stderr, "screen_compare: cannot read %s: %s\n", path, IMG_GetError());
    return Surface(nullptr, SDL_FreeSurface);
  }
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// Mean red, green and blue of each grid cell.
std::vector<double> cells(SDL_Surface& picture) {
  std::vector<double> sums(kColumns * kRows * 3, 0.0);
  std::vector<int> counts(kColumns * kRows, 0);
  const auto* pixels = static_cast<const Uint8*>(picture.pixels);
  for (int y = 0; y < picture.h; ++y) {
    const int row = y * kRows / picture.h;
    for (int x = 0; x < picture.w; ++x) {
      const int cell = row * kColumns + x * kColumns / picture.w;
      const Uint8* p = pixels + y * picture.pitch + x * 4;
      for (int c = 0; c < 3; ++c) sums[cell * 3 + c] += p[c];
      ++counts[cell];
    }
  }
  for (int cell = 0; cell < kColumns * kRows; ++cell)
    for (int c = 0; c < 3; ++c) sums[cell * 3 + c] /= counts[cell] ? counts[cell] : 1;
  return sums;
}

int compare(const char* referencePath, const char* shotPath) {
  Surface reference = load(referencePath);
  Surface shot = load(shotPath);
  if (!reference || !shot) return 2;
  // Pictures of another shape cannot be the same screen.
  if (reference->w * shot->h != shot->w * reference->h) {
    std::fprintf(stderr, "screen_compare: %s is %dx%d, %s is %dx%d\n", referencePath, reference->w, reference->h,
                 shotPath, shot->w, shot->h);
    return 1;
  }
  const auto a = cells(*reference);
  const auto b = cells(*shot);
  int differing = 0;
  int worstCell = -1;
  double worst = 0;
  for (int cell = 0; cell < kColumns * kRows; ++cell) {
    double largest = 0;
    for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a[cell * 3 + c] - b[cell * 3 + c]));
    if (largest > kChannelTolerance) ++differing;
    if (largest > worst) {
      worst = largest;
      worstCell = cell;
    }
  }
  const double share = static_cast<double>(differing) / (kColumns * kRows);
  const bool same = share <= kCellsAllowed;
  std::printf("%s: %s (%.2f %% of the cells differ; largest difference %.0f at cell %d,%d from the top left)\n",
              shotPath, same ? "same" : "DIFFERENT", share * 100, worst, worstCell < 0 ? 0 : worstCell % kColumns,
              worstCell < 0 ? 0 : worstCell / kColumns);
  return same ? 0 : 1;
}

// Each kept pixel is the mean of a block of kShrink × kShrink, so the cells of the kept picture average
// to what they do at full size.
int shrink(const char* shotPath, const char* outPath) {
  Surface shot = load(shotPath);
  if (!shot) return 2;
  const int w = shot->w / kShrink, h = shot->h / kShrink;
  Surface small(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!small) return 2;
  const auto* from = static_cast<const Uint8*>(shot->pixels);
  auto* to = static_cast<Uint8*>(small->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < kShrink; ++dy)
          for (int dx = 0; dx < kShrink; ++dx)
            sum += from[(y * kShrink + dy) * shot->pitch + (x * kShrink + dx) * 4 + c];
        to[y * small->pitch + x * 4 + c] = static_cast<Uint8>((sum + kShrink * kShrink / 2) / (kShrink * kShrink));
      }
  if (IMG_SavePNG(small.get(), outPath) != 0) {
    std::fprintf(stderr, "screen_compare: cannot write %s: %s\n", outPath, IMG_GetError());
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--shrink") return shrink(argv[2], argv[3]);
  if (argc == 3) return compare(argv[1], argv[2]);
  std::fprintf(stderr, "usage: screen_compare REFERENCE.png SHOT.png | --shrink SHOT.png OUT.png\n");
  return 2;
}
