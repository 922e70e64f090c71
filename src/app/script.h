#pragma once
// Scripts that drive the game as a player would: one command a line.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace script {

struct Wait { double seconds; };
struct WaitScene { std::string scene; double timeout; };
struct Tap { std::string object; };
struct Press { std::string object; };
struct DragCircle { std::string object; float radius; float turns; float seconds; };
struct Release {};
struct Key { std::string key; };
struct Screenshot { std::string path; };

using Command = std::variant<Wait, WaitScene, Tap, Press, DragCircle, Release, Key, Screenshot>;

struct Line {
  int number;        // in the file, from 1
  std::string text;  // as written, for error messages
  Command command;
};

struct Parsed {
  std::vector<Line> lines;
  std::string error;  // "line N: ..." when the script is bad
  bool ok() const { return error.empty(); }
};

inline constexpr double kDefaultSceneTimeout = 60;
// Bounds a script can be honoured within: no wait (or drag) beyond a day, no circle wider than
// the screen, in the pixels of a 1080 x 1920 screen.
inline constexpr double kMaxSeconds = 24 * 60 * 60;
inline constexpr double kMaxRadius = 1920;
inline constexpr double kMaxTurns = 1000;

Parsed parse(const std::string& text);
// Key names the scripts accept (the device back key and the developer keys).
bool isKnownKey(const std::string& name);

}  // namespace script
