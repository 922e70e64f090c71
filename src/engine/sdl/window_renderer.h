#pragma once
// The renderer a window draws with: accelerated where there is a GPU, else SDL's own software
// renderer straight into the window (see the .cpp). Benchmarks' bare windows use the same.
#include <SDL.h>

namespace eng::sdl {

// Null (SDL_GetError says why) when no renderer can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace eng::sdl
