#pragma once
// The main menu's progress bar (the fourth main-menu bar) and the level-up popup.
namespace scenes {

// Called at the end of the main menu's builder, after the screen controller's setup: adds
// "ProgressBar_Ui" to the "Canvas" and gives it to the screen controller as its progress bar.
void setupProgress();

}  // namespace scenes
