/*
 * Builds the text for a failed check and passes it to one process-wide handler, which logs and may
 * abort unless it has been replaced.
 */
#include "engine/check.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/log.h"

namespace eng::check {
namespace {

#ifdef FOODSTALL_CHECKED
bool g_fatal = true;
#else
bool g_fatal = false;
#endif

void logAndMaybeAbort(std::string_view line) {
  log::error(line);
  if (g_fatal) std::abort();
}

Handler& currentHandler() {
  static Handler handler = logAndMaybeAbort;
  return handler;
}

}  // namespace

Handler setHandler(Handler handler) {
  Handler previous = std::move(currentHandler());
  currentHandler() = handler ? std::move(handler) : Handler(logAndMaybeAbort);
  return previous;
}

bool fatal() { return g_fatal; }
void setFatal(bool on) { g_fatal = on; }

void fail(const char* file, int line, std::string_view message) {
  std::string_view path(file);
  // Cuts at the last "src/", so "/work/src/engine/a.cpp" prints as "src/engine/a.cpp"; a path
  // without it is kept whole.
  if (auto src = path.rfind("src/"); src != std::string_view::npos) path.remove_prefix(src);
  const std::string text = std::string(path) + ":" + std::to_string(line) + ": wiring error: " + std::string(message);
  // Copied: a handler may install another while it runs.
  const Handler handler = currentHandler();
  handler(text);
}

// The handler holds this object's address, so copying is deleted. Nested captures must end in
// reverse order, since each puts back the handler it found.
Capture::Capture()
    : previous_(setHandler([this](std::string_view line) {
        ++count_;
        last_ = std::string(line);
      })) {}

Capture::~Capture() { setHandler(std::move(previous_)); }

}  // namespace eng::check
