#pragma once
// The main menu's pointer tutorial: the tutorial component and one pointing hand per step,
// each on the control that step waits for. Called in the main-menu builder once those
// controls exist.
namespace eng {
class GameObject;
}

namespace scenes {

// What each step's pointer marks, in step order.
struct TutorialMarks {
  eng::GameObject& openShop;
  eng::GameObject& affordableFood;  // the shop's card of the one food a fresh player's cash buys
  eng::GameObject& buy;             // the information popup's buy button
  eng::GameObject& confirmBuy;      // the buy popup's
  eng::GameObject& closeShop;
  eng::GameObject& openOrder;
  eng::GameObject& acceptOrder;
  eng::GameObject& firstShelfButton;
  eng::GameObject& firstTraySpot;   // where the first piece lands; its remove control is the mark
  int affordableFoodNumber;         // owned already, the shop steps are over
};

void setupTutorial(const TutorialMarks& marks);

}  // namespace scenes
