#pragma once
// What the players that drive the game by pointer (the autoplay player, the monkey) look at on
// screen: which objects show, whether a control takes taps now, what the ad network draws over
// the game.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace eng {
class Engine;
class GameObject;
}

namespace screen {

bool shown(eng::Engine& engine, std::string_view name);
// An ad card or the consent form lies over the game.
bool overlayShown(eng::Engine& engine);
// The popup that is open (showing, opening or closing), if any; the main menu's bars are panels,
// not popups.
std::string openPopup(eng::Engine& engine);
// The main menu's bars show, still.
bool barsAtRest(eng::Engine& engine);
// A rewarded card counts down to 0; other cards have no countdown.
bool countdownOver(eng::Engine& engine);
// The object shows and its touch area takes touches.
bool touchable(eng::Engine& engine, std::string_view name);
// Whether a press at `point` would go to a control that takes taps now, as the input's own
// picking decides (a popup over the control takes the press itself).
bool tappableAt(eng::Engine& engine, eng::Vec2 point);
// The pointer tutorial's hand that shows, if any: its step and where its fingertip touches.
struct Hand {
  int step;
  eng::Vec2 point;
};
std::optional<Hand> shownHand(eng::Engine& engine);
// The whole number the label of `object`'s child `child` shows (a price on its badge), if any.
std::optional<int> numberOn(const eng::GameObject& object, std::string_view child);

}  // namespace screen
