#pragma once
// The main menu's own component: its privacy popup (a darkening image with a sliding panel),
// the button that opens it, and the storage permission requests.
namespace eng {
class GameObject;
}

namespace scenes {

// Called at the end of the main menu's builder, on its canvas; the privacy button goes in the
// menu bar, under every popup.
void setupMainMenu(eng::GameObject& canvas, eng::GameObject& menuBar);

}  // namespace scenes
