/*
 * Answers the game's questions about the machine it runs on: network, permissions, links, local
 * time and date culture. Callers reach it through Device::current(), which gives the installed
 * device or a built-in desktop one. The forced values and the clock and opener hooks, when set,
 * take the place of what the system reports.
 */
#include "platform/device.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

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
  // The answer comes before this call returns, so a caller must be ready for done to run at once.
  if (done) done(hasPermission(permission));
}

bool DesktopDevice::openURL(const std::string& url) {
  if (url.empty()) {
    eng::log::error("openURL: no address to open");
    return false;
  }
  if (!urlOpener) {
    eng::log::info("open url: " + eng::log::quoted(url));
    return true;
  }
  return urlOpener(url);
}

namespace {

LocalDateTime systemLocalTime() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return LocalDateTime::earliest();
  // The remainder is negative for a clock before 1970, hence the floor at 0 below; 1500 ms since
  // the epoch gives 500.
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  const CivilTime civil{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        // A leap second shows as the last second of its minute.
                        local.tm_sec > 59 ? 59 : local.tm_sec, ms < 0 ? 0 : ms};
  return LocalDateTime::from(civil).value_or(LocalDateTime::earliest());
}

// The locale that names how dates are written, in the POSIX order of precedence.
std::string_view timeLocale() {
  // An empty variable counts as unset: with LC_ALL empty and LC_TIME set to de_DE.UTF-8, the
  // second one wins. When none has a value, the empty result makes culture() use the invariant
  // culture.
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return {};
}

}  // namespace

LocalDateTime DesktopDevice::now() { return clock ? clock() : systemLocalTime(); }

const Culture& DesktopDevice::culture() { return forcedCulture ? *forcedCulture : cultureForLocale(timeLocale()); }
