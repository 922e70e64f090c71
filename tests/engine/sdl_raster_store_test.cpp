/*
 * Checks that rasterised art survives a trip through QOI bytes, a folder on disk and the texture
 * cache. Pictures are made from a colour function, encoded and read back as pixels, as runs or at
 * half size, then compared pixel for pixel. The store tests share a fixture that gives each one
 * its own folder and collects the log lines, since a refused or unwritable raster has to be
 * reported exactly once. Separate stores and caches opened over one folder play the part of later
 * starts of the game. The cache tests give each possible source of a picture its own flat colour,
 * so one pixel tells which source was used.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/asset_locator.h"
#include "engine/sdl/qoi_reader.h"
#include "engine/sdl/qoi_writer.h"
#include "engine/sdl/raster_store.h"
#include "engine/sdl/shipped_rasters.h"
#include "engine/sdl/texture_cache.h"
#include "temp_dir.h"

namespace {

using namespace eng;
using namespace eng::sdl;
namespace fs = std::filesystem;

// The store tests use this side for rasters that must reach the disk; a side of 64 is refused by a
// store with default limits.
constexpr int kSide = 256;  // just worth keeping

// Colours are written 0xRRGGBBAA whatever the machine's byte order: 0x12345678 is red 0x12, green
// 0x34, blue 0x56, alpha 0x78. The function is called row by row, left to right, once for each
// pixel.
SurfacePtr makeSurface(int width, int height, const std::function<Uint32(int, int)>& rgba) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Uint32 c = rgba(x, y);
      // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a pixel
      // to step through rows of Uint32.
      static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
          SDL_MapRGBA(surface->format, c >> 24, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff);
    }
  return surface;
}

// Both sides are brought to RGBA32 first, so surfaces of different formats count as equal when
// their colours are. A null surface equals nothing, not even another null, so a failed decode
// shows up as a failed comparison instead of a crash.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h) return false;
  SurfacePtr ca(SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0)), cb(SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0));
  // Rows are compared one at a time and only over width times 4 bytes, because the padding after
  // them may differ between surfaces.
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<Uint8*>(ca->pixels) + y * ca->pitch, static_cast<Uint8*>(cb->pixels) + y * cb->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

// A failed decode is recorded here with the decoder's reason and null is returned; the caller's
// samePixels then fails as well.
SurfacePtr readBack(const std::vector<std::uint8_t>& bytes, int width, int height) {
  std::string why;
  SurfacePtr surface = decodeQoi(bytes, width, height, why);
  EXPECT_TRUE(surface) << why;
  return surface;
}

// The stream is a temporary, so it is closed and its bytes are handed to the file system before
// the function returns; callers read the file straight afterwards.
void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<std::uint8_t> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both sides are odd, so there is no way to cover the picture with whole 2 x 2 blocks. The final
// OR makes each pixel opaque.
SurfacePtr noisyOddPicture() {
  return makeSurface(5, 3, [](int x, int y) { return Uint32(x * 2654435761u ^ y * 40503u) | 0xffu; });
}

// A QOI header's width and height made 19999 x 19999.
void askForAHugePicture(std::vector<std::uint8_t>& bytes) {
  // The width starts at byte 4 and the height at byte 8, both big-endian: 0x4e1f is 78 * 256 + 31
  // = 19999. The rest of the bytes stay as they were, so the header asks for far more pixels than
  // follow it.
  for (std::size_t at : {4u, 8u}) bytes[at] = 0, bytes[at + 1] = 0, bytes[at + 2] = 0x4e, bytes[at + 3] = 0x1f;
}

// Every kind of step between pixels the format has a code for reads back as it was written,
// by our reader and by SDL_image's.
TEST(QoiWriter, WhatItWritesReadsBackPixelForPixel) {
  struct Case {
    const char* what;
    int width, height;
    std::function<Uint32(int, int)> rgba;
  };
  // Each row aims at one kind of code. The run has 300 * 3 = 900 equal pixels while one QOI run
  // code holds at most 62, and its opaque black is also the colour a QOI decoder starts from, so
  // the run begins at the very first pixel. In the wrapping row red goes 0, 255, 254, which is a
  // step of -1 modulo 256.
  const std::vector<Case> cases{
      {"one pixel", 1, 1, [](int, int) { return 0x12345678u; }},
      {"a run longer than one code holds, over rows", 300, 3, [](int, int) { return 0x000000ffu; }},
      {"a gradient of small steps", 256, 4, [](int x, int y) { return Uint32(x) << 24 | Uint32(x / 2) << 16 | Uint32(y) << 8 | 0xff; }},
      {"steps that wrap round", 64, 2, [](int x, int) { return Uint32((x * 255) & 0xff) << 24 | 0x80ff; }},
      {"alpha that changes", 50, 50, [](int x, int y) { return 0xff000000u | Uint32((x * y) & 0xff); }},
      {"noise", 97, 61, [](int x, int y) { return Uint32(x * 2654435761u ^ y * 40503u) * 2246822519u; }},
      {"flat colours with soft rims, over rows", 90, 5, [](int x, int) { return x < 3 || x > 86 ? 0x20406000u | Uint32(x) : 0x20406080u; }},
      {"colours seen before", 128, 8, [](int x, int y) { return (x + y) % 3 == 0 ? 0xff0000ffu : (x + y) % 3 == 1 ? 0x00ff00ffu : 0x0000ff80u; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurfacePtr original = makeSurface(c.width, c.height, c.rgba);
    const std::vector<std::uint8_t> bytes = encodeQoi(original.get());
    EXPECT_TRUE(samePixels(readBack(bytes, c.width, c.height).get(), original.get()));
    std::string why;
    // The same bytes are read a second way, so the run reader has to agree with the pixel reader
    // on each kind of code.
    const std::optional<ArtRuns> runs = decodeQoiRuns(bytes, c.width, c.height, why);
    ASSERT_TRUE(runs) << why;
    EXPECT_TRUE(samePixels(runs->toSurface().get(), original.get())) << "read as runs";
    // The stream reads from the vector without copying it, so bytes must outlive it.
    // IMG_LoadQOI_RW leaves the stream open, which is why it is closed by hand.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr bySdl(IMG_LoadQOI_RW(in));
    SDL_RWclose(in);
    EXPECT_TRUE(samePixels(bySdl.get(), original.get()));
    // ARGB8888 holds the same four 8-bit channels in another order, so nothing is lost, and the
    // encoder has to go by colour rather than by memory layout to give identical bytes.
    SurfacePtr otherFormat(SDL_ConvertSurfaceFormat(original.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_EQ(encodeQoi(otherFormat.get()), bytes) << "the same pixels in another format make the same file";
  }
  // No surface gives no bytes, not a header for an empty picture.
  EXPECT_TRUE(encodeQoi(nullptr).empty());
}

// A file that is not a whole picture of the size asked for is refused, whatever its header says,
// before a raster of another size is made.
TEST(QoiReader, RefusesAnythingButAWholePictureOfTheSizeAskedFor) {
  SurfacePtr noise = makeSurface(40, 30, [](int x, int y) { return Uint32(x * 2654435761u ^ y * 40503u) * 2246822519u; });
  const std::vector<std::uint8_t> good = encodeQoi(noise.get());
  // Each edit works on its own copy, so a damaged case leaves the good bytes whole for the next.
  const auto edited = [&good](const std::function<void(std::vector<std::uint8_t>&)>& edit) {
    std::vector<std::uint8_t> bytes = good;
    edit(bytes);
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    // These match the noise picture, so a row that leaves them out is refused for its bytes and
    // not for the size asked.
    int width = 40, height = 30;
  };
  // Asking for 30 x 40 instead of 40 x 30 keeps the count at 1200 pixels, so comparing counts
  // would not be enough; width and height must each match.
  const std::vector<Case> cases{
      {"nothing", {}},
      {"not QOI", edited([](auto& b) { b[0] = 'x'; })},
      {"cut to 100 bytes", edited([](auto& b) { b.resize(100); })},
      {"cut before its end mark", edited([](auto& b) { b.resize(b.size() - 3); })},
      {"its tail zeroed", edited([](auto& b) { std::fill(b.begin() + static_cast<long>(b.size() / 2), b.end(), 0); })},
      {"bytes after the end mark", edited([](auto& b) { b.push_back(7); })},
      {"a header of 19999 x 19999", edited(askForAHugePicture)},
      {"another size than asked", good, 30, 40},
      {"a size of nothing asked", good, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each reader gets its own string, so a reason left by one cannot hide that another gave none.
    std::string why, whyHalved, whyRuns;
    EXPECT_EQ(decodeQoi(c.bytes, c.width, c.height, why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(decodeQoiRuns(c.bytes, c.width, c.height, whyRuns));
    EXPECT_FALSE(whyRuns.empty());
    EXPECT_EQ(decodeQoiHalved(c.bytes, c.width, c.height, whyHalved), nullptr);
    EXPECT_FALSE(whyHalved.empty());
  }
}

// Read at half size, each pixel is the mean of the four it covers, weighted by their alpha, so
// a transparent neighbour neither darkens nor tints an edge.
TEST(QoiReader, ReadsAPictureAtHalfItsSize) {
  const std::vector<Uint32> pixels{0xff0000ffu, 0x0000ffffu, 0xff000000u, 0x00000000u,   // red, blue | red, nothing
                                   0xff0000ffu, 0x0000ffffu, 0xff0000ffu, 0x00000000u};  // red, blue | red, nothing
  // Turns x and y into an index into the two rows of four listed above; the halved picture is then
  // one row of two pixels.
  SurfacePtr picture = makeSurface(4, 2, [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y * 4 + x)]; });
  std::string why;
  SurfacePtr half = decodeQoiHalved(encodeQoi(picture.get()), 4, 2, why);
  ASSERT_TRUE(half) << why;
  ASSERT_EQ(half->w, 2);
  ASSERT_EQ(half->h, 1);
  const auto* p = static_cast<const std::uint8_t*>(half->pixels);
  // Two opaque reds and two opaque blues: red is 2 * 255 / 4 = 127.5, rounded to 128, blue
  // likewise, and alpha stays 255.
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{128, 0, 128, 255}));
  // One opaque red counts with three fully transparent pixels: alpha is 255 / 4 = 63.75, rounded
  // to 64. Red stays 255, because the transparent pixels have no weight in the colour.
  EXPECT_EQ((std::vector<int>{p[4], p[5], p[6], p[7]}), (std::vector<int>{255, 0, 0, 64}));
  EXPECT_EQ(decodeQoiHalved(encodeQoi(noisyOddPicture().get()), 5, 3, why), nullptr) << "an odd size does not halve";
}

// Gives each test an empty scratch folder, a place for the store inside it, and the log lines
// written while it runs.
class RasterStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the path is set here; the folder itself is left for the store to make, and one test
    // puts a plain file in its place.
    folder = root / "rasters";
    previousSink = log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    // The sink set up above holds a pointer to this fixture, so it has to be gone before the
    // fixture is destroyed.
    log::setSink(previousSink);
  }
  // With the error code passed in, a folder that does not exist gives an empty list instead of an
  // exception, which is what tests expecting nothing to be kept rely on.
  std::vector<fs::path> keptFiles() const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    return files;
  }

  // Declared before root, which takes its path: members are initialised in the order they are
  // declared.
  TempDir scratch{"raster_store_test"};
  fs::path root = scratch.path(), folder;
  std::vector<std::string> lines;
  log::Sink previousSink;
  // Red follows the row and blue the column, so no two pixels are alike and a shifted or swapped
  // row would be noticed.
  SurfacePtr sky = makeSurface(kSide, kSide, [](int x, int y) { return Uint32(y) << 24 | Uint32(x) << 8 | 0xff; });
};

TEST_F(RasterStoreTest, AKeptRasterIsFoundExactlyAndOnlyForTheSameArtTextAndSize) {
  RasterStore store(folder);
  store.keep("bg_sky", "<svg>one</svg>", sky.get());
  ASSERT_EQ(keptFiles().size(), 1u);

  // A second store over the same folder knows nothing from the first one's memory, so what it
  // finds has come from the disk.
  RasterStore nextStart(folder);
  EXPECT_TRUE(samePixels(nextStart.find("bg_sky", "<svg>one</svg>", kSide, kSide).get(), sky.get()));
  EXPECT_EQ(nextStart.find("bg_sky", "<svg>two</svg>", kSide, kSide), nullptr) << "the picture was redrawn";
  EXPECT_EQ(nextStart.find("bg_sky", "<svg>one</svg>", kSide, kSide + 1), nullptr);
  EXPECT_EQ(nextStart.find("bg_sea", "<svg>one</svg>", kSide, kSide), nullptr);
  // A plain miss is normal and must not be logged; only damage and failed writes are worth a line.
  EXPECT_TRUE(lines.empty());
}

TEST_F(RasterStoreTest, SmallRastersOddNamesAndNoFolderAreNotKept) {
  SurfacePtr small = makeSurface(64, 64, [](int, int) { return 0xff0000ffu; });
  RasterStore store(folder);
  store.keep("icon", "<svg/>", small.get());
  store.keep("../escape", "<svg/>", sky.get());
  store.keep("two words", "<svg/>", sky.get());
  EXPECT_TRUE(keptFiles().empty());
  EXPECT_FALSE(fs::exists(root / "escape-256x256"));

  // A store made without a folder accepts the same calls but keeps nothing and finds nothing, so
  // callers need no special case for it.
  RasterStore none;
  none.keep("bg_sky", "<svg/>", sky.get());
  EXPECT_FALSE(none.keeps(kSide, kSide));
  EXPECT_EQ(none.find("bg_sky", "<svg/>", kSide, kSide), nullptr);
}

// A kept file whose header still reads but whose pixels are gone, or that asks for a huge
// picture, is caught by its checksum or its length, named, dropped, and made again next time.
TEST_F(RasterStoreTest, ADamagedRasterIsNamedDroppedAndMissed) {
  const auto zeroTail = [](std::vector<std::uint8_t>& b) { std::fill(b.begin() + static_cast<long>(b.size() / 2), b.end(), 0); };
  // Starts from a complete kept file for the same name, text and size but with a dark picture,
  // then flips one bit. Byte 20 lies past the 14-byte QOI header, so the header still reads and
  // the size still matches.
  const auto sealedButOtherPixels = [this](std::vector<std::uint8_t>& b) {
    RasterStore other(root / "other");
    SurfacePtr dark = makeSurface(kSide, kSide, [](int, int) { return 0x202020ffu; });
    other.keep("bg_sky", "<svg/>", dark.get());
    const std::vector<std::uint8_t> theirs = readFile(fs::directory_iterator(root / "other")->path());
    b.assign(theirs.begin(), theirs.end());
    b[20] ^= 1;  // one pixel code changed after sealing
  };
  struct Case {
    const char* what;
    // Left empty in the row that makes the file longer instead; the loop tells the two kinds apart
    // by this.
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::uintmax_t growTo = 0;  // a sparse file this long instead
  };
  const std::vector<Case> cases{
      {"qoif and nothing else", [](auto& b) { b.assign({'q', 'o', 'i', 'f'}); }},
      {"cut to 100 bytes", [](auto& b) { b.resize(100); }},
      {"its tail zeroed", zeroTail},
      {"a pixel changed", sealedButOtherPixels},
      {"a header of 19999 x 19999", askForAHugePicture},
      {"16 MB long, fifty times what such a raster can be", nullptr, std::uintmax_t{16} << 20},
  };
  // Read as pixels, or as runs for drawing straight: the same refusal.
  for (const Case& c : cases)
    for (const bool asRuns : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (asRuns ? ", as runs" : ""));
      lines.clear();
      // Each pass starts with no folder and no log lines, so the counts of one file and one line
      // below belong to this case alone.
      fs::remove_all(folder);
      RasterStore store(folder);
      store.keep("bg_sky", "<svg/>", sky.get());
      ASSERT_EQ(keptFiles().size(), 1u);
      const fs::path file = keptFiles().front();
      if (c.damage) {
        std::vector<std::uint8_t> bytes = readFile(file);
        c.damage(bytes);
        writeFile(file, bytes);
      } else {
        // Growing a file keeps its start and fills the rest with zeros, so the true header and
        // pixels are still in front. QOI needs at most 5 bytes a pixel, about 328 KB for 256 x
        // 256, against 16 MB here.
        fs::resize_file(file, c.growTo);
      }

      // The two calls return different types, so each is turned into a bool to fit one conditional
      // expression.
      EXPECT_FALSE(asRuns ? static_cast<bool>(store.findRuns("bg_sky", "<svg/>", kSide, kSide))
                          : static_cast<bool>(store.find("bg_sky", "<svg/>", kSide, kSide)));
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
      // With the file gone, the next look is an ordinary miss and the raster can be kept afresh.
      EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(RasterStoreTest, TheFolderStaysInItsBudgetByDroppingTheLeastRecentlyUsed) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build keeps no rasters, and its file system does not set file times";
#endif
  const auto size = [](const fs::path& p) { return fs::file_size(p); };
  // The size of an encoded file depends on the picture, so one is kept in a separate folder and
  // measured. The budget can then be set to exactly two such files, and a third must push one out.
  RasterStore measure(root / "measure");
  measure.keep("a", "<svg/>", sky.get());
  const std::uintmax_t one = size(fs::directory_iterator(root / "measure")->path());

  RasterStore store(folder, one * 2);
  store.keep("a", "<svg/>", sky.get());
  store.keep("b", "<svg/>", sky.get());
  // "a" is read again, so "b" is now the one used longest ago.
  for (const auto& f : keptFiles())
    fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_NE(store.find("a", "<svg/>", kSide, kSide), nullptr);
  // This makes three files for a budget of two. "b" still has its old time, so it is the one that
  // goes.
  store.keep("c", "<svg/>", sky.get());

  EXPECT_NE(store.find("a", "<svg/>", kSide, kSide), nullptr);
  EXPECT_EQ(store.find("b", "<svg/>", kSide, kSide), nullptr);
  EXPECT_NE(store.find("c", "<svg/>", kSide, kSide), nullptr);
}

TEST_F(RasterStoreTest, AFolderThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
  // A plain file now holds the folder's path, so the folder cannot be made there and both writes
  // below fail.
  std::ofstream(folder) << "a file where the folder should be";
  RasterStore store(folder);
  store.keep("a", "<svg/>", sky.get());
  store.keep("b", "<svg/>", sky.get());
  EXPECT_EQ(store.find("a", "<svg/>", kSide, kSide), nullptr);
  // Two failed writes and a failed look give a single line between them.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("not kept"), std::string::npos) << lines[0];
}

// The art cache reads what an earlier start kept, or what the build shipped, instead of
// rasterising the SVG again.
TEST_F(RasterStoreTest, TheArtCacheDrawsTheRasterAnEarlierStartKeptOrTheBuildShipped) {
  fs::create_directories(root / "art");
  std::ofstream(root / "art/bg.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                        R"(<rect width="10" height="10" fill="#ff0000"/></svg>)";
  AssetLocator assets(root);
  // The software renderer draws into this surface, so results can be read from its memory. It is
  // declared before the renderer and so outlives it.
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  // Gives the colour of the top left pixel, which is enough because each picture here is one flat
  // colour. The copy is stretched over the whole target, whatever size the picture has.
  const auto firstPixel = [&](const Picture& picture) {
    SDL_RenderCopy(renderer.get(), picture.texture, nullptr, nullptr);
    // SDL may queue the copy and carry it out later, so it is forced through before the spans are
    // painted over it or the pixel is read.
    SDL_RenderFlush(renderer.get());
    if (picture.spans) picture.spans->draw(target.get(), 0, 0, {0, 0, kSide, kSide}, {255, 255, 255, 255});
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(target->pixels)[0], target->format, &r, &g, &b, &a);
    return std::vector<int>{r, g, b};
  };
  {
    TextureCache first(renderer.get(), assets);
    first.keepRastersIn(RasterStore(folder));
    const Picture picture = first.get("bg", kSide, kSide);
    EXPECT_TRUE(picture.opaque);
    EXPECT_EQ(firstPixel(picture), (std::vector<int>{255, 0, 0}));
  }
  // Paint the kept raster blue: a cache that shows blue read it rather than the red SVG.
  ASSERT_EQ(keptFiles().size(), 1u);
  const fs::path kept = keptFiles().front();
  SurfacePtr blue = makeSurface(kSide, kSide, [](int, int) { return 0x0000ffffu; });
  const std::vector<std::uint8_t> svg = readFile(root / "art/bg.svg");
  // The raster is filed under the exact text of the SVG, so the text is read back from the file
  // byte for byte.
  RasterStore(folder).keep("bg", std::string(svg.begin(), svg.end()), blue.get());
  // The same name, text and size lead to the same file, so the blue raster has replaced the red
  // one instead of joining it.
  ASSERT_EQ(keptFiles(), std::vector<fs::path>{kept});

  TextureCache next(renderer.get(), assets);
  next.keepRastersIn(RasterStore(folder));
  EXPECT_EQ(firstPixel(next.get("bg", kSide, kSide)), (std::vector<int>{0, 0, 255}));
  // With no store to read from, the cache goes back to the SVG and shows red, so the blue did come
  // from the kept file.
  TextureCache without(renderer.get(), assets);
  EXPECT_EQ(firstPixel(without.get("bg", kSide, kSide)), (std::vector<int>{255, 0, 0}));

  // A fresh install draws what the build shipped ready (green), scaled to the size asked,
  // unless that would blow it up too far; what this install kept comes first.
  SurfacePtr green = makeSurface(2 * kSide, 2 * kSide, [](int, int) { return 0x00ff00ffu; });
  // A shipped raster has the form of a kept one, so an ordinary store can write it into the ready
  // folder.
  RasterStore(root / "ready").keep("bg", std::string(svg.begin(), svg.end()), green.get());
  // Made after the ready folder has been filled; the check that follows makes sure it is found
  // before anything below depends on it.
  AssetLocator shipping(root);
  ASSERT_EQ(shipping.readyArt(), root / "ready");
  // The shipped raster is 512 wide: 512 is used as it is, 256 is half, and 700 is 1.37 times as
  // large and still green. 800 would be 1.56 times, so the red SVG is drawn instead. With the kept
  // folder in use, 256 is blue.
  struct Ask {
    int side;
    bool kept;
    std::vector<int> colour;
  };
  // Drawn straight, the same rasters come as runs (read from the file's codes, or made from a
  // scaled copy).
  for (const Ask& ask : {Ask{2 * kSide, false, {0, 255, 0}}, Ask{kSide, false, {0, 255, 0}}, Ask{700, false, {0, 255, 0}},
                         Ask{800, false, {255, 0, 0}}, Ask{kSide, true, {0, 0, 255}}})
    for (const bool straight : {false, true}) {
      SCOPED_TRACE(std::to_string(ask.side) + (straight ? " straight" : ""));
      // A new cache for each pass, so no picture made for an earlier size or way of drawing can
      // answer.
      TextureCache fresh(renderer.get(), shipping);
      // Has to come before the first get, so that the picture is made with spans; the order given
      // is that of the RGBA32 target.
      if (straight) fresh.keepSpans(PixelOrder::Rgba);
      if (ask.kept) fresh.keepRastersIn(RasterStore(folder));
      const Picture picture = fresh.get("bg", ask.side, ask.side);
      EXPECT_EQ(picture.width, ask.side);
      EXPECT_EQ(picture.spans != nullptr, straight);
      EXPECT_EQ(firstPixel(picture), ask.colour);
    }
  // A shipped raster serves only the SVG text it was made from.
  std::ofstream(root / "art/bg.svg", std::ios::app) << "\n";
  // The added line break leaves the picture as it was but changes the text, so the green raster no
  // longer applies and the SVG is drawn again.
  const AssetLocator edited(root);
  TextureCache changed(renderer.get(), edited);
  EXPECT_EQ(firstPixel(changed.get("bg", kSide, kSide)), (std::vector<int>{255, 0, 0}));
}

// Art drawn in another shape than its own is rasterised at the drawn size, so it is copied one
// to one, and kept under that size, so the next start finds it.
TEST_F(RasterStoreTest, ArtDrawnInAnotherShapeIsMadeAtTheDrawnSizeAndKept) {
  fs::create_directories(root / "art");
  // This string is both the art file and the key for the shipped raster, so the two have to stay
  // identical for the shipped one to apply.
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                          R"(<rect width="20" height="10" fill="#ff0000"/></svg>)";
  std::ofstream(root / "art/wide.svg") << svg;
  AssetLocator assets(root);
  // Nothing is drawn in this test; the target is there because a software renderer needs one.
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  TextureCache cache(renderer.get(), assets);
  cache.keepRastersIn(RasterStore(folder));
  // Small art ships ready too, in the shape it is drawn in (here square, the size of a probe).
  const fs::path shipped = root / "shipped";
  fs::create_directories(shipped);
  // The last argument lowers the smallest size worth keeping, as a store with default limits would
  // refuse 64 x 64.
  RasterStore(shipped, RasterStore::kBudgetBytes, ShippedRasters::kWorthShipping)
      .keep("wide", svg, makeSurface(64, 64, [](int, int) { return 0x00ff00ffu; }).get());
  cache.useShipped(ShippedRasters(shipped));
  // The art is twice as wide as it is high but is asked for as a square, and the shipped square
  // would have to grow 300 / 64 = 4.7 times to serve.
  const Picture picture = cache.get("wide", 300, 300);
  EXPECT_EQ(picture.width, 300);
  EXPECT_EQ(picture.height, 300);
  EXPECT_TRUE(picture.opaque);
  ASSERT_EQ(keptFiles().size(), 1u);
  // The file name carries the drawn size, not the art's own 20 x 10, and ends in a further part
  // that is not checked here.
  EXPECT_NE(keptFiles().front().filename().string().find("wide-300x300-"), std::string::npos);
  // 20 / 10 = 2, although both the kept and the shipped raster are square, so the shape cannot
  // have been taken from either.
  EXPECT_NEAR(cache.aspect("wide"), 2.0f, 0.05f) << "the art's own shape is still known";
}

}  // namespace
