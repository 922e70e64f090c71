// The script parser: any text is either refused with a line-numbered reason or accepted, and
// what it accepts is something the runner can carry out: waits, timeouts and drag sizes finite
// and within the script's bounds, names that are not empty, known keys.
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "app/script.h"
#include "fuzz_support.h"

namespace {

// Finite and inside (floor, ceiling]: what the runner can wait for or draw on the screen.
bool within(double value, double floor, double ceiling) { return std::isfinite(value) && value > floor && value <= ceiling; }

void requireRunnable(const script::Line& line) {
  const std::string where = "line " + std::to_string(line.number) + " (" + line.text + ")";
  std::visit(
      [&](const auto& command) {
        using Command = std::decay_t<decltype(command)>;
        if constexpr (std::is_same_v<Command, script::Wait>) {
          fuzz::require(command.seconds == 0 || within(command.seconds, 0, script::kMaxSeconds),
                        where + ": wait is not a duration of at most a day");
        } else if constexpr (std::is_same_v<Command, script::WaitScene>) {
          fuzz::require(!command.scene.empty(), where + ": wait-scene without a scene");
          fuzz::require(within(command.timeout, 0, script::kMaxSeconds), where + ": wait-scene timeout is out of bounds");
        } else if constexpr (std::is_same_v<Command, script::Tap> || std::is_same_v<Command, script::Press>) {
          fuzz::require(!command.object.empty(), where + ": no object to touch");
        } else if constexpr (std::is_same_v<Command, script::DragCircle>) {
          fuzz::require(!command.object.empty(), where + ": no object to drag");
          fuzz::require(within(command.radius, 0, script::kMaxRadius) && within(command.turns, 0, script::kMaxTurns) &&
                            within(command.seconds, 0, script::kMaxSeconds),
                        where + ": drag-circle sizes are out of bounds");
        } else if constexpr (std::is_same_v<Command, script::Key>) {
          fuzz::require(script::isKnownKey(command.key), where + ": unknown key accepted");
        } else if constexpr (std::is_same_v<Command, script::Screenshot>) {
          fuzz::require(!command.path.empty(), where + ": screenshot without a path");
        }
      },
      line.command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const script::Parsed parsed = script::parse(text);
  if (!parsed.ok()) {
    fuzz::require(parsed.lines.empty(), "a refused script still has commands");
    fuzz::require(parsed.error.rfind("line ", 0) == 0, "the reason does not name the line: " + parsed.error);
    return 0;
  }
  int previous = 0;
  for (const script::Line& line : parsed.lines) {
    fuzz::require(line.number > previous, "line numbers do not increase");
    previous = line.number;
    requireRunnable(line);
  }
  return 0;
}
