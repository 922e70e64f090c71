/*
 * Checks sound effects, vibration and background music against the engine's audio sources and a
 * recording haptics service. Three fixtures build on the common one: a manager filled from a
 * three-clip container, an in-memory preference store with a haptics hook, and two scenes that
 * each bring a music player. Sounds and tracks are addressed by zero-based number, and a number
 * outside the list logs one error and changes nothing.
 */
#include "engine/audio.h"
#include "engine/haptics.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "toolkit/background_music.h"
#include "toolkit/pre_action.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "toolkit/sound_manager.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using Larkspur::BackGroundMusic;
using Larkspur::PreAction;
using Larkspur::PreSounds;
using Larkspur::PreVibration;
using Larkspur::SoundContainer;
using Larkspur::SoundManager;

struct SoundTest : ToolkitTest {
  SoundTest() {
    auto container = std::make_shared<SoundContainer>();
    for (const char* name : {"A", "B", "C"}) container->AudiosClip.push_back(eng::AudioClips::add(name, 1));
    auto& manager = managerObject->AddComponent<SoundManager>();
    // The container has to be in place before the step, because the manager builds its list from
    // it during that frame.
    manager.Soundhandle = container;
    engine.step(kFrame);
  }
  eng::AudioSource& sound(int i) { return *SoundManager::instance->Sounds.at(i); }
  std::shared_ptr<eng::GameObject> managerObject = eng::GameObject::Create("SoundManager");
};

TEST_F(SoundTest, TheListIsBuiltFromTheContainerUnderTheManager) {
  ASSERT_EQ(SoundManager::instance->Sounds.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    auto& source = sound(i);
    // Gives "A", "B" and "C" for 0, 1 and 2, the order of the clips in the container.
    EXPECT_EQ(source.gameObject().name, std::string(1, static_cast<char>('A' + i)));
    EXPECT_EQ(source.gameObject().parent(), managerObject.get());
    EXPECT_FALSE(source.loop);
    EXPECT_FALSE(source.isPlaying());  // play-on-wake is off
  }
  PreSounds::Play(1);
  EXPECT_TRUE(sound(1).isPlaying());
  EXPECT_EQ(sound(1).clip->name, "B");
  EXPECT_FALSE(sound(0).isPlaying());
  PreSounds::Stop(1);
  EXPECT_FALSE(sound(1).isPlaying());
}

TEST_F(SoundTest, RandomPitchChangesOnlyThePitch) {
  PreSounds::RandomPitch(2, 0.9f, 1.1f);
  EXPECT_GE(sound(2).pitch, 0.9f);
  EXPECT_LE(sound(2).pitch, 1.1f);
  // The allowed range includes 1, but the fixture's fixed seed makes the draw the same on each
  // run.
  EXPECT_NE(sound(2).pitch, 1);
  EXPECT_FALSE(sound(2).isPlaying());
}

TEST_F(SoundTest, DelayPlayWaitsRealTime) {
  engine.time().timeScale = 0;
  host().StartCoroutine(PreSounds::DelayPlay(0, 0.5f));
  // At 0.4 seconds the 0.5 second delay is still running; the next 0.2 seconds carry it past the
  // end, all with game time stopped.
  run(0.4f);
  EXPECT_FALSE(sound(0).isPlaying());
  run(0.2f);
  EXPECT_TRUE(sound(0).isPlaying());
}

TEST_F(SoundTest, ABadNumberOrAMissingManagerLogsOneLineAndPlaysNothing) {
  PreSounds::Play(3);
  PreSounds::Play(-1);
  EXPECT_EQ(errors().size(), 2u);
  eng::Destroy(managerObject.get());
  // The manager must be really gone before the next Play, so that the error comes from the missing
  // manager and not from the number.
  engine.step(kFrame);
  PreSounds::Play(0);
  EXPECT_EQ(errors().size(), 3u);
}

TEST_F(ToolkitTest, HandMadeListsAreLeftAsTheSceneSetThemUp) {
  auto object = eng::GameObject::Create("SoundManager");
  auto& own = object->AddComponent<eng::AudioSource>();
  auto& manager = object->AddComponent<SoundManager>();
  // The container is filled as well, so one source and no child objects prove that the flag keeps
  // the manager from building its own list.
  manager.HandleMenual = true;
  manager.Soundhandle = std::make_shared<SoundContainer>(SoundContainer{{eng::AudioClips::add("X", 1)}});
  manager.Sounds.emplace_back(&own);
  engine.step(kFrame);
  EXPECT_EQ(manager.Sounds.size(), 1u);
  EXPECT_TRUE(object->children().empty());
}

