/*
 * Opens and closes the privacy popup around a paused game, and plays the menu's click. Awake
 * creates the click's audio source on an object of its own, and the button handlers play it
 * through click(). Opening stops game time and pauses the audio listener before the popup fades
 * and slides in; accepting undoes both, then animates it out.
 */
#include "shell/main_menu.h"

#include "engine/log.h"
#include "engine/property_tweens.h"
#include "engine/ui.h"
#include "platform/device.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "platform/url_setting.h"
#include "toolkit/game_manager.h"
#include "toolkit/pre_vibration.h"
#include "ui/parental_gate.h"

namespace {

// Null for a popup without children; the callers then skip the slide and still do the fade.
eng::GameObject* panelOf(eng::GameObject& popup) {
  return popup.children().empty() ? nullptr : popup.children().front().get();
}

}  // namespace

void MainMenu::Awake() {
  auto object = eng::GameObject::Create("NormalSound");
  auto& source = object->AddComponent<eng::AudioSource>();
  source.playOnAwake = false;
  source.loop = false;
  if (!NormalSoundClip.empty()) source.clip = eng::AudioClips::get(NormalSoundClip);
  NormalSound = eng::Ref<eng::AudioSource>(&source);
}

void MainMenu::Start() {
  if (!PlayerPrefs::HasKey(pref_keys::Tut)) PlayerPrefs::SetInt(pref_keys::Tut, 0);
  auto& device = Device::current();
  if (device.hasPermission(kWriteStorage) && device.hasPermission(kReadStorage)) return;
  eng::log::info("no give premmsion");
  if (!device.hasPermission(kWriteStorage)) device.requestPermission(kWriteStorage, {});
  if (!device.hasPermission(kReadStorage)) device.requestPermission(kReadStorage, {});
}

void MainMenu::click() {
  if (NormalSound) NormalSound->Play();
}

void MainMenu::OpenPrivacy() {
  Larkspur::PreVibration::VibrationType(1, false);
  GameManager::PauseGame();
  click();
  eng::AudioListener::setPause(true);
  // With the sound setting "on" the click ignores the listener's pause set above, so it can be
  // heard while the popup is open.
  if (NormalSound) {
    const bool soundOn = PlayerPrefs::GetString(pref_keys::SoundVoul) == "on";
    NormalSound->ignoreListenerVolume = soundOn;
    NormalSound->ignoreListenerPause = soundOn;
  }
  auto* popup = Privacy_POpUp.get();
  if (!popup) return;
  popup->SetActive(true);
  // PauseGame has set the time scale to 0, so both tweens ask to run apart from game time.
  if (auto* image = popup->GetComponent<eng::Image>()) eng::FadeTo(*image, 0.5f, 0.3f).SetUpdate(true);
  if (auto* panel = panelOf(*popup))
    if (auto* rect = panel->GetComponent<eng::RectTransform>()) eng::AnchorYTo(*rect, 0, 0.2f).SetUpdate(true);
}

void MainMenu::AcceptUs() {
  Larkspur::PreVibration::VibrationType(1, false);
  eng::AudioListener::setPause(false);
  click();
  GameManager::ResumeGame();
  auto* popup = Privacy_POpUp.get();
  if (!popup) return;
  // The fade's end may come after the popup is destroyed, so the callback holds a reference and
  // checks it.
  eng::Ref<eng::GameObject> popupRef(popup);
  if (auto* image = popup->GetComponent<eng::Image>()) {
    // Hiding waits for the 0.3 s fade, which outlasts the panel's 0.2 s slide, so neither is cut
    // off.
    eng::FadeTo(*image, 0, 0.3f).SetUpdate(true).OnComplete([popupRef] {
      if (auto* p = popupRef.get()) p->SetActive(false);
    });
  } else {
    popup->SetActive(false);
  }
  if (auto* panel = panelOf(*popup))
    if (auto* rect = panel->GetComponent<eng::RectTransform>()) eng::AnchorYTo(*rect, 2000, 0.2f).SetUpdate(true);
}

void MainMenu::VisitUs() {
  Larkspur::PreVibration::VibrationType(1, false);
  click();
  // The address is copied into the callback, which therefore does not need this menu to be alive
  // when it runs.
  ParentalGate::Ask([url = PrivacyURL] { openUrlSetting("PrivacyURL", url); });
}

void MainMenu::RateUS() {
  Larkspur::PreVibration::VibrationType(1, false);
  click();
}
