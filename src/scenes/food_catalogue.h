#pragma once
// The twelve foods as the menus present them, by food identifier: picture, name and a short
// line for the grown-up reading along.
#include <array>

namespace scenes {

struct FoodEntry {
  const char* art;
  const char* name;
  const char* description;
};

// The game's food kinds: identifiers 0 to 11, drawn as "food_<id>".
inline constexpr int kFoodKinds = 12;

inline constexpr std::array<FoodEntry, kFoodKinds> kFoodCatalogue{{
    {"food_0", "Tomato", "Red and juicy, for every dish."},
    {"food_1", "Carrot", "Crunchy and orange."},
    {"food_2", "Potato", "Soft when it is cooked."},
    {"food_3", "Onion", "Sweet once it sizzles."},
    {"food_4", "Broccoli", "A little green tree."},
    {"food_5", "Mushroom", "Small, round and tasty."},
    {"food_6", "Egg", "Cracks into the pan."},
    {"food_7", "Pepper", "Bright and crisp."},
    {"food_8", "Corn", "Golden and sweet."},
    {"food_9", "Eggplant", "Purple and soft."},
    {"food_10", "Chicken", "A big chicken leg."},
    {"food_11", "Fish", "Fresh from the sea."},
}};

}  // namespace scenes
