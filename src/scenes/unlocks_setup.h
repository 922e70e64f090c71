#pragma once
// The main menu's unlocked foods: the AllFoods list with the foods a fresh install owns, and
// the pictures of the item-unlock popup (one per food, one per clothes item), all hidden until
// an announcement shows one. Call after the screen controller's setup, which makes the popup.
namespace eng {
class GameObject;
}

namespace scenes {

// `panel`: the panel of the item-unlock popup.
void setupUnlocks(eng::GameObject& panel);

}  // namespace scenes
