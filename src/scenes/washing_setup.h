#pragma once
// The washing scene's objects that its components drive, as the scene builder made them, and
// the set-up that wires them.
namespace eng {
class GameObject;
class Slider;
class SpriteRenderer;
}  // namespace eng

namespace scenes {

struct WashProps {
  eng::GameObject& tap;
  eng::GameObject& tapHint;
  eng::GameObject& lever;        // turns about its pivot on the tap
  eng::GameObject& stream;       // hangs from the spout, scaled in y from 0
  eng::GameObject& water;        // rises when the tap runs
  eng::SpriteRenderer& suds;     // over the water while the scrubber turns
  eng::GameObject& scrubber;
  eng::GameObject& scrubberHint;
  eng::Slider& bar;              // hidden until the basin is full
};

// Call at the end of buildWashScene(), after the screen controller's setup.
void setupWashing(const WashProps& props);

}  // namespace scenes
