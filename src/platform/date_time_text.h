#pragma once
// Local dates and times as text: in a culture's general pattern (its short date, a space, its
// long time: "1/5/2027 9:00:00 AM" in en-US, "05.01.2027 09:00:00" in de-DE), the form the
// daily reward stores its period in, and in ISO 8601 ("2027-01-05T09:00:00"). The readers are
// pure functions of their text: anything that does not fit reads as nothing, never as a guess.
#include <optional>
#include <string>
#include <string_view>

#include "platform/local_date_time.h"

// How a culture writes dates and times. Pattern letters: d dd (day), M MM (month), yyyy (year),
// h hh (hour 1-12), H HH (hour 0-23), m mm (minute), s ss (second), tt (the day-half word);
// a doubled letter pads to two digits. Any other character is written as it stands.
struct Culture {
  std::string_view name;  // "en-US"
  std::string_view shortDate;
  std::string_view longTime;
  std::string_view am = "AM";
  std::string_view pm = "PM";
};

// Month/day/year with a 24-hour time: what a device without a known culture writes.
const Culture& invariantCulture();
// The culture of a locale name ("de_DE.UTF-8", "de-DE", "de"): the exact region when known,
// else the language's first region; the invariant culture for "C", "POSIX", "" or unknown names.
const Culture& cultureForLocale(std::string_view locale);

std::string formatDateTime(const LocalDateTime& time, const Culture& culture);
// Text written in the culture's general pattern. Numbers may drop their padding and the day-half
// word may differ in case, as a device's own parser allows; nothing else may differ.
std::optional<LocalDateTime> parseDateTime(std::string_view text, const Culture& culture);

// "yyyy-MM-ddTHH:mm:ss", with a space allowed for the T, the seconds optional and a fraction of
// the second of up to three digits ("2027-01-05T09:00", "2027-01-05 09:00:00.250").
std::optional<LocalDateTime> parseIsoDateTime(std::string_view text);
std::string formatIsoDateTime(const LocalDateTime& time);

// The stored period's reading: the culture's pattern first, then ISO 8601.
std::optional<LocalDateTime> readDateTime(std::string_view text, const Culture& culture);
