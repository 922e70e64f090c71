#pragma once
// Reads back a QOI file written by qoi_writer.h, for a raster of a size known beforehand: the
// file comes from a cache folder anyone can write to, so its header is only believed when it
// asks for exactly that size, and nothing larger than that raster is ever allocated.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/sdl/art_runs.h"
#include "engine/sdl/sdl_handles.h"

namespace eng::sdl {

// The largest QOI file of width × height pixels (every pixel spelt out, plus header and end).
std::uintmax_t maxQoiBytes(int width, int height);

// The pixels of `bytes` (RGBA32) when they are a whole QOI file of width × height; else null
// and `why` says what is wrong.
SurfacePtr decodeQoi(std::span<const std::uint8_t> bytes, int width, int height, std::string& why);
// The same picture kept as runs, never as a whole buffer of pixels.
std::optional<ArtRuns> decodeQoiRuns(std::span<const std::uint8_t> bytes, int width, int height, std::string& why);
// The same picture at half its width and height (both even), each pixel the mean of the four
// it covers: what a window at half the design size draws, made without the whole picture.
SurfacePtr decodeQoiHalved(std::span<const std::uint8_t> bytes, int width, int height, std::string& why);

}  // namespace eng::sdl
