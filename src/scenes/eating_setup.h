#pragma once
// The eating scene's controller and what it drives: the face overlays, the dish's pieces (one
// per gathered piece in "TotalfoodHold"), the tap hint, the all-at-once button, the crumbs, the
// message bubble and the content of the review popup.
namespace scenes {

// Called at the end of the eating scene's builder, after the screen controller's setup (it
// fills that setup's "CustumerReview_PopUp" and takes over its "CashBar_Ui", both found by
// name) and before the double-cash offer's setup (which looks for the EatingController).
void setupEating();

}  // namespace scenes
