#include "platform/web/browser.h"

#include <emscripten.h>

#include "engine/log.h"

namespace web {

void flushStore() {
  EM_ASM({
    if (Module.foodstallFlush) Module.foodstallFlush();
  });
}

void closeStall() {
  EM_ASM({ Module.foodstallCloseStall(); });
}

bool openURL(const std::string& url) {
  if (url.empty()) {
    eng::log::error("openURL: no address to open");
    return false;
  }
  // With noopener the browser hands back no window, so a blocked tab cannot be told apart.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
  return true;
}

}  // namespace web
