#pragma once
// What the browser offers the game beyond SDL: the store's flush to IndexedDB, the closed
// stall in place of quitting, and new tabs for URLs. The page's side is web/pre.js.
#include <string>

namespace web {

// Starts copying the data folder to IndexedDB (or asks for one more copy when one is running).
// The change is durable once that copy has finished, not when this returns.
void flushStore();
// Shows the stall closed over the stopped game, with "play again" to carry on; what changed
// goes to IndexedDB first.
void closeStall();
// Opens the address in a new tab, with no way back to the game's page.
bool openURL(const std::string& url);

}  // namespace web
