// Stored period texts ("starttime", "endtime") and the device's locale name (LC_ALL, LC_TIME,
// LANG: any text): any name gives a culture that reads back what it writes; any text in it reads
// as a date and time inside the calendar's range or as nothing, and what is read in a culture's
// pattern is written back by that culture to the same second; a full ISO text is read field for
// field.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/date_time_text.h"

namespace {

// The first byte is the length of the locale name that follows (up to 63 bytes); the rest is the
// stored text.
constexpr std::size_t kLongestLocale = 63;

bool sameSecond(const CivilTime& a, const CivilTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second;
}

bool inRange(const CivilTime& c) {
  return c.year >= 1 && c.year <= 9999 && c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= 31 &&
         c.hour >= 0 && c.hour <= 23 && c.minute >= 0 && c.minute <= 59 && c.second >= 0 && c.second <= 59 &&
         c.millisecond >= 0 && c.millisecond <= 999;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t nameSize = std::min<std::size_t>(data[0] & kLongestLocale, size - 1);
  const std::string_view locale(reinterpret_cast<const char*>(data + 1), nameSize);
  const std::string_view text(reinterpret_cast<const char*>(data + 1 + nameSize), size - 1 - nameSize);
  const Culture& culture = cultureForLocale(locale);

  // Whatever the name, the culture it gives writes a time it reads back to the second.
  const LocalDateTime probe = *LocalDateTime::from({2027, 1, 5, 21, 7, 9, 0});
  const auto probed = parseDateTime(formatDateTime(probe, culture), culture);
  fuzz::require(probed && sameSecond(probed->civil(), probe.civil()),
                "the culture of the locale " + std::string(locale) + " does not read back what it writes");

  const auto read = readDateTime(text, culture);
  if (read) fuzz::require(inRange(read->civil()), "a stored text read as a time outside the calendar");

  if (const auto inCulture = parseDateTime(text, culture)) {
    const auto again = parseDateTime(formatDateTime(*inCulture, culture), culture);
    fuzz::require(again && sameSecond(again->civil(), inCulture->civil()),
                  "a time read in the culture's pattern is not written back the same");
  }
  if (const auto iso = parseIsoDateTime(text)) {
    const auto again = parseIsoDateTime(formatIsoDateTime(*iso));
    fuzz::require(again && sameSecond(again->civil(), iso->civil()), "an ISO time is not written back the same");
    // Written in full, an ISO text is read field for field: nothing rolls over into the next field.
    if (text.size() == 19 && text[10] == 'T')
      fuzz::require(formatIsoDateTime(*iso) == text, "the ISO text " + std::string(text) + " was read as another time");
  }
  return 0;
}
