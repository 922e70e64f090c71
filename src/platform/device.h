#pragma once
// The device and application services the game reaches outside the engine: screen sleep,
// multi-touch, frame rate, network reachability, permissions, URLs, quitting, the local wall
// clock and the culture its dates are written in.
// The desktop build installs DesktopDevice; tests install their own.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/date_time_text.h"
#include "platform/local_date_time.h"

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Device {
 public:
  virtual ~Device() = default;

  virtual void setNeverSleep(bool neverSleep) = 0;
  virtual void setMultiTouch(bool enabled) = 0;
  virtual void setTargetFrameRate(int fps) = 0;
  virtual NetworkReachability internetReachability() = 0;
  virtual bool hasPermission(const std::string& permission) = 0;
  // Calls back once with whether it was granted.
  virtual void requestPermission(const std::string& permission, std::function<void(bool)> done) = 0;
  // Opens a URL with the platform's opener (never a shell). Returns false when it could not.
  virtual bool openURL(const std::string& url) = 0;
  virtual void quit() = 0;
  // The local wall clock; injectable for tests and repeatable runs.
  virtual LocalDateTime now() = 0;
  // The culture the device writes dates and times in.
  virtual const Culture& culture() = 0;

  // The app went to the background (true) or came back to the foreground (false).
  void applicationPaused(bool paused) {
    if (onApplicationPause) onApplicationPause(paused);
  }
  std::function<void(bool paused)> onApplicationPause;

  static Device& current();
  // Installs a device; returns the previous one. nullptr restores the built-in desktop device.
  static Device* install(Device* device);
};

// The desktop: settings recorded (the app applies the frame rate), network from the machine's
// interfaces unless forced offline, permissions from a configurable set (all granted by default
// but the picture permissions).
class DesktopDevice : public Device {
 public:
  bool neverSleep = false;
  bool multiTouch = false;
  int targetFrameRate = 60;
  // Set by the settings (e.g. forced "none" to try the offline paths) or by tests.
  std::optional<NetworkReachability> forcedReachability;
  bool quitRequested = false;
  // A desktop has no picture gallery: the two picture permissions are never granted.
  std::set<std::string> deniedPermissions{"android.permission.WRITE_EXTERNAL_STORAGE",
                                          "android.permission.READ_MEDIA_IMAGES"};
  // Opens URLs; the app installs the window backend's opener. Without one, URLs are logged.
  std::function<bool(const std::string&)> urlOpener;
  // When set, replaces the system's local clock (the test clock, tests).
  std::function<LocalDateTime()> clock;
  // When set, replaces the culture of the user's locale settings (LC_ALL, LC_TIME, LANG).
  const Culture* forcedCulture = nullptr;

  void setNeverSleep(bool value) override { neverSleep = value; }
  void setMultiTouch(bool value) override { multiTouch = value; }
  void setTargetFrameRate(int fps) override { targetFrameRate = fps; }
  NetworkReachability internetReachability() override;
  bool hasPermission(const std::string& permission) override { return !deniedPermissions.contains(permission); }
  void requestPermission(const std::string& permission, std::function<void(bool)> done) override;
  bool openURL(const std::string& url) override;
  void quit() override { quitRequested = true; }
  LocalDateTime now() override;
  const Culture& culture() override;
};
