#pragma once
// The cooking scene's objects that its controller drives, as the scene builder made them, and
// the set-up that wires them.
#include <array>
#include <functional>

namespace eng {
class GameObject;
class ParticleSystem;
class RectTransform;
class Slider;
class SpriteRenderer;
}  // namespace eng

namespace scenes {

struct CookProps {
  eng::GameObject& knob;          // its first child is its hint
  eng::GameObject& oilBottle;     // off screen at first; first child = hint
  eng::SpriteRenderer& oilInBottle;
  eng::GameObject& oilStream;     // scaled in y from 0 as the oil pours
  eng::GameObject& panOil;        // the oil layer in the pan, grows as the oil is poured
  eng::GameObject& spiceBottle;   // off screen at first; first child = hint
  std::array<std::reference_wrapper<eng::GameObject>, 3> spices;  // the falling spice of each shake
  eng::Slider& spiceBar;          // on its panel, hanging above the screen
  eng::RectTransform& tickBtn;
  eng::GameObject& tray;          // off screen at first; first child = hint
  eng::Slider& timeBar;           // on its panel, hanging above the screen
  eng::RectTransform& replay;     // below the screen until the food is done
  eng::RectTransform& deliver;
  eng::ParticleSystem& fire;
  eng::ParticleSystem& steam;
};

// Call at the end of buildCookScene(), after the screen controller's setup.
void setupCooking(const CookProps& props);

}  // namespace scenes
