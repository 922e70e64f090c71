#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/svg_shape.h"

namespace {

using eng::sdl::fittedAspect;

// The rasteriser's own answer: the size it gives the SVG in the box.
std::optional<float> probedAspect(const std::string& svg, int box) {
  SDL_RWops* text = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  eng::sdl::SurfacePtr probe(IMG_LoadSizedSVG_RW(text, box, box));
  SDL_RWclose(text);
  if (!probe) return std::nullopt;
  return static_cast<float>(probe->w) / static_cast<float>(probe->h);
}

// Every picture the game ships gets the shape a probe of it would measure, to the last bit:
// the sizes art is drawn at (and the rasters listed for them) depend on it.
TEST(SdlSvgShape, EveryShippedPictureHasTheShapeTheRasteriserGivesIt) {
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FOODSTALL_SOURCE_ASSETS) / "art")) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<float> fitted = fittedAspect(text.str(), 64);
    if (!fitted) continue;  // measured by a probe instead
    ++read;
    EXPECT_EQ(*fitted, probedAspect(text.str(), 64)) << entry.path().filename();
  }
  EXPECT_GT(read, 0);
}

TEST(SdlSvgShape, OnlyPlainPixelSizesAreRead) {
  struct Case {
    const char* svg;
    std::optional<float> aspect;
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)", 2.0f},
      {"<?xml version='1.0'?>\n<svg\n  height='120px'\n  width='60px' viewBox='0 0 60 120'>", 0.5f},
      {R"(<svg width="480" height="180">)", 64.0f / 25},  // rounded up as the rasteriser does
      {R"(<svg viewBox="0 0 200 100">)", std::nullopt},
      {R"(<svg width="100%" height="50%">)", std::nullopt},
      {R"(<svg width="10em" height="5em">)", std::nullopt},
      {R"(<svg width="0" height="5">)", std::nullopt},
      {R"(<svg data-width="200" height="100">)", std::nullopt},
      {R"(<svg width="200" height="100")", std::nullopt},
      {"not a picture", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    EXPECT_EQ(fittedAspect(c.svg, 64), c.aspect);
  }
}

}  // namespace
