/*
 * Converts between calendar fields and one count of milliseconds since the start of year 1, so
 * comparing, subtracting and adding spans is plain integer arithmetic. from() validates the fields
 * and packs them through dayNumber(); civil() unpacks them with the same leap-year and
 * month-length rules, so the two must change together. Both from() and operator+ keep the count
 * between 0 and kLastMs, and civil() relies on that because its divisions expect a count that is
 * not negative.
 */
#include "platform/local_date_time.h"

#include <algorithm>

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// Days since 0001-01-01 of a valid date: whole years, then the months of this year.
std::int64_t dayNumber(int year, int month, int day) {
  // Only the finished years before this one add leap days. For 2024-03-01, y is 2023: 738395 + 505
  // - 20 + 5 = 738885 days, then 31 + 29 for January and February gives 738945.
  const std::int64_t y = year - 1;
  std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += daysInMonth(year, m);
  return days + day - 1;
}

constexpr std::int64_t kLastMs = 3'652'059 * kMsPerDay - 1;  // 9999-12-31 23:59:59.999

}  // namespace

std::optional<LocalDateTime> LocalDateTime::from(const CivilTime& c) {
  if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12) return std::nullopt;
  // The month must already be known to be 1 to 12 here, since daysInMonth() uses it as an array
  // index.
  if (c.day < 1 || c.day > daysInMonth(c.year, c.month)) return std::nullopt;
  if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59) return std::nullopt;
  if (c.millisecond < 0 || c.millisecond > 999) return std::nullopt;
  const std::int64_t ms = dayNumber(c.year, c.month, c.day) * kMsPerDay +
                          ((c.hour * 60 + c.minute) * 60 + c.second) * std::int64_t{1000} + c.millisecond;
  return LocalDateTime(ms);
}

LocalDateTime LocalDateTime::earliest() { return LocalDateTime(0); }
LocalDateTime LocalDateTime::latest() { return LocalDateTime(kLastMs); }

CivilTime LocalDateTime::civil() const {
  std::int64_t days = ms_ / kMsPerDay;
  std::int64_t rest = ms_ % kMsPerDay;
  CivilTime c;
  // Whole 400-year cycles first, so the year search below takes at most 400 steps.
  c.year = 1 + static_cast<int>(days / 146'097) * 400;
  // Day 738945 holds 5 cycles, so the search starts at year 2001 with 8460 days left and stops at
  // 2024 with 60.
  days %= 146'097;
  for (;;) {
    const int length = leapYear(c.year) ? 366 : 365;
    if (days < length) break;
    days -= length;
    ++c.year;
  }
  // The 60 days left in that example lose 31 and 29, leaving 0, which is March 1st.
  c.month = 1;
  while (days >= daysInMonth(c.year, c.month)) days -= daysInMonth(c.year, c.month++);
  c.day = static_cast<int>(days) + 1;
  c.millisecond = static_cast<int>(rest % 1000);
  rest /= 1000;
  c.second = static_cast<int>(rest % 60);
  rest /= 60;
  c.minute = static_cast<int>(rest % 60);
  c.hour = static_cast<int>(rest / 60);
  return c;
}

LocalDateTime LocalDateTime::operator+(Span span) const {
  const std::int64_t delta = span.count();
  // Clamped before adding, so no sum can overflow.
  const std::int64_t room = delta >= 0 ? kLastMs - ms_ : -ms_;
  // At latest() the room forward is 0, so adding a millisecond returns latest() again.
  return LocalDateTime(ms_ + (delta >= 0 ? std::min(delta, room) : std::max(delta, room)));
}
