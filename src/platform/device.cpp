#include "platform/device.h"

#include "engine/log.h"
#include "platform/machine_network.h"

namespace {

DesktopDevice& builtIn() {
  static DesktopDevice device;
  return device;
}

Device* g_device = nullptr;

}  // namespace

Device& Device::current() { return g_device ? *g_device : builtIn(); }

Device* Device::install(Device* device) {
  Device* previous = g_device;
  g_device = device;
  return previous;
}

NetworkReachability DesktopDevice::internetReachability() {
  if (forcedReachability) return *forcedReachability;
  return machineHasNetwork() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void DesktopDevice::requestPermission(const std::string& permission, std::function<void(bool)> done) {
  eng::log::info("permission requested: " + permission);
  if (done) done(hasPermission(permission));
}

bool DesktopDevice::openURL(const std::string& url) {
  if (url.empty()) {
    eng::log::error("openURL: no address to open");
    return false;
  }
  if (!urlOpener) {
    eng::log::info("open url: " + url);
    return true;
  }
  return urlOpener(url);
}

std::chrono::system_clock::time_point DesktopDevice::now() {
  return clock ? clock() : std::chrono::system_clock::now();
}
