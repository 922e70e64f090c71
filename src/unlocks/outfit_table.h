#pragma once
// Every outfit of the wardrobe, one row each: the dress, hair, hat and stall-table options, tab
// by tab and option by option (option 1 first). A row holds the option's art, how it is
// unlocked and what that needs. The wardrobe, the keeper and tables of every scene, the locks,
// the unlock announcements and the calendar read it.
//
// Stored keys: "Item<tab + 1>" holds a tab's chosen option; a cash option names its own key;
// the p-th option unlocked by a video (in table order) has "Cloth<p>"; the k-th option given by
// the calendar is clothes item k ("Clothsintro<k>").
#include <cstddef>
#include <iterator>
#include <optional>

namespace content {

struct OutfitTab {
  const char* name;
  const char* icon;  // what the tab's button shows
};

// The tabs in wardrobe order; an outfit's `tab` indexes this.
inline constexpr OutfitTab kOutfitTabs[] = {
    {"Dress", "icon_dress"}, {"Hair", "icon_hair"}, {"Hat", "icon_hat"}, {"Table", "icon_table"}};
inline constexpr int kOutfitTabCount = static_cast<int>(std::size(kOutfitTabs));
inline constexpr int kTableTab = 3;  // the stall's table, drawn on its own rather than on the keeper

// Unset stands for a row that forgot to say how it is unlocked; the checks below refuse it.
enum class OutfitUnlock { Unset, Owned, Cash, Video, Day };

struct Outfit {
  int tab = -1;
  const char* art = nullptr;
  OutfitUnlock unlock = OutfitUnlock::Unset;
  int price = 0;                  // Cash: the price
  const char* priceKey = nullptr;  // Cash: its lock's key, 1 locked, 0 bought
  int day = 0;                    // Day: the calendar day whose present it is
  const char* name = nullptr;     // Day: the announcement's caption
};

inline constexpr Outfit kOutfits[] = {
    {.tab = 0, .art = "keeper_dress_1", .unlock = OutfitUnlock::Owned},
    {.tab = 0, .art = "keeper_dress_2", .unlock = OutfitUnlock::Cash, .price = 300, .priceKey = "DressPrice2"},
    {.tab = 0, .art = "keeper_dress_3", .unlock = OutfitUnlock::Video},
    {.tab = 0, .art = "keeper_dress_4", .unlock = OutfitUnlock::Day, .day = 6, .name = "Star Dress"},
    {.tab = 1, .art = "keeper_hair_1", .unlock = OutfitUnlock::Owned},
    {.tab = 1, .art = "keeper_hair_2", .unlock = OutfitUnlock::Cash, .price = 300, .priceKey = "HairPrice2"},
    {.tab = 1, .art = "keeper_hair_3", .unlock = OutfitUnlock::Video},
    {.tab = 1, .art = "keeper_hair_4", .unlock = OutfitUnlock::Day, .day = 7, .name = "Golden Braid"},
    {.tab = 2, .art = "keeper_hat_1", .unlock = OutfitUnlock::Owned},
    {.tab = 2, .art = "keeper_hat_2", .unlock = OutfitUnlock::Cash, .price = 400, .priceKey = "HatPrice2"},
    {.tab = 2, .art = "keeper_hat_3", .unlock = OutfitUnlock::Video},
    {.tab = 2, .art = "keeper_hat_4", .unlock = OutfitUnlock::Day, .day = 8, .name = "Party Crown"},
    {.tab = 3, .art = "table_1", .unlock = OutfitUnlock::Owned},
    {.tab = 3, .art = "table_2", .unlock = OutfitUnlock::Cash, .price = 500, .priceKey = "TablePrice2"},
    {.tab = 3, .art = "table_3", .unlock = OutfitUnlock::Video},
    {.tab = 3, .art = "table_4", .unlock = OutfitUnlock::Day, .day = 9, .name = "Picnic Table"},
};

inline constexpr int kOutfitCount = static_cast<int>(std::size(kOutfits));
// Every tab has as many options (checked below).
inline constexpr int kOptionsPerTab = kOutfitCount / kOutfitTabCount;

// Option `option` (from 1) of `tab`.
inline constexpr const Outfit& outfit(int tab, int option) {
  return kOutfits[static_cast<std::size_t>(tab * kOptionsPerTab + option - 1)];
}

// The position of an option among the options unlocked the same way, in table order: the index
// of its lock in its manager (the cash, video and day options each count from 0).
inline constexpr int positionAmongOutfits(int tab, int option) {
  const int row = tab * kOptionsPerTab + option - 1;
  int position = 0;
  for (int other = 0; other < row; ++other) position += kOutfits[other].unlock == kOutfits[row].unlock ? 1 : 0;
  return position;
}

inline constexpr int countOutfits(OutfitUnlock how) {
  int count = 0;
  for (const Outfit& row : kOutfits) count += row.unlock == how ? 1 : 0;
  return count;
}

// The row of the `position`-th outfit unlocked by `how`.
inline constexpr const Outfit* nthOutfit(OutfitUnlock how, int position) {
  for (const Outfit& row : kOutfits)
    if (row.unlock == how && position-- == 0) return &row;
  return nullptr;
}

// The clothes item the calendar gives on `day`, if any.
inline constexpr std::optional<int> clothesOfDay(int day) {
  int item = 0;
  for (const Outfit& row : kOutfits) {
    if (row.unlock != OutfitUnlock::Day) continue;
    if (row.day == day) return item;
    ++item;
  }
  return std::nullopt;
}

inline constexpr const char* kVideoOutfitKeys = "Cloth";

namespace outfit_checks {

inline constexpr bool rowIsWhole(const Outfit& row) {
  if (row.tab < 0 || row.tab >= kOutfitTabCount || !row.art) return false;
  switch (row.unlock) {
    case OutfitUnlock::Unset: return false;
    case OutfitUnlock::Owned:
    case OutfitUnlock::Video: return row.price == 0 && !row.priceKey && row.day == 0;
    case OutfitUnlock::Cash: return row.price > 0 && row.priceKey && row.day == 0;
    case OutfitUnlock::Day: return row.day > 0 && row.name && row.price == 0 && !row.priceKey;
  }
  return false;
}

// Rows grouped by tab, as many in each, option 1 the one every player owns.
inline constexpr bool tabsAreWhole() {
  if (kOutfitCount != kOptionsPerTab * kOutfitTabCount) return false;
  for (int row = 0; row < kOutfitCount; ++row) {
    if (!rowIsWhole(kOutfits[row]) || kOutfits[row].tab != row / kOptionsPerTab) return false;
    if ((row % kOptionsPerTab == 0) != (kOutfits[row].unlock == OutfitUnlock::Owned)) return false;
  }
  return true;
}

inline constexpr bool daysAreOnce() {
  for (int a = 0; a < kOutfitCount; ++a)
    for (int b = a + 1; b < kOutfitCount; ++b)
      if (kOutfits[a].unlock == OutfitUnlock::Day && kOutfits[b].unlock == OutfitUnlock::Day &&
          kOutfits[a].day == kOutfits[b].day)
        return false;
  return true;
}

}  // namespace outfit_checks

static_assert(outfit_checks::tabsAreWhole(),
              "every tab needs the same number of whole rows, in tab order, with only its first option owned");
static_assert(outfit_checks::daysAreOnce(), "a calendar day gives one outfit at most");

}  // namespace content