struct VibrationTest : ToolkitTest {
  VibrationTest() {
    PlayerPrefs::Use(&store);
    previous = eng::Haptics::install([this](eng::HapticPreset preset) { played.push_back(preset); });
  }
  ~VibrationTest() override {
    // The hook captures this fixture and the preferences use its store, so both are put back
    // before those members are destroyed.
    eng::Haptics::install(previous);
    PlayerPrefs::Use(nullptr);
  }
  MemoryPreferenceStore store;
  eng::Haptics::Service previous;
  std::vector<eng::HapticPreset> played;
};

TEST_F(VibrationTest, TheSettingAndTheTypeDecideThePreset) {
  using eng::HapticPreset;
  struct Case {
    const char* setting;  // nullptr: the key is missing
    int type;
    bool active;
    std::vector<HapticPreset> expected;
  };
  // The setting must be exactly "on", as "On" plays nothing. Types 1, 2 and 3 give light, medium
  // and heavy, while 0 and 4 give nothing. A true active flag plays the preset even when the
  // setting is "off".
  const Case cases[] = {
      {nullptr, 1, false, {}},
      {"off", 1, false, {}},
      {"On", 1, false, {}},
      {"on", 1, false, {HapticPreset::Light}},
      {"on", 2, false, {HapticPreset::Medium}},
      {"on", 0, false, {}},
      {"on", 4, false, {}},
      {"off", 3, true, {HapticPreset::Heavy}},
      {nullptr, 3, true, {HapticPreset::Heavy}},
  };
  for (const auto& c : cases) {
    // Presets pile up in one list, so it is emptied to compare each row on its own.
    played.clear();
    if (c.setting) PlayerPrefs::SetString("VibratVoul", c.setting);
    PreVibration::VibrationType(c.type, c.active);
    EXPECT_EQ(played, c.expected) << (c.setting ? c.setting : "(missing)") << " " << c.type << " " << c.active;
  }
}

// Two scenes that each carry a music player with its own looping source.
struct MusicTest : ToolkitTest {
  MusicTest() {
    for (const char* name : {"First", "Second"})
      engine.registerScene(name, [name] {
        auto object = eng::GameObject::Create(std::string("Music ") + name);
        auto& source = object->AddComponent<eng::AudioSource>();
        source.clip = eng::AudioClips::add("theme", 30);
        source.loop = true;
        auto& player = object->AddComponent<BackGroundMusic>();
        player.OtherMusic = {eng::AudioClips::add("calm", 30), eng::AudioClips::add("busy", 30),
                             eng::AudioClips::add("party", 30)};
        // One flag for each of the three tracks in OtherMusic.
        player.CheckMusicPlaying.assign(3, false);
      });
    engine.LoadScene("First");
    engine.step(kFrame);
  }
  // Looks the player up on each call, so it follows whichever player is current.
  eng::AudioSource& music() { return *BackGroundMusic::Instance()->Music; }
};

TEST_F(MusicTest, TheFirstPlayerKeepsPlayingAndLaterCopiesRemoveThemselves) {
  auto* first = BackGroundMusic::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(music().clip->name, "theme");  // the scene's own source comes first
  EXPECT_TRUE(music().ignoreListenerVolume);
  ASSERT_TRUE(music().isPlaying());
  const auto generation = music().generation();
  run(1);
  engine.LoadScene("Second");
  // Gives the second scene time to load and its player time to remove itself.
  run(0.1f);
  EXPECT_EQ(BackGroundMusic::Instance(), first);
  EXPECT_EQ(engine.Find("Music Second"), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<BackGroundMusic>().size(), 1u);
  EXPECT_TRUE(music().isPlaying());
  // The same generation and a time beyond one second show that playback went on across the scene
  // change and did not restart.
  EXPECT_EQ(music().generation(), generation);
  EXPECT_GT(music().time(), 1);
}

TEST_F(MusicTest, SwitchMusicCrossFadesOnceAndIgnoresBadNumbers) {
  PreAction::SwitchMusic(2);
  run(0.1f);
  // The fade goes down on the old clip, swaps clips by 0.3 seconds and is back at full volume by
  // 0.6 seconds.
  EXPECT_LT(music().volume, 1);
  EXPECT_EQ(music().clip->name, "theme");
  run(0.2f);
  EXPECT_EQ(music().clip->name, "party");
  EXPECT_TRUE(music().isPlaying());
  run(0.3f);
  EXPECT_EQ(music().volume, 1);

  const auto generation = music().generation();
  PreAction::SwitchMusic(2);
  run(0.5f);
  EXPECT_EQ(music().generation(), generation);  // the second call does nothing

  // The valid track numbers are 0 to 2, so these two lie just outside either end.
  PreAction::SwitchMusic(3);
  PreAction::SwitchMusic(-1);
  EXPECT_EQ(errors().size(), 2u);
  EXPECT_EQ(music().clip->name, "party");
}

TEST_F(ToolkitTest, SwitchMusicWithoutAPlayerLogsOneLine) {
  PreAction::SwitchMusic(0);
  EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
