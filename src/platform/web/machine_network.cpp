#include "platform/machine_network.h"

#include <emscripten.h>

bool machineHasNetwork() {
  // Under node (the unit tests) there is no page to ask; the machine is taken to be online.
  return EM_ASM_INT({ return typeof navigator === 'undefined' || navigator.onLine ? 1 : 0; }) != 0;
}
