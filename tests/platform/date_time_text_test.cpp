// Local dates and times, their culture and ISO texts, and the test clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/date_time_text.h"
#include "platform/local_date_time.h"
#include "platform/test_clock.h"
#include "store_test_support.h"

namespace {

using namespace std::chrono_literals;

// Builds the times used in the tests from plain fields. Fields that are refused fail the test with
// their values in the message, and a default time is returned so the test can go on; an ASSERT
// cannot be used in a function that returns a value.
LocalDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  auto time = LocalDateTime::from({y, mo, d, h, mi, s, ms});
  EXPECT_TRUE(time) << y << "-" << mo << "-" << d << " " << h << ":" << mi << ":" << s;
  return time.value_or(LocalDateTime{});
}

TEST(LocalDateTime, CalendarFieldsRoundTripAcrossLeapDaysAndTheEndsOfTheRange) {
  // The cases take in both ends of the range, the last millisecond before 1970, and the century
  // rule: 2000 has a 29 February, while 2100 does not.
  const CivilTime cases[] = {{1, 1, 1, 0, 0, 0, 0},       {1969, 12, 31, 23, 59, 59, 999}, {2000, 2, 29, 12, 0, 0, 0},
                             {2024, 2, 29, 0, 0, 1, 5},   {2027, 1, 5, 9, 0, 0, 0},        {2100, 3, 1, 0, 0, 0, 0},
                             {2400, 12, 31, 23, 0, 0, 0}, {9999, 12, 31, 23, 59, 59, 999}};
  for (const auto& civil : cases) {
    auto time = LocalDateTime::from(civil);
    // Has to stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(time) << civil.year << "-" << civil.month << "-" << civil.day;
    EXPECT_EQ(time->civil(), civil) << civil.year << "-" << civil.month << "-" << civil.day;
  }
  // Neighbouring days are one day apart, also over a leap day and a year's end.
  EXPECT_EQ(at(2024, 3, 1) - at(2024, 2, 28), 48h);
  EXPECT_EQ(at(2027, 1, 1) - at(2026, 12, 31, 23, 59, 59), 1s);
  EXPECT_EQ(at(2027, 1, 5, 9) + 24h, at(2027, 1, 6, 9));
}

TEST(LocalDateTime, FieldsOutOfRangeAreRefusedAndSumsStayInsideTheRange) {
  // Each row has one field wrong. 2100 is divisible by 100 but not by 400, so it has no 29
  // February; the later rows go one past the last hour, minute, second and millisecond.
  const CivilTime bad[] = {{2027, 2, 29}, {2100, 2, 29}, {2027, 4, 31}, {2027, 13, 1}, {2027, 0, 1},
                           {0, 1, 1},     {10000, 1, 1}, {2027, 1, 1, 24}, {2027, 1, 1, 0, 60}, {2027, 1, 1, 0, 0, 60},
                           {2027, 1, 1, 0, 0, 0, 1000}, {2027, 1, 1, -1}};
  for (const auto& civil : bad) EXPECT_FALSE(LocalDateTime::from(civil)) << civil.year << "-" << civil.month;
  EXPECT_EQ(LocalDateTime::latest() + 24h, LocalDateTime::latest());
  EXPECT_EQ(LocalDateTime::earliest() - 1ms, LocalDateTime::earliest());
  // The largest millisecond count lies far beyond the range, so the sum has to stop at the latest
  // time and not wrap round.
  EXPECT_EQ(LocalDateTime::earliest() + std::chrono::milliseconds::max(), LocalDateTime::latest());
}

TEST(DateTimeText, EachCultureWritesItsGeneralPatternAndReadsItBack) {
  struct Case {
    const char* locale;
    LocalDateTime time;
    const char* text;
  };
  // The en_US rows cover the 12-hour clock: 0:05:09 is written as 12:05:09 AM, 12:30 stays 12:30
  // PM and 23:59:59 becomes 11:59:59 PM. Padding belongs to the culture: Dutch pads the hour but
  // not the day or month, Japanese the other way round. The encoding and the "@euro" suffix make
  // no difference.
  const Case cases[] = {
      {"en_US.UTF-8", at(2027, 1, 5, 9, 0, 0), "1/5/2027 9:00:00 AM"},
      {"en_US", at(2027, 1, 5, 0, 5, 9), "1/5/2027 12:05:09 AM"},
      {"en-US", at(2027, 12, 25, 12, 30, 0), "12/25/2027 12:30:00 PM"},
      {"en_US", at(2027, 12, 25, 23, 59, 59), "12/25/2027 11:59:59 PM"},
      {"de_DE.UTF-8@euro", at(2027, 1, 5, 9, 0, 0), "05.01.2027 09:00:00"},
      {"en_GB", at(2027, 1, 5, 21, 7, 3), "05/01/2027 21:07:03"},
      {"ja_JP", at(2027, 1, 5, 9, 0, 0), "2027/01/05 9:00:00"},
      {"nl", at(2027, 1, 5, 9, 0, 0), "5-1-2027 09:00:00"},
      {"C", at(2027, 1, 5, 9, 0, 0), "01/05/2027 09:00:00"},
      {"", at(1, 1, 1), "01/01/0001 00:00:00"},
  };
  for (const auto& c : cases) {
    const Culture& culture = cultureForLocale(c.locale);
    EXPECT_EQ(formatDateTime(c.time, culture), c.text) << c.locale;
    EXPECT_EQ(parseDateTime(c.text, culture), c.time) << c.locale;
  }
  // Milliseconds are not written, so a reading gives the whole second.
  EXPECT_EQ(parseDateTime(formatDateTime(at(2027, 1, 5, 9, 0, 0, 750), cultureForLocale("fr_FR")),
                          cultureForLocale("fr_FR")),
            at(2027, 1, 5, 9, 0, 0));
}

