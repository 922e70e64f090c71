#pragma once
// A number as the monkey's log lines write it (times, positions): two places after the point.
#include <cstdio>
#include <string>

inline std::string twoPlaces(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}
