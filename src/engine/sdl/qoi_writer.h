#pragma once
// Writes a surface in the QOI format ("Quite OK Image": lossless, and decoded several times
// faster than PNG), which SDL_image reads back with IMG_LoadQOI_RW. The raster store keeps
// finished rasters in it, so a start does not pay for rasterising the same SVG again.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng::sdl {

// The surface's pixels as a QOI file with four channels; empty when it cannot be read.
std::vector<std::uint8_t> encodeQoi(SDL_Surface* surface);

}  // namespace eng::sdl
