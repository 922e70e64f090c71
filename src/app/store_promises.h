#pragma once
// What the store promises after any frame: its paired keys agree (the tutorial's two keys, the
// calendar's days and their flags) and no key holds a value outside its range, unless the
// store already held that when the run started (a damaged store is the game's to bear, not to
// make).
#include <optional>
#include <set>
#include <string>
#include <vector>

class StorePromises {
 public:
  // Takes the store as it is now as the run's start.
  StorePromises();

  // The first broken promise, if any.
  std::optional<std::string> check() const;

 private:
  std::set<std::string> atStart_;  // the faults the store already had
};

// Every fault of the store as it is now, one text each.
std::vector<std::string> storeFaults();
