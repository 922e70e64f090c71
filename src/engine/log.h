#pragma once
// The platform's debug log: plain lines, one per call. The sink is swappable so tests can
// read what was written and the app can mirror it to a file.
#include <functional>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

// Installs a sink and returns the previous one; an empty sink restores the default (stderr).
Sink setSink(Sink sink);

void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);

// Every value from outside the game (stored, read from a file, the environment, a script) is
// written into a log line this way: in quotes, with quotes, backslashes and control bytes
// escaped, cut to its first kQuotedCharacters bytes with its length when longer, so a huge
// value costs one short line and no value forges a line of its own.
inline constexpr std::size_t kQuotedCharacters = 200;
std::string quoted(std::string_view value);

}  // namespace eng::log
