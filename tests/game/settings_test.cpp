/*
 * Exercises the sound, music and haptics settings in both of their layouts, toggles in the main
 * menu and sliders in the wash scene. The tests press or drag a control and compare the stored key
 * with the live volume and with the picture or slider position. Both layouts use the same sound
 * and music keys but store them differently, as the words on and off or as a number, so each has
 * to understand what the other left. Scene 0 is the main menu and scene 1 the wash scene, by order
 * of registration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/haptics.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_sounds.h"
#include "scenes/ui_controller_setup.h"
#include "toolkit/background_music.h"
#include "toolkit/game_manager.h"
#include "toolkit/sound_manager.h"
#include "ui/ui_controller.h"
#include "game_sound_clips.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// The main menu carries the toggles, the wash scene the sliders.
struct SettingsTest : ::testing::Test, GameSoundClips {
  // The clips come from a base class, so they are set up before the engine member exists and go
  // only after it is destroyed.
  SettingsTest() : GameSoundClips(0.5f, 30) {
    PlayerPrefs::Use(&store);
    previousHaptics = eng::Haptics::install([this](eng::HapticPreset preset) { haptics.push_back(preset); });
    // This counter and the manager references below are static, so they are reset to make each
    // test begin like a new launch.
    UIController::counts = 0;
    GameManager::Pause = false;
    Larkspur::SoundManager::instance.reset();
    Larkspur::BackGroundMusic::instance.reset();
    engine.registerScene("2_Main Menu", scenes::buildMainMenuScene);
    engine.registerScene("3_Wash Scene", scenes::buildWashScene);
  }
  ~SettingsTest() override {
    eng::Haptics::install(previousHaptics);
    PlayerPrefs::Use(nullptr);
  }

  void start(int scene) {
    engine.LoadSceneNow(scene);
    engine.step(kFrame);
  }
  void load(const char* scene) {
    engine.LoadScene(scene);
    // LoadScene needs one step to carry out the load and another to give the new scene a frame,
    // while start needs only the second kind.
    engine.step(kFrame);
    engine.step(kFrame);
  }
  // Read through the static reference on each call, because a scene load brings a new controller.
  UIController& ui() { return *UIController::instace; }
  std::string picture(const eng::Ref<eng::Button>& toggle) {
    return toggle->gameObject().GetComponent<eng::Image>()->sprite;
  }
  float musicVolume() { return Larkspur::BackGroundMusic::Instance()->Music->volume; }
  float listener() { return eng::AudioListener::volume(); }

  MemoryPreferenceStore store;
  eng::Haptics::Service previousHaptics;
  std::vector<eng::HapticPreset> haptics;
  eng::Engine engine;
};

TEST_F(SettingsTest, TogglesOnAFreshInstallAreAllOn) {
  start(0);
  for (const auto* toggle : {&ui().BtnSound, &ui().BtnMusic, &ui().BtnVibration}) EXPECT_EQ(picture(*toggle), "toggle_on");
  for (const char* key : {"SoundVoul", "MusicVoul", "VibratVoul"}) EXPECT_EQ(store.getString(key), "on") << key;
  EXPECT_EQ(listener(), 1);
  EXPECT_FLOAT_EQ(musicVolume(), 0.7f);
  // Sound is switched off by setting the listener to 0. Ignoring the listener leaves the music at
  // its own volume of 0.7.
  EXPECT_TRUE(Larkspur::BackGroundMusic::Instance()->Music->ignoreListenerVolume);
}

TEST_F(SettingsTest, SwitchingSoundOffBuzzesSilentlyAndOnAgainClicksAtOnce) {
  start(0);
  auto& click = *ui().NormalSound;
  ui().BtnSound->Click();
  EXPECT_EQ(store.getString("SoundVoul"), "off");
  EXPECT_EQ(listener(), 0);
  EXPECT_EQ(picture(ui().BtnSound), "toggle_off");
  EXPECT_EQ(haptics.size(), 1u);
  // The click source has not been started: the press that turns sound off is felt but not heard.
  EXPECT_EQ(click.generation(), 0u);

  ui().Sound_ClickBtn();
  EXPECT_EQ(click.generation(), 1u);
  EXPECT_TRUE(click.ignoreListenerVolume);  // heard although the listener was silent when it started
  EXPECT_EQ(listener(), 1);
  EXPECT_EQ(store.getString("SoundVoul"), "on");
  EXPECT_EQ(haptics.size(), 2u);

  // The choice holds in the next scene.
  ui().Sound_ClickBtn();
  load("2_Main Menu");
  EXPECT_EQ(ui().i1, 2);
  EXPECT_EQ(listener(), 0);
}

TEST_F(SettingsTest, HapticsSwitchedOnBuzzOnceAndSwitchedOffNotAtAll) {
  start(0);
  ui().Vibration_ClickBtn();
  EXPECT_EQ(store.getString("VibratVoul"), "off");
  EXPECT_TRUE(haptics.empty());
  ui().Vibration_ClickBtn();
  EXPECT_EQ(store.getString("VibratVoul"), "on");
  // The list holds only the press that switched haptics on, so neither the start nor the press
  // that switched them off added to it.
  EXPECT_EQ(haptics, std::vector<eng::HapticPreset>{eng::HapticPreset::Light});

  ui().Music_ClickBtn();
  EXPECT_EQ(musicVolume(), 0);
  EXPECT_EQ(store.getString("MusicVoul"), "off");
}

TEST_F(SettingsTest, SlidersStartAtFullVolumeAndNeverCreateTheHapticsSetting) {
  start(1);
  EXPECT_EQ(store.getFloat("SoundVoul"), 1);
  EXPECT_EQ(store.getFloat("MusicVoul"), 1);
  EXPECT_FALSE(store.hasKey("VibratVoul"));
  EXPECT_EQ(ui().SoundSlider->value(), 1);

  ui().MusicSlider->setValue(0.25f);  // as a drag does
  EXPECT_EQ(store.getFloat("MusicVoul"), 0.25f);
  EXPECT_EQ(musicVolume(), 0.25f);
  ui().SoundSlider->setValue(0.5f);
  EXPECT_EQ(listener(), 0.5f);
  EXPECT_TRUE(haptics.empty());  // no "on" stored, so haptics stay silent
}

TEST_F(SettingsTest, TenMinusPressesEndAHairBelowZeroAndTenPlusAHairAboveOne) {
  start(1);
  // A tenth has no exact float value, so ten steps down from 1 end at a tiny rounding error below
  // 0.
  for (int press = 0; press < 10; ++press) ui().ClickSoundNeg();
  const float low = store.getFloat("SoundVoul");
  EXPECT_LT(low, 0);
  EXPECT_GT(low, -1e-5f);
  ui().ClickSoundNeg();
  // Once below 0, another press leaves the stored number alone, while the listener and the slider
  // show a plain 0.
  EXPECT_EQ(store.getFloat("SoundVoul"), low);
  EXPECT_EQ(listener(), 0);
  EXPECT_EQ(ui().SoundSlider->value(), 0);

  // Written after the scene has started: the plus button counts from the stored number, so this is
  // enough to begin the climb at 0.
  store.setFloat("MusicVoul", 0);
  for (int press = 0; press < 10; ++press) ui().ClickMusicPlus();
  const float high = store.getFloat("MusicVoul");
  EXPECT_GT(high, 1);
  EXPECT_LT(high, 1 + 1e-5f);
  ui().ClickMusicPlus();
  EXPECT_EQ(store.getFloat("MusicVoul"), high);
  EXPECT_EQ(musicVolume(), 1);
}

TEST_F(SettingsTest, EachLayoutReadsWhatTheOtherStored) {
  store.setString("SoundVoul", "off");
  store.setString("MusicVoul", "on");
  start(1);
  EXPECT_EQ(ui().SoundSlider->value(), 0);
  EXPECT_EQ(listener(), 0);
  // The word on becomes 0.7 for music, the same volume that the toggles give it, and off becomes 0
  // for sound.
  EXPECT_FLOAT_EQ(ui().MusicSlider->value(), 0.7f);

  ui().SoundSlider->setValue(0.4f);
  ui().MusicSlider->setValue(0);
  // A toggle has no middle position: the stored 0.4 counts as on and brings the listener to 1,
  // while 0 counts as off.
  load("2_Main Menu");
  EXPECT_EQ(ui().i1, 1);
  EXPECT_EQ(listener(), 1);
  EXPECT_EQ(ui().i2, 2);
  EXPECT_EQ(musicVolume(), 0);
}

}  // namespace
