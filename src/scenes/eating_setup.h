#pragma once
// The eating scene's controller and what it drives: the face overlays, the dish's pieces (one
// per gathered piece in "TotalfoodHold"), the tap hint, the all-at-once button, the crumbs, the
// message bubble and the content of the review popup.
namespace eng {
class GameObject;
}
class EatingController;

namespace scenes {

struct EatingControls;

struct EatingProps {
  eng::GameObject& boy;   // "Charater_1", its idle face overlay "Eye_1" its first child
  eng::GameObject& girl;  // "Charater_2" with "Eye_2"
  eng::GameObject& mouth;  // where the pieces fly to
  eng::GameObject& canvas;
  const EatingControls& controls;  // the review popup it fills, the cash bar it shows later
};

// Called in the eating scene's builder after the screen controller's setup; the double-cash
// offer is the controller's it hands back.
EatingController& setupEating(const EatingProps& props);

}  // namespace scenes
