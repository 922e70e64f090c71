#pragma once
// What the cooking scene's components need beyond the props the scene builder placed.

namespace scenes {

// Call at the end of buildCookScene(), once every prop and the canvas are made.
void setupCooking();

}  // namespace scenes
