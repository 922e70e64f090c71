#pragma once
// Wiring checks: a scene built wrongly (a missing name, an empty required field, a parent
// cycle, no engine) is a programming error, not a fault of the game's data. It stops loudly
// where it is caught early (the sanitizer build and the tests) and only logs in a release
// build, so a shipped game keeps running.
//
//   ENG_CHECK(def.name.empty() == false, "a button needs a name");
//
// The failure line names the file and line. Faults of the game's own data (a damaged store,
// a missing sound) keep their plain log lines and never go through here.
#include <functional>
#include <string>
#include <string_view>

namespace eng::check {

// Called with the failure line ("file:line: message"). Returns the previous handler; an empty
// handler restores the default (log the line, then abort when fatal()).
using Handler = std::function<void(std::string_view line)>;
Handler setHandler(Handler handler);

// Whether the default handler aborts: on in checked builds (FOODSTALL_CHECKED) and in tests.
bool fatal();
void setFatal(bool fatal);

void fail(const char* file, int line, std::string_view message);

// Records failures instead of stopping, while it lives (tests of the checks themselves).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  int count() const { return count_; }
  const std::string& last() const { return last_; }

 private:
  Handler previous_;
  int count_ = 0;
  std::string last_;
};

}  // namespace eng::check

#define ENG_CHECK(cond, msg)                                     \
  do {                                                           \
    if (!(cond)) ::eng::check::fail(__FILE__, __LINE__, (msg)); \
  } while (false)
