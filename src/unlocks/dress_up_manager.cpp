/*
 * Applies a choice to a category by storing its number, switching the looks and marking the
 * button. Start replays the four stored numbers through the silent methods; the option buttons
 * take the same path through chooseWithFeedback, which adds the sound, the haptic and the tutorial
 * key. Tabs share only the button marking and store nothing.
 */
#include "unlocks/dress_up_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/ui.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"

namespace {

constexpr int kChoiceSound = 16;
constexpr int kLightHaptic = 1;

void feedbackSound() { Larkspur::PreSounds::Play(kChoiceSound); }
void feedbackHaptic() { Larkspur::PreVibration::VibrationType(kLightHaptic, false); }

// A button without a target graphic is tinted through the Image on its own object; with neither,
// its color stays as it is.
void setColor(eng::Button& button, eng::Color color) {
  auto* graphic = button.targetGraphic.get();
  if (!graphic) graphic = button.gameObject().GetComponent<eng::Image>();
  if (graphic) graphic->color = color;
}

}  // namespace

void DressUpManager::Start() {
  // All four keys exist before the first read, so a new player starts with option 1 in each
  // category, even one this scene does not show.
  for (int slot = 1; slot <= 4; ++slot)
    if (!PlayerPrefs::HasKey(pref_keys::item(slot))) PlayerPrefs::SetInt(pref_keys::item(slot), 1);
  ChoicDress2(PlayerPrefs::GetInt(pref_keys::item(1)));
  ChoicHair2(PlayerPrefs::GetInt(pref_keys::item(2)));
  ChoicHats2(PlayerPrefs::GetInt(pref_keys::item(3)));
  ChoicTable2(PlayerPrefs::GetInt(pref_keys::item(4)));
}

// Every button is reset first, so an n outside 1..size leaves none marked. The marked button also
// stops being interactable, so the current choice cannot be clicked again.
void DressUpManager::markSelection(Buttons& buttons, int n) {
  for (auto& ref : buttons)
    if (auto* button = ref.get()) {
      setColor(*button, normalColor);
      button->interactable = true;
    }
  if (n < 1 || n > static_cast<int>(buttons.size())) return;
  if (auto* button = buttons[n - 1].get()) {
    setColor(*button, pressColor);
    button->interactable = false;
  }
}

void DressUpManager::choose(const Category& category, int n) {
  const int options = static_cast<int>(category.looks.size());
  if (options == 0) return;  // this scene does not show the category
  if (n < 1 || n > options) {
    // A damaged store: show the first option and leave the key for the player's next choice.
    eng::log::error("dress-up: \"" + pref_keys::item(category.slot) + "\" holds " + std::to_string(n) +
                    ", which is no " + std::string(category.name) + " option; showing option 1");
    n = 1;
  } else {
    PlayerPrefs::SetInt(pref_keys::item(category.slot), n);
  }
  // Hiding everything before showing one keeps an object visible that is listed under several
  // options. Options count from 1 and the vector from 0, so n = 3 shows looks[2].
  for (auto& look : category.looks)
    if (auto* object = look.get()) object->SetActive(false);
  if (auto* object = category.looks[n - 1].get()) object->SetActive(true);
  markSelection(category.buttons, n);
}

void DressUpManager::chooseWithFeedback(const Category& category, int n) {
  feedbackSound();
  if (category.slot == 1) PlayerPrefs::SetInt(pref_keys::tutorialsetup2, 0);
  choose(category, n);
  feedbackHaptic();
}

void DressUpManager::ChoicDress(int n) { chooseWithFeedback(dressCategory(), n); }
void DressUpManager::ChoicHair(int n) { chooseWithFeedback(hairCategory(), n); }
void DressUpManager::ChoicHats(int n) { chooseWithFeedback(hatCategory(), n); }
void DressUpManager::ChoicTable(int n) { chooseWithFeedback(tableCategory(), n); }
void DressUpManager::ChoicDress2(int n) { choose(dressCategory(), n); }
void DressUpManager::ChoicHair2(int n) { choose(hairCategory(), n); }
void DressUpManager::ChoicHats2(int n) { choose(hatCategory(), n); }
void DressUpManager::ChoicTable2(int n) { choose(tableCategory(), n); }

// An n outside the list closes every panel and leaves no tab button marked.
void DressUpManager::openTab(int n) {
  for (auto& ref : popUiUps)
    if (auto* panel = ref.get()) panel->PlayOutro();
  if (n >= 1 && n <= static_cast<int>(popUiUps.size()))
    if (auto* panel = popUiUps[n - 1].get()) panel->PlayIntro();
  markSelection(UiButton, n);
}

void DressUpManager::OpenTab(int n) {
  feedbackSound();
  openTab(n);
  feedbackHaptic();
}

void DressUpManager::OpenTab2(int n) { openTab(n); }
