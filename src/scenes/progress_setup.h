#pragma once
// The main menu's progress bar (the fourth main-menu bar) and the level-up popup.
namespace eng {
class GameObject;
class PopupAnimator;
}  // namespace eng

namespace scenes {

// Adds "ProgressBar_Ui" to the canvas and hands back its slide, the screen controller's
// progress bar; the level-up popup goes under the food announcement `itemUnlock` (when given),
// which may open with it.
eng::PopupAnimator& setupProgress(eng::GameObject& canvas, eng::GameObject* itemUnlock = nullptr);

}  // namespace scenes
