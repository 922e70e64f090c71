#pragma once
// Addresses that buttons open come from settings. Only a plain http(s) address with a host is
// opened; anything else is refused with one log line.
#include <string>

bool isOpenableUrl(const std::string& url);
// Opens `url` through the device when it is openable; false (after one log line) otherwise.
bool openUrlSetting(const std::string& settingName, const std::string& url);
