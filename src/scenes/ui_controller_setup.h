#pragma once
// The screen controller of a scene and the interface it drives: popups with their panels,
// titles, close buttons and animations, the settings panel, the exit, rate-us and privacy
// buttons, and the touch blocker. Each function is called at the end of its scene's builder,
// after the scene's own bars and counters exist, and finds those by name.
namespace scenes {

// The main menu: all twelve popups, the four bars' animations and buttons, the cash counter,
// and the settings as on/off toggles.
void setupMainMenuController();

enum class ControllerScene {
  Kitchen,           // "3_Wash Scene", "4_Cook": home and settings buttons, exit popup
  Eating,            // "6_Eating Scene": the review popup and the cash counter, settings, exit popup
  StartingTutorial,  // "7_Starting Tutorial": only the cash counter
};
// Every other scene with a controller; their settings panels use sliders.
void setupSceneController(ControllerScene scene);

}  // namespace scenes
