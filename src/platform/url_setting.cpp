/*
 * Vets an address by its scheme, characters and host before the device is asked to open it.
 */
#include "platform/url_setting.h"

#include "engine/log.h"
#include "platform/device.h"

bool isOpenableUrl(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0) rest = url.substr(8);
  else if (url.rfind("http://", 0) == 0) rest = url.substr(7);
  else return false;
  // Read as unsigned, bytes from 0x80 up stay above the space and pass.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  const auto hostEnd = rest.find_first_of("/?#");
  // Without a delimiter this takes the whole rest; a slash right after the scheme leaves it empty,
  // so the address is refused.
  const std::string host = rest.substr(0, hostEnd);
  return !host.empty() && host.find('@') == std::string::npos;
}

bool openUrlSetting(const std::string& settingName, const std::string& url) {
  if (!isOpenableUrl(url)) {
    eng::log::error(settingName + (url.empty() ? " is not set" : " is not an http(s) address") + "; nothing opened");
    return false;
  }
  return Device::current().openURL(url);
}
