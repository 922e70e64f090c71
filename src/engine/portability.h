#pragma once
// The two gaps between the desktop's C++ library and the browser build's (emscripten 3.1.6's
// libc++) that the game meets: coroutines live in std::experimental there, and std::from_chars
// cannot read floating-point numbers. Everything else the game uses is common to both; the web
// build is what checks that.
#include <optional>
#include <string_view>

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::coro
#endif

namespace eng {

// The whole text as a decimal floating-point number ("2", "-0.5", "1e3"), independent of the
// C locale; empty for anything else, leading or trailing spaces and a leading '+' included.
std::optional<double> parseDouble(std::string_view text);

}  // namespace eng
