/*
 * Keeps a group of buttons in step so that the tapped entry is dark and the others are light.
 * Start has to run before the first tap: it copies each label's text into its entry, and
 * CLickToggle takes the selected name from that copy, both for the public fields and for the saved
 * preference.
 */
#include "ui/custum_toggle_button.h"

#include <cstddef>

#include "engine/log.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"

namespace {

void colourButton(const CustumToggleButton::ButtonCustom& entry, eng::Color color) {
  auto* button = entry.button.get();
  if (!button) return;
  if (auto* image = button->gameObject().GetComponent<eng::Image>()) image->color = color;
}

}  // namespace

void CustumToggleButton::ButtonCustom::SetName() {
  auto* owner = button.get();
  if (!owner || owner->gameObject().children().empty()) {
    eng::log::error("CustumToggleButton: a button has no label as its first child");
    return;
  }
  if (auto* label = owner->gameObject().children().front()->GetComponent<eng::Label>())
    Name = label->text;
  else
    eng::log::error("CustumToggleButton: the first child of button '" + owner->gameObject().name + "' is no label");
}

void CustumToggleButton::Start() {
  for (auto& entry : ToggleButtons) {
    colourButton(entry, WhiteColor);
    // The label is read once here; text that changes later is not picked up until SetName runs
    // again.
    entry.SetName();
  }
}

void CustumToggleButton::CLickToggle(int ButtonNumber) {
  Larkspur::PreSounds::Play(0);
  Larkspur::PreVibration::VibrationType(1, false);
  for (std::size_t i = 0; i < ToggleButtons.size(); ++i) {
    const auto& entry = ToggleButtons[i];
    // An index outside the list matches no entry, so all buttons turn light while the selected
    // name, number and stored preference keep their old values.
    if (static_cast<int>(i) != ButtonNumber) {
      colourButton(entry, WhiteColor);
      continue;
    }
    colourButton(entry, BlackColor);
    SelectedCandiate_Name = entry.Name;
    SelectedCandiate_No = entry.CandicateNumber;
    PlayerPrefs::SetString(pref_keys::candidateName(Candicate), entry.Name);
  }
}
