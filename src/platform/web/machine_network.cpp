#include "platform/machine_network.h"

#include <emscripten.h>

bool machineHasNetwork() {
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}
