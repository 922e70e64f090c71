/*
 * Shows one of three looks and sets the button to match in the same call.
 */
#include "daily/reward_state.h"

#include "engine/ui.h"

void Reward_State::InActive_state() { show(InActive, false); }
void Reward_State::Active_state() { show(Active, true); }
void Reward_State::Collected_state() { show(Collected, false); }

void Reward_State::show(const eng::Ref<eng::GameObject>& look, bool buttonOn) {
  // Compares addresses, so look must be one of these three members itself; a copy would match none
  // and hide them all.
  for (auto* each : {&InActive, &Active, &Collected})
    if (auto* object = each->get()) object->SetActive(each == &look);
  if (auto* button = gameObject().GetComponent<eng::Button>()) button->setEnabled(buttonOn);
}
