#pragma once
// The reviews panel of the main menu: the overall rating, one card per stored review in a list
// the child drags up and down, and the rating badge on the reviews button.
namespace scenes {

// Called at the end of the main menu's builder, after the screen controller's setup: fills
// its "CustumerReview_PopUp" (found by name) and badges its "Open_CustmerReviePopup" button.
void setupReviews();

}  // namespace scenes