TEST(DateTimeText, LocaleNamesFindTheirCultureOrTheLanguagesOrTheInvariantOne) {
  EXPECT_EQ(cultureForLocale("de_AT.UTF-8").name, "de-DE");
  // Australia has a culture of its own, while New Zealand falls back to the one used for English,
  // en-US. A language that is not known gets the invariant culture, whose name is empty.
  EXPECT_EQ(cultureForLocale("en_AU").name, "en-AU");
  EXPECT_EQ(cultureForLocale("en_NZ").name, "en-US");
  EXPECT_EQ(cultureForLocale("POSIX").name, "");
  EXPECT_EQ(cultureForLocale("xx_YY").name, "");
  // Compares addresses: the result is the shared invariant object itself, not one that merely
  // looks like it.
  EXPECT_EQ(&cultureForLocale("C.UTF-8"), &invariantCulture());
}

TEST(DateTimeText, TextThatDoesNotFitTheCultureReadsAsNothing) {
  const Culture& us = cultureForLocale("en_US");
  const Culture& de = cultureForLocale("de_DE");
  // Among the refused texts are a time without AM or PM, the hours 13 and 0 on a 12-hour clock, a
  // day that February lacks, text left over at the end, and years of two or five digits.
  for (const char* text : {"", "garbage", "1/5/2027", "1/5/2027 9:00:00", "1/5/2027 13:00:00 PM", "1/5/2027 0:00:00 AM",
                           "2/30/2027 9:00:00 AM", "1/5/2027 9:00:00 AM x", "1/5/27 9:00:00 AM", "1/5/20271 9:00:00 AM",
                           "1-5-2027 9:00:00 AM", "1/5/2027 9:60:00 AM", "05.01.2027 09:00:00"})
    EXPECT_FALSE(parseDateTime(text, us)) << text;
  for (const char* text : {"1/5/2027 9:00:00 AM", "05.01.2027 09:00:00 AM", "32.01.2027 09:00:00", "05.01.2027 24:00:00"})
    EXPECT_FALSE(parseDateTime(text, de)) << text;
  // What a device's own reader lets through: dropped padding, another case, extra spaces.
  EXPECT_EQ(parseDateTime("  01/05/2027   9:00:00 pm ", us), at(2027, 1, 5, 21));
  EXPECT_EQ(parseDateTime("5.1.2027 9:00:00", de), at(2027, 1, 5, 9));
}

TEST(DateTimeText, IsoTextsAndTheReadingThatFallsBackToThem) {
  EXPECT_EQ(parseIsoDateTime("2027-01-05T09:00:00"), at(2027, 1, 5, 9));
  EXPECT_EQ(parseIsoDateTime("2027-01-05 09:00"), at(2027, 1, 5, 9));
  // The fraction is read as a decimal part of a second, so .25 means 250 milliseconds, not 25.
  EXPECT_EQ(parseIsoDateTime("2027-01-05T09:00:00.25"), at(2027, 1, 5, 9, 0, 0, 250));
  // This reader is strict where the culture's is lenient: padding and a time of day are required,
  // and a zone letter, a leading space, a dot without digits or a fourth decimal are refused.
  for (const char* text : {"2027-1-5T09:00:00", "2027-01-05", "2027-01-05T09:00:00Z", "2027-01-05T09:00:00.", "2027-02-29T00:00",
                           "2027-01-05T09:00:00.1234", "2027/01/05T09:00", " 2027-01-05T09:00"})
    EXPECT_FALSE(parseIsoDateTime(text)) << text;
  // The year is padded to four digits, so 987 becomes 0987.
  EXPECT_EQ(formatIsoDateTime(at(987, 3, 4, 5, 6, 7)), "0987-03-04T05:06:07");

  const Culture& de = cultureForLocale("de_DE");
  EXPECT_EQ(readDateTime("06.01.2027 09:00:00", de), at(2027, 1, 6, 9));
  EXPECT_EQ(readDateTime("2027-01-06T09:00:00", de), at(2027, 1, 6, 9));
  // A US text fits neither the German pattern nor the ISO one, so it reads as nothing.
  EXPECT_FALSE(readDateTime("1/6/2027 9:00:00 AM", de));
}

TEST(TestClock, StartsAtTheGivenLocalTimeAndMovesWithTheGamesSeconds) {
  const TestClock clock(at(2027, 1, 5, 9));
  EXPECT_EQ(clock.at(0), at(2027, 1, 5, 9));
  // 90.5 seconds are one minute, 30 seconds and 500 milliseconds, so fractions of a second are
  // kept.
  EXPECT_EQ(clock.at(90.5), at(2027, 1, 5, 9, 1, 30, 500));

  ErrorLog errors;
  setenv("FOODSTALL_CLOCK", "2027-01-05T09:00:00", 1);
  auto read = TestClock::fromEnvironment();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->at(24 * 3600), at(2027, 1, 6, 9));
  // A value that cannot be read gives no clock and one error line that quotes it.
  setenv("FOODSTALL_CLOCK", "tomorrow", 1);
  EXPECT_FALSE(TestClock::fromEnvironment());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("\"tomorrow\""), std::string::npos) << errors.lines[0];
  // The environment belongs to the whole process, so the variable is removed before later tests
  // can see it.
  unsetenv("FOODSTALL_CLOCK");
  EXPECT_FALSE(TestClock::fromEnvironment());
}

}  // namespace
