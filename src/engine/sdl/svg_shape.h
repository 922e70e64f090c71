#pragma once
// The shape an SVG has when fitted into a box, read from its root element's width and height
// instead of rasterising it: the art's aspect is asked for once per picture, and rasterising a
// probe of each costs a scene's first frame about a millisecond and a half. The sizes are those
// SDL_image's rasteriser gives (single-precision scale, each side rounded up), so drawn sizes
// match the rasters a probe would have measured.
#include <optional>
#include <string_view>

namespace eng::sdl {

// The width over the height of the SVG fitted into a `box` × `box` square; nothing when its
// root element does not give both in plain numbers (pixels), so a probe must measure it.
std::optional<float> fittedAspect(std::string_view svg, int box);

}  // namespace eng::sdl
