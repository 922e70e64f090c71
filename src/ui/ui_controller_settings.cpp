// The settings panel: sound, music and haptics, as sliders or as on/off toggles, and the voice
// as a toggle in both. Sound is the listener volume (every effect and the voice follow it),
// music is the music source's own volume (that source ignores the listener), haptics are the
// "VibratVoul" word the haptics helper reads, the voice the "VoiceVoul" word.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/audio.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/background_music.h"
#include "toolkit/pre_vibration.h"
#include "toolkit/voice.h"
#include "ui/ui_controller.h"

namespace {

constexpr float kMusicOnVolume = 0.7f;
constexpr float kVolumeStep = 0.1f;

// The two layouts store different kinds under the same keys; each reads the other's kind so a
// choice made in one scene holds in the next: "on" is full volume (music 0.7), "off" silence,
// and any volume above 0 counts as on.
float storedVolume(std::string_view key, float onVolume) {
  const std::string word = PlayerPrefs::GetString(key);
  if (word == "on") return onVolume;
  if (!word.empty()) return 0;
  return PlayerPrefs::GetFloat(key);
}

bool storedOn(std::string_view key) {
  const std::string word = PlayerPrefs::GetString(key);
  if (!word.empty()) return word == "on";
  return PlayerPrefs::GetFloat(key) > 0;
}

void setMasterVolume(float volume) { eng::AudioListener::setVolume(volume); }

void setMusicVolume(float volume) {
  auto* player = Larkspur::BackGroundMusic::Instance();
  if (!player) return;
  if (auto* music = player->Music.get()) {
    music->ignoreListenerVolume = true;
    music->volume = std::clamp(volume, 0.0f, 1.0f);
  }
}

void musicIgnoresMaster() {
  if (auto* player = Larkspur::BackGroundMusic::Instance())
    if (auto* music = player->Music.get()) music->ignoreListenerVolume = true;
}

}  // namespace

void UIController::initSettings() {
  if (UseSlider) initSliderLayout();
  if (UseButtons) initToggleLayout();
  initVoiceToggle();
}

void UIController::initSliderLayout() {
  for (auto [key, slider] : {std::pair{pref_keys::SoundVoul, SoundSlider.get()},
                             std::pair{pref_keys::MusicVoul, MusicSlider.get()}}) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, 1);
    // Without notify: moving one slider from the store must not store the other's old value.
    if (slider) slider->SetValueWithoutNotify(storedVolume(key, key == pref_keys::SoundVoul ? 1 : kMusicOnVolume));
  }
  applySliderVolumes();
}

void UIController::applySliderVolumes() {
  setMasterVolume(storedVolume(pref_keys::SoundVoul, 1));
  setMusicVolume(storedVolume(pref_keys::MusicVoul, kMusicOnVolume));
}

void UIController::initToggleLayout() {
  if (!PlayerPrefs::HasKey(pref_keys::SoundVoul)) PlayerPrefs::SetString(pref_keys::SoundVoul, "on");
  const bool soundOn = storedOn(pref_keys::SoundVoul);
  i1 = soundOn ? 1 : 2;
  showToggle(BtnSound, soundOn);
  setMasterVolume(soundOn ? 1 : 0);
  musicIgnoresMaster();

  if (!PlayerPrefs::HasKey(pref_keys::MusicVoul)) PlayerPrefs::SetString(pref_keys::MusicVoul, "on");
  const bool musicOn = storedOn(pref_keys::MusicVoul);
  i2 = musicOn ? 1 : 2;
  showToggle(BtnMusic, musicOn);
  setMusicVolume(musicOn ? kMusicOnVolume : 0);

  // The haptics helper plays only on the exact word "on", so only that word counts here too.
  if (!PlayerPrefs::HasKey(pref_keys::VibratVoul)) PlayerPrefs::SetString(pref_keys::VibratVoul, "on");
  const bool hapticsOn = PlayerPrefs::GetString(pref_keys::VibratVoul) == "on";
  i3 = hapticsOn ? 1 : 2;
  showToggle(BtnVibration, hapticsOn);
}

void UIController::initVoiceToggle() {
  if (!PlayerPrefs::HasKey(pref_keys::VoiceVoul)) PlayerPrefs::SetString(pref_keys::VoiceVoul, "on");
  showToggle(BtnVoice, Larkspur::Voice::enabled());
}

