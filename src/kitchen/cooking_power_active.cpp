/*
 * Shows the stored power count on a label, rewritten every frame, and switches a button and its
 * bar between ready and off. The ready step also runs 0.1 s after Start, through the name
 * registered in Awake.
 */
#include "kitchen/cooking_power_active.h"

#include <string>

#include "engine/ui.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

void PowerActive::Awake() {
  RegisterOperation("ReActive", [this] { ReActive(); });
}

void PowerActive::Start() {
  showPowers();
  Invoke("ReActive", 0.1f);
}

void PowerActive::Update() { showPowers(); }

void PowerActive::showPowers() {
  if (auto* label = TotalPowertx.get()) label->text = std::to_string(PlayerPrefs::GetInt(pref_keys::Powers));
}

void PowerActive::ReActive() {
  if (auto* button = PowerInterButton.get()) button->interactable = true;
  if (auto* bar = Bar.get()) bar->gameObject().SetActive(false);
  // EndAction runs only when the stored count is above zero, while the button is enabled whatever
  // the count.
  if (PlayerPrefs::GetInt(pref_keys::Powers) > 0 && EndAction) EndAction();
}

void PowerActive::StartPower() {
  if (StartACtion) StartACtion();
  ReActive();
}

void PowerActive::OffBAr() {
  if (auto* bar = Bar.get()) bar->gameObject().SetActive(false);
  if (auto* button = PowerInterButton.get()) button->interactable = false;
}
