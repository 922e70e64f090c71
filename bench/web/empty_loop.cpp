// The floor for the browser's frame time: SDL with a 9:16 canvas that clears and presents
// every frame of the browser's frame callback and does nothing else. bench/web/frame_time.cjs
// measures it beside the game.
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Renderer* g_renderer = nullptr;

void frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(g_renderer, 255, 184, 77, 255);
  SDL_RenderClear(g_renderer);
  SDL_RenderPresent(g_renderer);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("empty loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  if (!window) return 1;
  g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!g_renderer) return 1;
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
