/*
 * Sends log lines to one replaceable sink, stderr by default, and escapes outside values for use
 * in those lines. info, warning and error all go through currentSink, so setSink affects them all
 * at once.
 */
#include "engine/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace eng::log {
namespace {

void writeToStderr(Level level, std::string_view line) {
  const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  // A string_view need not end in a null byte, so its length is passed explicitly.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Sink& currentSink() {
  // Built on first use, so logging works even during static initialisation.
  static Sink sink = writeToStderr;
  return sink;
}

}  // namespace

Sink setSink(Sink sink) {
  Sink previous = std::move(currentSink());
  // Calling an empty std::function throws, so the default takes its place.
  currentSink() = sink ? std::move(sink) : Sink(writeToStderr);
  return previous;
}

void info(std::string_view line) { currentSink()(Level::Info, line); }
void warning(std::string_view line) { currentSink()(Level::Warning, line); }
void error(std::string_view line) { currentSink()(Level::Error, line); }

std::string quoted(std::string_view value) {
  // Escaped, so a value cannot end its quote or start a line of its own.
  std::string line = "\"";
  // The cut counts raw bytes; escaping can make the result longer.
  for (const char c : value.substr(0, kQuotedCharacters)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      line += '\\';
      line += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      const char* hex = "0123456789abcdef";
      line += "\\x";
      // High digit first: a newline, byte 10, becomes \x0a.
      line += hex[byte >> 4];
      line += hex[byte & 15];
    } else {
      line += c;
    }
  }
  line += '"';
  if (value.size() > kQuotedCharacters) line += "... (" + std::to_string(value.size()) + " bytes)";
  return line;
}

}  // namespace eng::log
