#pragma once
// A group of UI buttons of which the tapped one is drawn selected; the selected label is
// remembered under the group's number.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"

class CustumToggleButton : public eng::Component {
 public:
  struct ButtonCustom {
    eng::Ref<eng::Button> button;
    std::string Name;
    int CandicateNumber = 0;

    // Name = the text of the label that is the button's first child.
    void SetName();
  };

  std::vector<ButtonCustom> ToggleButtons;
  eng::Color WhiteColor{1, 1, 1, 1};
  eng::Color BlackColor{0, 0, 0, 1};
  std::string SelectedCandiate_Name;
  int SelectedCandiate_No = 0;
  int Candicate = 1;

  void Start() override;
  // Bound to the group's buttons, each passing its index in ToggleButtons.
  void CLickToggle(int ButtonNumber);
};
