/*
 * Sends log lines through one process-wide sink, which starts as a stderr writer and can be
 * swapped at run time.
 */
#include "engine/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace eng::log {
namespace {

void writeToStderr(Level level, std::string_view line) {
  const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  // The explicit length is needed because a string_view need not end in a null byte.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Sink& currentSink() {
  // Built on first use, so logging also works from the static initialisers of other files.
  static Sink sink = writeToStderr;
  return sink;
}

}  // namespace

Sink setSink(Sink sink) {
  Sink previous = std::move(currentSink());
  currentSink() = sink ? std::move(sink) : Sink(writeToStderr);
  return previous;
}

void info(std::string_view line) { currentSink()(Level::Info, line); }
void warning(std::string_view line) { currentSink()(Level::Warning, line); }
void error(std::string_view line) { currentSink()(Level::Error, line); }

std::string quoted(std::string_view value) {
  if (value.size() <= kQuotedCharacters) return "\"" + std::string(value) + "\"";
  return "\"" + std::string(value.substr(0, kQuotedCharacters)) + "\"... (" + std::to_string(value.size()) + " bytes)";
}

}  // namespace eng::log
