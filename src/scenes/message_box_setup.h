#pragma once
// The message box of the scenes that talk to the child, and the star picker of the rate-us
// popup.
namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace scenes {

// Takes over the starting tutorial's "MessagePopUp" bubble, its "NextBtn" sprite button and the
// "TextArea" label, and adds the scene's MessageBox. The bubble starts closed; the tutorial
// opens it.
void setupStartingTutorialMessageBox(eng::GameObject& bubble, eng::GameObject& next, eng::Label& text);

// Fills the rate-us popup's panel with the star row and the "SubmitBtn", driven by a
// RateUsControl on the new "StarPicker" group.
void fillRateUsPanel(eng::GameObject& panel);

}  // namespace scenes
