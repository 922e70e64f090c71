#include "scenes/unlocks_setup.h"

#include <array>
#include <string>
#include <vector>

#include "scenes/food_catalogue.h"
#include "scenes/scene_kit.h"
#include "toolkit/voice.h"
#include "unlocks/unlocked_foods_all_foods.h"

namespace scenes {

namespace {

// Scene settings: the foods of a fresh install, and what each picture of the popup shows.
const std::vector<int> kFreshInstallFoods{0, 1, 2};
struct Picture {
  const char* art;
  const char* caption;
};
// The clothes the daily rewards of days 6 to 9 bring, in their order: option 4 of the
// wardrobe's dress, hair, hat and table tabs.
constexpr std::array<Picture, 4> kCloths{{{"keeper_dress_4", "Star Dress"},
                                          {"keeper_hair_4", "Golden Braid"},
                                          {"keeper_hat_4", "Party Crown"},
                                          {"table_4", "Picnic Table"}}};

// Laid out in the small popup panel (900 × 600) below its title.
constexpr UIPlace kPicturePlace{kCentre, {0, -20}, {260, 260}};
constexpr UIPlace kCaptionPlace{kCentre, {0, -200}, {700, 90}};
constexpr float kCaptionSize = 64;

template <std::size_t N>
std::vector<eng::Ref<eng::GameObject>> addPictures(eng::GameObject& panel, const char* prefix,
                                                   const std::array<Picture, N>& pictures) {
  std::vector<eng::Ref<eng::GameObject>> made;
  // The caption belongs to the picture, so it shows and hides with it.
  for (std::size_t i = 0; i < N; ++i) {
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
  foods.foodIndex = kFreshInstallFoods;
  std::array<Picture, kFoodKinds> pictures{};
  for (int food = 0; food < kFoodKinds; ++food) pictures[food] = {kFoodCatalogue[food].art, kFoodCatalogue[food].name};
  foods.Foods = addPictures(panel, "Food_", pictures);
  foods.Cloths = addPictures(panel, "Cloth_", kCloths);
}

}  // namespace scenes
