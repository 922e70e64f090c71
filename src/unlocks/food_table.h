#pragma once
// Every food of the game, one row each, in food-identifier order (row i is food i): its art,
// its name and line in the shop, how it is unlocked and the level-up that announces it. The
// shop, the gathering shelf, the washing, cooking and eating art, the order's pictures, the
// locks and the calendar all read this table; adding a food is one row and its art.
//
// Stored keys follow from a food's row: "FoodLevel<id>" and "FoodPrice<id>" for the lock of a
// food sold for cash, "FoodAd<p>" for the p-th food unlocked by a video (counted in table
// order), "foodintro<id>" for its announcement.
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>

namespace content {

// Unset stands for a row that forgot to say how its food is unlocked: the checks below refuse
// it, so a missing field never turns into a food the player owns.
enum class FoodUnlock { Unset, Owned, Cash, Day, Video };

struct Food {
  const char* art = nullptr;
  const char* name = nullptr;
  const char* description = nullptr;  // a short line for the grown-up reading along
  FoodUnlock unlock = FoodUnlock::Unset;
  int price = 0;             // Cash: the price
  int level = 0;             // Cash: the progress level it needs as well; 0 none
  int day = 0;               // Day: the calendar day whose present it is
  int announcedAtLevel = 0;  // the level-up that announces it; 0 none
};

// Owned foods are the fresh install's list, in this order.
inline constexpr Food kFoods[] = {
    {.art = "food_0", .name = "Tomato", .description = "Red and juicy, for every dish.", .unlock = FoodUnlock::Owned},
    {.art = "food_1", .name = "Carrot", .description = "Crunchy and orange.", .unlock = FoodUnlock::Owned},
    {.art = "food_2", .name = "Potato", .description = "Soft when it is cooked.", .unlock = FoodUnlock::Owned},
    {.art = "food_3", .name = "Onion", .description = "Sweet once it sizzles.", .unlock = FoodUnlock::Cash, .price = 250,
     .level = 3, .announcedAtLevel = 3},
    {.art = "food_4", .name = "Broccoli", .description = "A little green tree.", .unlock = FoodUnlock::Day, .day = 2},
    {.art = "food_5", .name = "Mushroom", .description = "Small, round and tasty.", .unlock = FoodUnlock::Video},
    {.art = "food_6", .name = "Egg", .description = "Cracks into the pan.", .unlock = FoodUnlock::Cash, .price = 400,
     .level = 4, .announcedAtLevel = 4},
    {.art = "food_7", .name = "Pepper", .description = "Bright and crisp.", .unlock = FoodUnlock::Day, .day = 3,
     .announcedAtLevel = 5},
    {.art = "food_8", .name = "Corn", .description = "Golden and sweet.", .unlock = FoodUnlock::Cash, .price = 350},
    {.art = "food_9", .name = "Eggplant", .description = "Purple and soft.", .unlock = FoodUnlock::Video},
    {.art = "food_10", .name = "Chicken", .description = "A big chicken leg.", .unlock = FoodUnlock::Cash, .price = 600,
     .level = 6, .announcedAtLevel = 6},
    {.art = "food_11", .name = "Fish", .description = "Fresh from the sea.", .unlock = FoodUnlock::Video},
};

inline constexpr int kFoodCount = static_cast<int>(std::size(kFoods));

inline constexpr const Food& food(int id) { return kFoods[static_cast<std::size_t>(id)]; }
inline constexpr bool isFood(int id) { return id >= 0 && id < kFoodCount; }

// How many foods are unlocked by `how`.
inline constexpr int countFoods(FoodUnlock how) {
  int count = 0;
  for (const Food& row : kFoods) count += row.unlock == how ? 1 : 0;
  return count;
}

// The food of the `position`-th row (from 0) unlocked by `how`, in table order.
inline constexpr std::optional<int> nthFood(FoodUnlock how, int position) {
  for (int id = 0; id < kFoodCount; ++id)
    if (kFoods[id].unlock == how && position-- == 0) return id;
  return std::nullopt;
}

// The position of `id` among the foods unlocked the same way.
inline constexpr int positionAmongFoods(int id) {
  int position = 0;
  for (int other = 0; other < id; ++other) position += kFoods[other].unlock == kFoods[id].unlock ? 1 : 0;
  return position;
}

// The food that the calendar gives on `day`, if any.
inline constexpr std::optional<int> foodOfDay(int day) {
  for (int id = 0; id < kFoodCount; ++id)
    if (kFoods[id].unlock == FoodUnlock::Day && kFoods[id].day == day) return id;
  return std::nullopt;
}

// The food a level-up to `level` announces, if any.
inline constexpr std::optional<int> foodAnnouncedAt(int level) {
  for (int id = 0; id < kFoodCount; ++id)
    if (kFoods[id].announcedAtLevel != 0 && kFoods[id].announcedAtLevel == level) return id;
  return std::nullopt;
}

// Key names of a food sold for cash, and the prefix of the video foods' keys.
inline std::string levelKey(int id) { return "FoodLevel" + std::to_string(id); }
inline std::string priceKey(int id) { return "FoodPrice" + std::to_string(id); }
inline constexpr const char* kVideoFoodKeys = "FoodAd";

namespace food_checks {

inline constexpr bool rowIsWhole(const Food& row) {
  if (!row.art || !row.name || !row.description) return false;
  switch (row.unlock) {
    case FoodUnlock::Unset: return false;
    case FoodUnlock::Owned: return row.price == 0 && row.level == 0 && row.day == 0;
    case FoodUnlock::Cash: return row.price > 0 && row.level >= 0 && row.day == 0;
    case FoodUnlock::Day: return row.day > 0 && row.price == 0 && row.level == 0;
    case FoodUnlock::Video: return row.price == 0 && row.level == 0 && row.day == 0;
  }
  return false;
}

inline constexpr bool everyRowIsWhole() {
  for (const Food& row : kFoods)
    if (!rowIsWhole(row)) return false;
  return true;
}

// One food per calendar day and per level-up at most.
inline constexpr bool daysAndLevelsAreOnce() {
  for (int a = 0; a < kFoodCount; ++a)
    for (int b = a + 1; b < kFoodCount; ++b) {
      if (kFoods[a].unlock == FoodUnlock::Day && kFoods[b].unlock == FoodUnlock::Day && kFoods[a].day == kFoods[b].day)
        return false;
      if (kFoods[a].announcedAtLevel != 0 && kFoods[a].announcedAtLevel == kFoods[b].announcedAtLevel) return false;
    }
  return true;
}

}  // namespace food_checks

static_assert(food_checks::everyRowIsWhole(),
              "every food needs its art, name and line, and exactly the fields of how it is unlocked");
static_assert(food_checks::daysAndLevelsAreOnce(), "a calendar day or a level-up announces one food at most");
// An order draws three different foods from the fresh install's list.
static_assert(countFoods(FoodUnlock::Owned) >= 3, "a fresh install owns at least three foods");

}  // namespace content
