#pragma once
// The main menu's progress bar (the fourth main-menu bar) and the level-up popup.
namespace eng {
class GameObject;
class PopupAnimator;
}  // namespace eng
class ProgressManager;

namespace scenes {

struct ProgressParts {
  eng::PopupAnimator& bar;   // the slide of "ProgressBar_Ui", the screen controller's progress bar
  ProgressManager& manager;  // the level, which the shop's level locks read
};

// Adds "ProgressBar_Ui" to the canvas; the level-up popup goes under the food announcement
// `itemUnlock` (when given), which may open with it.
ProgressParts setupProgress(eng::GameObject& canvas, eng::GameObject* itemUnlock = nullptr);

}  // namespace scenes
