/*
 * Fills a popup's panel with one hidden, captioned picture per food and per outfit unlocked by
 * day, and gives both lists to a new AllFoods component. The tables are first reduced to art and
 * caption pairs, which addPictures turns into objects in the same order, so a food's number is
 * also its place in foods.Foods.
 */
#include "scenes/unlocks_setup.h"

#include <string>
#include <vector>

#include "scenes/scene_kit.h"
#include "toolkit/voice.h"
#include "unlocks/food_table.h"
#include "unlocks/outfit_table.h"
#include "unlocks/unlocked_foods_all_foods.h"

namespace scenes {

namespace {

struct Picture {
  const char* art;
  const char* caption;
};

// Laid out in the small popup panel (900 × 600) below its title.
constexpr UIPlace kPicturePlace{kCentre, {0, -20}, {260, 260}};
constexpr UIPlace kCaptionPlace{kCentre, {0, -200}, {700, 90}};
constexpr float kCaptionSize = 64;

std::vector<eng::Ref<eng::GameObject>> addPictures(eng::GameObject& panel, const char* prefix,
                                                   const std::vector<Picture>& pictures) {
  std::vector<eng::Ref<eng::GameObject>> made;
  // The caption belongs to the picture, so it shows and hides with it.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The caption is a child of the picture, so its place in the panel becomes an offset from the
    // picture: (0, -200) - (0, -20) = (0, -180).
    const auto picture = instantiate(panel, ImageDef{.name = prefix + std::to_string(i), .art = pictures[i].art,
                                                     .place = kPicturePlace, .touchable = false, .hidden = true, .children = {
        LabelDef{.name = "Caption", .text = pictures[i].caption, .fontSize = kCaptionSize,
                 .place = {kCaptionPlace.anchor, kCaptionPlace.position - kPicturePlace.position, kCaptionPlace.size}}}});
    Larkspur::speak(picture.get<eng::Label>("Caption"));
    made.emplace_back(&picture.root());
  }
  return made;
}

}  // namespace

void setupUnlocks(eng::GameObject& panel) {
  auto& foods = eng::GameObject::Create("AllFoods")->AddComponent<AllFoods>();
  std::vector<Picture> foodPictures, clothesPictures;
  for (int food = 0; food < content::kFoodCount; ++food) {
    const content::Food& row = content::food(food);
    foodPictures.push_back({row.art, row.name});
    // Every food gets a picture, but only those marked Owned start in the list.
    if (row.unlock == content::FoodUnlock::Owned) foods.foodIndex.push_back(food);
  }
  // The clothes items are the calendar's outfits, numbered in their table order.
  for (const content::Outfit& row : content::kOutfits)
    if (row.unlock == content::OutfitUnlock::Day) clothesPictures.push_back({row.art, row.name});
  foods.Foods = addPictures(panel, "Food_", foodPictures);
  // Numbers count only the outfits kept above: "Cloth_2" is the third Day outfit, wherever it
  // stands in the table.
  foods.Cloths = addPictures(panel, "Cloth_", clothesPictures);
}

}  // namespace scenes
