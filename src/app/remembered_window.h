#pragma once
// The window's size between runs, in DATA_DIR/window.txt ("WIDTH HEIGHT" in window points),
// so the game opens as the player left it. A missing file is a first start; a damaged one is
// said in one line and the window opens at the screen's size.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/sdl/window_size.h"

std::optional<eng::sdl::WindowSize> parseRememberedWindow(std::string_view text);
std::optional<eng::sdl::WindowSize> loadRememberedWindow(const std::filesystem::path& dataDir);
void rememberWindow(const std::filesystem::path& dataDir, eng::sdl::WindowSize size);
