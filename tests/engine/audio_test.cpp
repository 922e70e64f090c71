/*
 * Checks sound playback, clip lookup and haptics through what callers can observe. The fixture
 * loads an empty scene, and its tests start sources and step the engine in frames of 1/60 s,
 * comparing playback times with the seconds stepped. The clip and haptics tests need no engine:
 * they capture the log in a vector and put the former sink back before they compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/haptics.h"
#include "engine/log.h"

namespace {

using namespace eng;
constexpr float kFrame = 1 / 60.f;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
  }

  // The source stays silent until a test calls Play(). The clip's name comes from its length, so
  // two sources of equal length use the same name, as in the tests that make two 10-second ones.
  AudioSource& source(float clipSeconds, bool loop = false) {
    auto object = GameObject::Create("sound");
    auto& s = object->AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.loop = loop;
    s.clip = AudioClips::add("clip" + std::to_string(clipSeconds), clipSeconds);
    return s;
  }

  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one. 0.25 s gives 15 frames.
  void run(float seconds) {
    for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) engine.step(kFrame);
  }

  Engine engine;
};

TEST_F(AudioTest, PlayRestartsAndClipsEndOrWrap) {
  auto& once = source(1.0f);
  auto& looped = source(0.5f, true);
  once.Play();
  looped.Play();
  engine.step(kFrame);  // the start frame mixes from 0
  EXPECT_EQ(once.time(), 0);
  run(0.5f);
  EXPECT_NEAR(once.time(), 0.5f, 1e-3f);
  const auto generation = once.generation();
  once.Play();  // already playing: from the beginning again
  EXPECT_EQ(once.time(), 0);
  EXPECT_EQ(once.generation(), generation + 1);
  // After the restart these 54 frames stay short of the 1-second clip's end; the 12 that follow
  // bring the total to about 1.1 s, so the clip has ended and its time is back at 0. The looping
  // source wraps instead and is the one voice left.
  run(0.9f);
  EXPECT_TRUE(once.isPlaying());
  run(0.2f);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.time(), 0);
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_LT(looped.time(), 0.5f);
  ASSERT_EQ(engine.audio().voices().size(), 1u);
  EXPECT_EQ(engine.audio().voices()[0].source.get(), &looped);

  // Hiding the object stops the sound; a source without a clip never plays.
  looped.gameObject().SetActive(false);
  EXPECT_FALSE(looped.isPlaying());
  once.clip = nullptr;
  once.Play();
  EXPECT_FALSE(once.isPlaying());
}

TEST_F(AudioTest, PitchScalesPlaybackOnRealTime) {
  auto& fast = source(1.0f);
  fast.pitch = 2;
  fast.Play();
  engine.time().timeScale = 0;  // sounds run on real time
  engine.step(kFrame);
  // 15 frames at pitch 2 advance the clip by 0.5 s. The 18 after them add 0.6 s, which passes its
  // end at 1 s.
  run(0.25f);
  EXPECT_NEAR(fast.time(), 0.5f, 1e-3f);
  run(0.3f);
  EXPECT_FALSE(fast.isPlaying());  // a one-second clip lasts half a second
}

TEST_F(AudioTest, ListenerPauseHoldsAllButTheSourcesThatIgnoreIt) {
  auto& effect = source(10);
  auto& click = source(10);
  click.ignoreListenerPause = true;
  effect.Play();
  click.Play();
  engine.step(kFrame);
  // A listener pause holds the sound without stopping it: the source still counts as playing and
  // keeps its voice, marked paused, but is not audible and does not advance. Once lifted, it goes
  // on from where it stood.
  AudioListener::setPause(true);
  run(1);
  EXPECT_EQ(effect.time(), 0);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_FALSE(effect.audible());
  EXPECT_NEAR(click.time(), 1, 1e-3f);
  EXPECT_TRUE(click.audible());
  const auto& voices = engine.audio().voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_TRUE(voices[0].paused);
  EXPECT_FALSE(voices[1].paused);
  AudioListener::setPause(false);
  run(1);
  EXPECT_NEAR(effect.time(), 1, 1e-3f);

  // Pausing the source itself does make isPlaying() false. The half second stepped meanwhile does
  // not count, so it resumes at 1 s.
  effect.Pause();
  run(0.5f);
  EXPECT_FALSE(effect.isPlaying());
  effect.UnPause();
  EXPECT_NEAR(effect.time(), 1, 1e-3f);
  EXPECT_TRUE(effect.isPlaying());
}

TEST_F(AudioTest, EffectiveVolumeFollowsTheListenerUnlessIgnored) {
  auto& effect = source(1);
  auto& music = source(1);
  music.ignoreListenerVolume = true;
  struct Case {
    float listener, own, effect, music;
  };
  // The result is the listener's volume times the source's own, each held to 0..1: 0.5 and 0.5
  // give 0.25, and an own volume of 2 counts as 1. The slightly negative listener must give 0, not
  // a tiny negative volume. Music ignores the first factor.
  for (const Case& c : {Case{1, 0.7f, 0.7f, 0.7f}, Case{0, 0.7f, 0, 0.7f}, Case{0.5f, 0.5f, 0.25f, 0.5f},
                        Case{-1e-7f, 1, 0, 1}, Case{1.0000001f, 2, 1, 1}}) {
    AudioListener::setVolume(c.listener);
    effect.volume = music.volume = c.own;
    EXPECT_FLOAT_EQ(effect.effectiveVolume(), c.effect) << c.listener << " " << c.own;
    EXPECT_FLOAT_EQ(music.effectiveVolume(), c.music) << c.listener << " " << c.own;
  }
}

// Adding a name again changes the existing clip, so a pointer taken earlier sees the new length of
// 0.4 s. Only the failed lookup is logged.
TEST(AudioClipsTest, UnknownClipIsReportedAndKnownOnesUpdateInPlace) {
  std::vector<std::string> lines;
  auto previous = log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(AudioClips::get("no-such-clip"), nullptr);
  auto clip = AudioClips::add("tap", 0.2f);
  AudioClips::add("tap", 0.4f);  // the backend loaded the real file
  EXPECT_FLOAT_EQ(clip->duration, 0.4f);
  EXPECT_EQ(AudioClips::get("tap"), clip);
  // The sink writes to the local `lines`, so it must be gone before the test returns. EXPECT
  // checks above, unlike ASSERT, cannot skip this line.
  log::setSink(previous);
  EXPECT_EQ(lines, (std::vector<std::string>{"audio: no clip named 'no-such-clip'"}));
}

TEST(HapticsTest, PlaysThroughTheInstalledServiceOrLogs) {
  std::vector<std::string> lines;
  auto previousSink = log::setSink([&](log::Level, std::string_view line) { lines.emplace_back(line); });
  // No service has been installed by this test yet, so the preset is expected in the log. Heavy
  // goes to the service and leaves no log line; with the former service back, Light is logged
  // again.
  Haptics::play(HapticPreset::Medium);
  std::vector<HapticPreset> played;
  auto previous = Haptics::install([&](HapticPreset p) { played.push_back(p); });
  Haptics::play(HapticPreset::Heavy);
  Haptics::install(previous);
  Haptics::play(HapticPreset::Light);
  log::setSink(previousSink);
  EXPECT_EQ(played, (std::vector<HapticPreset>{HapticPreset::Heavy}));
  EXPECT_EQ(lines, (std::vector<std::string>{"haptic: medium", "haptic: light"}));
}

}  // namespace
