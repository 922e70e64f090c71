#pragma once
// What the toolkit calls back when a wait, a blink or a style ends.
#include <functional>

namespace Larkspur {

using Callback = std::function<void()>;

}  // namespace Larkspur
