/*
 * Asks getifaddrs() for the interfaces and stops at the first that qualifies; a failed query
 * counts as no network.
 */
#include "platform/machine_network.h"

#include <ifaddrs.h>
#include <net/if.h>

bool machineHasNetwork() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
    // ifa_addr can be null, so it is tested before the family is read.
    if (!it->ifa_addr || !(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = it->ifa_addr->sa_family;
    found = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return found;
}
