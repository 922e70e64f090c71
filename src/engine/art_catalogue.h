#pragma once
// Which art names exist, so a scene built with a misspelt picture is caught when it is built
// rather than drawn as a placeholder. The backend that knows the asset folder installs the
// lookup; with none installed (plain engine tests) every name counts as present.
#include <functional>
#include <string_view>

namespace eng::art {

using Lookup = std::function<bool(std::string_view name)>;

// Returns the previous lookup; an empty one means "everything exists".
Lookup setLookup(Lookup lookup);
bool exists(std::string_view name);

}  // namespace eng::art
