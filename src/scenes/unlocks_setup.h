#pragma once
// The main menu's unlocked foods: the AllFoods list with the fresh-install foods 0, 1, 2, and
// the pictures of the item-unlock popup (one per food, one per clothes item), all hidden until
// an announcement shows one. Call after the screen controller's setup, which makes the popup.
namespace scenes {

void setupUnlocks();

}  // namespace scenes
