/*
 * One function-local static holds the lookup, built on first use, so code running during static
 * initialisation can install it.
 */
#include "engine/art_catalogue.h"

#include <utility>

namespace eng::art {
namespace {

Lookup& current() {
  static Lookup lookup;
  return lookup;
}

}  // namespace

Lookup setLookup(Lookup lookup) { return std::exchange(current(), std::move(lookup)); }

bool exists(std::string_view name) { return !current() || current()(name); }

}  // namespace eng::art
