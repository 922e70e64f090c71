#pragma once
// The main menu's pointer tutorial: the tutorial component and one pointing hand per step,
// each on the control that step waits for. Called last in the main-menu builder, after the
// menu, the popups and their content (order, gathering, shop) exist.
namespace scenes {

void setupTutorial();

}  // namespace scenes
