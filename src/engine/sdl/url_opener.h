#pragma once
// Opens a URL with the system's opener (no shell involved).
#include <string>

namespace eng::sdl {

// False, with a log line, when the address is empty or the system could not open it.
bool openURL(const std::string& url);

}  // namespace eng::sdl
