#pragma once
// The stored reviews ("listofreview"), read from the store once per run and kept in memory, so
// opening the reviews panel costs the same with thirty or thirty thousand of them; an order
// appends its review and writes the list once.
//
// A stored value that is not a list of reviews reads as an empty list (one error line). The
// next review stored keeps that value under "listofreview.damaged" (or the first free of
// "listofreview.damaged2", ...), says so in one line, and starts a new list with it: later
// reviews are kept and nothing is destroyed.
//
// The list is read again after PlayerPrefs installs another store or writes the key itself.
#include <memory>
#include <vector>

#include "platform/list_record.h"

class ReviewList {
 public:
  using Entries = std::shared_ptr<const std::vector<RewvieDetail>>;

  // Oldest first; never null. Holding it keeps that version of the list as it was.
  static Entries All();
  static void Append(RewvieDetail entry);
  // The next read goes to the store again.
  static void Forget();
};