void UIController::showToggle(const eng::Ref<eng::Button>& toggle, bool on) {
  if (!toggle) return;
  if (auto* image = toggle->gameObject().GetComponent<eng::Image>()) image->sprite = on ? VolumeOn : VolumeOff;
}

void UIController::OnValueChange() {
  if (SoundSlider) PlayerPrefs::SetFloat(pref_keys::SoundVoul, SoundSlider->value());
  if (MusicSlider) PlayerPrefs::SetFloat(pref_keys::MusicVoul, MusicSlider->value());
  applySliderVolumes();
}

// Steps of 0.1 in single precision: ten presses from 1 end a hair below 0 (and from 0 a hair
// above 1); the bounds test then stops further presses.
void UIController::stepVolume(bool sound, float step) {
  click();
  const auto key = sound ? pref_keys::SoundVoul : pref_keys::MusicVoul;
  float value = storedVolume(key, sound ? 1 : kMusicOnVolume);
  if (step > 0 ? !(value < 1) : !(value > 0)) return;
  value += step;
  PlayerPrefs::SetFloat(key, value);
  if (auto* slider = (sound ? SoundSlider : MusicSlider).get()) slider->SetValueWithoutNotify(value);
  applySliderVolumes();
}

void UIController::ClickSoundPlus() { stepVolume(true, kVolumeStep); }
void UIController::ClickSoundNeg() { stepVolume(true, -kVolumeStep); }
void UIController::ClickMusicPlus() { stepVolume(false, kVolumeStep); }
void UIController::ClickMusicNeg() { stepVolume(false, -kVolumeStep); }

void UIController::clickFollowsSoundSetting() {
  if (auto* source = NormalSound.get()) {
    const bool soundOn = storedOn(pref_keys::SoundVoul);
    source->ignoreListenerVolume = soundOn;
    source->ignoreListenerPause = soundOn;
  }
}

void UIController::Sound_ClickBtn() {
  if (i1 == 2) {
    // Heard at once although the listener is still silent.
    if (auto* source = NormalSound.get()) {
      source->ignoreListenerVolume = true;
      source->ignoreListenerPause = true;
    }
    click();
    Larkspur::PreVibration::VibrationType(1, false);
    PlayerPrefs::SetString(pref_keys::SoundVoul, "on");
    setMasterVolume(1);
    showToggle(BtnSound, true);
    i1 = 1;
  } else {
    Larkspur::PreVibration::VibrationType(1, false);
    PlayerPrefs::SetString(pref_keys::SoundVoul, "off");
    setMasterVolume(0);
    showToggle(BtnSound, false);
    i1 = 2;
  }
}

void UIController::Music_ClickBtn() {
  click();
  clickFollowsSoundSetting();
  Larkspur::PreVibration::VibrationType(1, false);
  const bool turnOn = i2 == 2;
  PlayerPrefs::SetString(pref_keys::MusicVoul, turnOn ? "on" : "off");
  setMusicVolume(turnOn ? kMusicOnVolume : 0);
  showToggle(BtnMusic, turnOn);
  i2 = turnOn ? 1 : 2;
}

void UIController::Vibration_ClickBtn() {
  click();
  clickFollowsSoundSetting();
  const bool turnOn = i3 == 2;
  PlayerPrefs::SetString(pref_keys::VibratVoul, turnOn ? "on" : "off");
  // After the store, so switching on is felt and switching off is not.
  Larkspur::PreVibration::VibrationType(1, false);
  showToggle(BtnVibration, turnOn);
  i3 = turnOn ? 1 : 2;
}

void UIController::Voice_ClickBtn() {
  click();
  clickFollowsSoundSetting();
  Larkspur::PreVibration::VibrationType(1, false);
  const bool turnOn = !Larkspur::Voice::enabled();
  PlayerPrefs::SetString(pref_keys::VoiceVoul, turnOn ? "on" : "off");
  if (!turnOn) Larkspur::Voice::Hush();
  showToggle(BtnVoice, turnOn);
}

void UIController::PauseAudioListner() {
  eng::AudioListener::setPause(true);
  clickFollowsSoundSetting();
}

void UIController::UnPauseAudioListner() {
  eng::AudioListener::setPause(false);
  const bool soundOn = storedOn(pref_keys::SoundVoul);
  if (soundOn) setMasterVolume(1);
  if (auto* source = NormalSound.get()) source->ignoreListenerVolume = soundOn;
}
