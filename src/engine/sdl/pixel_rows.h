#pragma once
// The inner loops of drawing straight onto a frame's pixels: rows of 32-bit pixels with
// straight (not premultiplied) alpha in their fourth byte, the colours in the first three in
// the frame's order (pixel_order.h); colours given and returned here are in that order too. A
// source pixel of alpha a over a frame pixel d gives (s * a + d * (255 - a)) / 255 in each
// colour and a + dA * (255 - a) / 255 in alpha, rounded, as SDL's blend mode does.
#include <SDL.h>

namespace eng::sdl {

// `source` over `target`, each source channel (alpha too) first scaled by `modulate`'s / 255.
void blendPixels(Uint32* target, const Uint32* source, int count, SDL_Color modulate);
// One colour over `target`, by its alpha.
void blendColour(Uint32* target, int count, SDL_Color colour);
// The same over the pixels `under`, written to `target` (one pass where a copy and a blend
// were two; `under` may be `target`).
void blendColourOver(Uint32* target, const Uint32* under, int count, SDL_Color colour);
// One colour, opaque.
void fillPixels(Uint32* target, int count, SDL_Color colour);
// One pixel, as it is.
void fillWith(Uint32* target, int count, Uint32 pixel);
// The pixel of an opaque colour, its bytes in the colour's order.
Uint32 framePixel(SDL_Color colour);
// The colour of a pixel, in its bytes' order.
SDL_Color colourOf(Uint32 pixel);
// Each channel of `colour` scaled by `by`'s / 255, as blendPixels() scales its source.
SDL_Color scaledColour(SDL_Color colour, SDL_Color by);
// `pixel` with `colour` blended over it, as blendColour() would leave it.
Uint32 blendedOver(Uint32 pixel, SDL_Color colour);

}  // namespace eng::sdl
