#pragma once
// Writing a frame to a PNG file.
#include <string>

#include <SDL.h>

namespace eng::sdl {

// Logs one line naming the file when it cannot be written.
bool saveSurfacePng(SDL_Surface* surface, const std::string& path);
// Reads the renderer's current target (the whole of it) and writes it.
bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& path);

}  // namespace eng::sdl
