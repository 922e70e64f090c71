// Linked into every test program: a wiring error stops the test run in every build, as it
// does in the sanitizer build of the game.
#include "engine/check.h"

namespace {
const bool kFatalChecks = [] {
  eng::check::setFatal(true);
  return true;
}();
}  // namespace
