#pragma once
// A local date and time as the device's wall clock shows it: no time zone, to the millisecond,
// from the first day of year 1 to the last of year 9999 (the range the stored texts can hold).
// Spans between two of them are plain milliseconds.
#include <chrono>
#include <cstdint>
#include <optional>

// The calendar fields of a local date and time (proleptic Gregorian calendar).
struct CivilTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

class LocalDateTime {
 public:
  using Span = std::chrono::milliseconds;

  LocalDateTime() = default;  // 0001-01-01 00:00:00.000
  // Empty when a field is out of range (February 30th, hour 24, year 0 or 10000, ...).
  static std::optional<LocalDateTime> from(const CivilTime& civil);
  static LocalDateTime earliest();
  static LocalDateTime latest();  // 9999-12-31 23:59:59.999

  CivilTime civil() const;

  // Both stay inside the range: a sum beyond an end gives that end.
  LocalDateTime operator+(Span span) const;
  LocalDateTime operator-(Span span) const { return *this + (-span); }
  Span operator-(const LocalDateTime& other) const { return Span(ms_ - other.ms_); }
  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

 private:
  explicit LocalDateTime(std::int64_t ms) : ms_(ms) {}
  std::int64_t ms_ = 0;  // since 0001-01-01 00:00:00.000
};
