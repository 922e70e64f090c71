#pragma once
// The reviews panel of the main menu: the overall rating, one card per stored review in a list
// the child drags up and down, and the rating badge on the reviews button.
namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace scenes {

// Called in the main menu's builder after the screen controller's setup: fills the panel of
// its "CustumerReview_PopUp" and badges its "Open_CustmerReviePopup" button.
void setupReviews(eng::GameObject& panel, eng::Button& reviewsButton);

}  // namespace scenes
