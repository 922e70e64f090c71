#pragma once
// The calendar's days, one row each from day 1: what the day's present is. A food or clothes
// present is the one whose own row names this day (in the food and outfit tables); the checks
// below hold the three tables to each other, so a day never gives nothing by mistake and a day
// food or outfit is never left without its day.
#include <cstddef>
#include <iterator>
#include <optional>

#include "unlocks/food_table.h"
#include "unlocks/outfit_table.h"

namespace content {

// Unset stands for a row that forgot its present; the checks below refuse it.
enum class Present { Unset, Cash, Food, Clothes, Nothing };

struct CalendarDay {
  Present present = Present::Unset;
  int cash = 0;               // Cash: the amount
  const char* art = nullptr;  // Cash and Nothing: the card's picture (a food or outfit shows its own)
};

inline constexpr CalendarDay kCalendar[] = {
    {Present::Cash, 400, "cash_pile"}, {Present::Food},    {Present::Food},    {Present::Cash, 500, "cash_pile"},
    {Present::Cash, 800, "cash_pile"}, {Present::Clothes}, {Present::Clothes}, {Present::Clothes},
    {Present::Clothes},                {Present::Nothing, 0, "gift_box"},
};

inline constexpr int kDayCount = static_cast<int>(std::size(kCalendar));

// Day `day` from 1.
inline constexpr const CalendarDay& calendarDay(int day) { return kCalendar[static_cast<std::size_t>(day - 1)]; }
inline constexpr bool isCalendarDay(int day) { return day >= 1 && day <= kDayCount; }

// The cash present of `day`; 0 for the other days.
inline constexpr int cashOfDay(int day) {
  return isCalendarDay(day) && calendarDay(day).present == Present::Cash ? calendarDay(day).cash : 0;
}

namespace calendar_checks {

inline constexpr bool daysAreWhole() {
  for (int day = 1; day <= kDayCount; ++day) {
    const CalendarDay& row = calendarDay(day);
    switch (row.present) {
      case Present::Unset: return false;
      case Present::Cash:
        if (row.cash <= 0 || !row.art) return false;
        break;
      case Present::Nothing:
        if (row.cash != 0 || !row.art) return false;
        break;
      case Present::Food:
        if (row.cash != 0 || row.art || !foodOfDay(day) || clothesOfDay(day)) return false;
        break;
      case Present::Clothes:
        if (row.cash != 0 || row.art || !clothesOfDay(day) || foodOfDay(day)) return false;
        break;
    }
  }
  return true;
}

// Every day food and day outfit is given by a day that says so.
inline constexpr bool itemsHaveTheirDays() {
  for (const Food& row : kFoods)
    if (row.unlock == FoodUnlock::Day && (!isCalendarDay(row.day) || calendarDay(row.day).present != Present::Food))
      return false;
  for (const Outfit& row : kOutfits)
    if (row.unlock == OutfitUnlock::Day && (!isCalendarDay(row.day) || calendarDay(row.day).present != Present::Clothes))
      return false;
  return true;
}

}  // namespace calendar_checks

static_assert(calendar_checks::daysAreWhole(), "every day needs its present: cash with its amount and picture, "
                                               "or the one food or outfit whose row names the day");
static_assert(calendar_checks::itemsHaveTheirDays(), "a food or outfit given by a day needs that day to give it");

}  // namespace content
