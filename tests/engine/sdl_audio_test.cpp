/*
 * Writes small sound files to a temporary directory, registers them as clips, and checks the
 * durations read and what the SDL_mixer channels then play. The base fixture prepares the files, a
 * captured log and a loaded scene; the derived one opens a mixer over the registered clips and
 * adds a source to drive. A change to a source or the listener is checked on the channels only
 * after frame(), which steps the engine and then syncs the mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl/asset_locator.h"
#include "engine/sdl/audio_mixer.h"
#include "engine/sdl/sound_clips.h"
#include "temp_dir.h"

namespace {

using namespace eng;
namespace fs = std::filesystem;

// A 16-bit mono PCM WAV of a quiet tone.
void writeWav(const fs::path& path, int rate, float seconds) {
  // The fraction is dropped: 0.75 s at 11025 Hz is 8268.75, so 8268 frames are written and the
  // file is about 0.07 ms short, within the test's tolerance.
  const auto frames = static_cast<std::uint32_t>(static_cast<float>(rate) * seconds);
  std::vector<std::int16_t> samples(frames);
  for (std::uint32_t i = 0; i < frames; ++i)
    samples[i] = static_cast<std::int16_t>(3000 * std::sin(static_cast<float>(i) * 0.1f));
  // Copies the bytes as they lie in memory, which gives the little-endian fields of a WAV on a
  // little-endian machine.
  auto u32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The size counts what follows this field: 36 bytes of headers and 2 per sample, so 88236 for
  // 44100 frames.
  u32(out, 36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, 1);  // mono
  u32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame and bits per sample; all three must agree with 16-bit
  // mono.
  u32(out, static_cast<std::uint32_t>(rate) * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, frames * 2);
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(frames * 2));
}

// The two Ogg pages a length is read from: the first with the Vorbis identification header,
// the last with the position of the last sample. The audio between them is left out.
void writeOggHeaders(const fs::path& path, std::uint32_t rate, std::uint64_t lastSample) {
  // Writes the lowest byte first whatever the machine's own order.
  auto le = [](std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
  };
  auto page = [&](std::string& out, std::uint64_t granule, const std::string& packet) {
    out += "OggS";
    out.push_back(0);  // version
    out.push_back(0);  // header type
    le(out, granule, 8);
    le(out, 1, 4);  // stream
    le(out, 0, 4);  // page number
    le(out, 0, 4);  // checksum
    // One segment, with its length in the next byte. A packet must stay below 255 bytes, as 255
    // would mean that it continues; the two here have 30 and 40.
    out.push_back(1);
    out.push_back(static_cast<char>(packet.size()));
    out += packet;
  };
  // The hex escape ends at the "v", which is no hex digit, so this is byte 1 and then "vorbis".
  std::string identification = "\x01vorbis";
  le(identification, 0, 4);
  identification.push_back(1);  // mono
  le(identification, rate, 4);
  // Zeros for the bit rates, block sizes and framing fill the header to its 30 bytes.
  identification.append(14, '\0');
  std::string file;
  page(file, 0, identification);
  page(file, lastSample, std::string(40, 'a'));
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << file;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "sounds");
    writeWav(root / "sounds/sound_00_tone.wav", 22050, 2.0f);
    writeWav(root / "sounds/music_loop.wav", 11025, 0.75f);
    std::ofstream(root / "sounds/sound_01_broken.wav") << "not a sound";
    // The sink captures this fixture, so TearDown must put the previous one back before the
    // fixture is gone.
    previousSink = log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    // The clip registry is shared by all tests in the process, so it is emptied before and after
    // each one.
    AudioClips::clear();
    engine.registerScene("A", [] {});
    engine.LoadSceneNow(0);
  }
  void TearDown() override {
    log::setSink(previousSink);
    AudioClips::clear();
  }

  // Must be declared before root, which is initialized from it.
  TempDir scratch{"sdl_audio_test"};
  fs::path root = scratch.path();
  log::Sink previousSink;
  std::vector<std::string> lines;
  Engine engine;
};

TEST_F(SdlAudioTest, ClipsGetTheirDurationsFromTheFilesAndABrokenFileLogsOneLine) {
  // 66150 samples at 44100 Hz make the 1.5 s expected below.
  writeOggHeaders(root / "sounds/sound_02_chime.ogg", 44100, 66150);
  std::ofstream(root / "sounds/sound_03_cut.ogg") << "OggS";
  sdl::AssetLocator assets(root);
  // The tone, the music and the chime; the two unreadable files are left out and log one line
  // each.
  EXPECT_EQ(sdl::registerSoundClips(assets).size(), 3u);
  auto tone = AudioClips::get("sound_00_tone");
  auto music = AudioClips::get("music_loop");
  auto chime = AudioClips::get("sound_02_chime");
  ASSERT_TRUE(tone && music && chime);
  EXPECT_NEAR(tone->duration, 2.0f, 1e-4f);
  EXPECT_NEAR(music->duration, 0.75f, 1e-3f);
  EXPECT_NEAR(chime->duration, 1.5f, 1e-4f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("sound_01_broken.wav"), std::string::npos);
  EXPECT_NE(lines[1].find("sound_03_cut.ogg"), std::string::npos);
}

// The dummy audio driver mixes without a sound card, so the channels can be watched.
class SdlMixerTest : public SdlAudioTest {
 protected:
  void SetUp() override {
    // The base comes first, since the mixer needs the files it writes and the source needs its
    // scene.
    SdlAudioTest::SetUp();
#ifdef __EMSCRIPTEN__
    // The skip leaves SetUp here, but TearDown still runs, with mixer and source both null.
    GTEST_SKIP() << "the browser's SDL has no threads, and the dummy driver mixes on one";
#endif
    // SDL reads the driver's name when audio is opened, so this must precede the mixer.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::AssetLocator assets(root);
    mixer = std::make_unique<sdl::AudioMixer>(sdl::registerSoundClips(assets));
    ASSERT_TRUE(mixer->isOpen());
    // SDL_mixer marks a pause with SDL's tick count, so a pause within the first millisecond
    // after the audio starts would read as none; a player cannot pause that soon.
    SDL_Delay(2);
    auto object = GameObject::Create("speaker");
    source = &object->AddComponent<AudioSource>();
    // Keeps the source silent until a test calls Play.
    source->playOnAwake = false;
    source->clip = AudioClips::get("sound_00_tone");
  }
  void TearDown() override {
    // The mixer goes first, while the clips and the engine still exist.
    mixer.reset();
    SdlAudioTest::TearDown();
  }
  void frame() {
    engine.step(1 / 60.f);
    mixer->sync(engine.audio());
  }
  // The channels now playing (paused ones included).
  std::vector<int> playing() const {
    std::vector<int> channels;
    for (int c = 0; c < sdl::AudioMixer::kChannels; ++c)
      if (Mix_Playing(c)) channels.push_back(c);
    return channels;
  }

  std::unique_ptr<sdl::AudioMixer> mixer;
  // Belongs to the speaker object, so it must not be used once that object is destroyed.
  AudioSource* source = nullptr;
};

TEST_F(SdlMixerTest, ChannelsFollowPlayVolumePauseAndStop) {
  frame();
  EXPECT_TRUE(playing().empty());

  source->volume = 0.5f;
  engine.audio().setListenerVolume(0.5f);
  source->Play();
  frame();
  ASSERT_EQ(playing().size(), 1u);
  // The channel is kept for the checks that follow: volume and pause must act on the running
  // sound, not start it on another channel. A volume of -1 asks without setting.
  const int channel = playing()[0];
  EXPECT_EQ(Mix_Volume(channel, -1), 32);  // 0.5 × 0.5 of 128
  source->ignoreListenerVolume = true;
  frame();
  EXPECT_EQ(Mix_Volume(channel, -1), 64);

  engine.audio().setListenerPaused(true);
  frame();
  EXPECT_TRUE(Mix_Paused(channel));
  source->ignoreListenerPause = true;
  frame();
  EXPECT_FALSE(Mix_Paused(channel));
  // Both listener settings go back first, so that the pause checked next can come only from the
  // source.
  source->ignoreListenerPause = false;
  engine.audio().setListenerPaused(false);
  source->Pause();
  frame();
  EXPECT_TRUE(Mix_Paused(channel));
  source->UnPause();
  frame();
  EXPECT_FALSE(Mix_Paused(channel));

  source->Play();  // a restart plays one channel, not two
  frame();
  EXPECT_EQ(playing().size(), 1u);
  source->Stop();
  frame();
  EXPECT_TRUE(playing().empty());

  source->Play();
  frame();
  EXPECT_EQ(playing().size(), 1u);
  Destroy(&source->gameObject());
  frame();
  EXPECT_TRUE(playing().empty());
}

TEST_F(SdlMixerTest, PitchedStartsPlayAResampledCopyOfMatchingLength) {
  struct Case {
    float pitch;
    float seconds;  // of the chunk on the channel
  };
  for (const Case& c : {Case{1, 2}, Case{2, 1}, Case{0.5f, 4}}) {
    SCOPED_TRACE(c.pitch);
    source->pitch = c.pitch;
    // The sound of the previous case is still on its channel; Play replaces it, so one channel is
    // expected each time.
    source->Play();
    frame();
    ASSERT_EQ(playing().size(), 1u);
    Mix_Chunk* chunk = Mix_GetChunk(playing()[0]);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // alen is in bytes, and the 2 is the bytes per sample of 16-bit output. At pitch 2 the 2 s
    // tone must leave half the bytes, 1 s.
    const float seconds = static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * 2);
    EXPECT_NEAR(seconds, c.seconds, 0.01f);
  }
  source->pitch = 0;  // a stopped clock plays nothing
  source->Play();
  frame();
  EXPECT_TRUE(playing().empty());
}

// Sounds that have played are let go beyond a budget, the longest unplayed first; one still
// playing stays whatever the budget, and one let go plays again in full.
TEST_F(SdlMixerTest, SoundsNoChannelPlaysAreHeldWithinABudget) {
  const std::vector<std::string> longSounds{"sound_10_a", "sound_11_b", "sound_12_c", "sound_13_d"};
  for (const std::string& name : longSounds) writeWav(root / "sounds" / (name + ".wav"), 22050, 20.0f);
  // The old mixer does not know the new files. It is closed before the next is built, as a plain
  // assignment would have both open at once.
  mixer.reset();
  sdl::AssetLocator assets(root);
  mixer = std::make_unique<sdl::AudioMixer>(sdl::registerSoundClips(assets));
  ASSERT_TRUE(mixer->isOpen());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // 20 s of 16-bit output: at 44100 Hz in stereo, 3528000 bytes.
  const std::size_t soundBytes = static_cast<std::size_t>(frequency) * static_cast<std::size_t>(channels) * 2 * 20;
  ASSERT_GT(2 * soundBytes, sdl::AudioMixer::kKeptBytes);  // two idle sounds are over the budget

  auto loopObject = GameObject::Create("loop");
  auto& loop = loopObject->AddComponent<AudioSource>();
  loop.playOnAwake = false;
  loop.loop = true;
  loop.clip = AudioClips::get(longSounds[0]);
  loop.Play();
  frame();
  ASSERT_EQ(playing().size(), 1u);
  const int loopChannel = playing()[0];
  Mix_Chunk* loopChunk = Mix_GetChunk(loopChannel);

  // The second round asks again for sounds that the budget made the mixer let go in the first.
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 1; i < longSounds.size(); ++i) {
      SCOPED_TRACE(longSounds[i]);
      source->clip = AudioClips::get(longSounds[i]);
      source->Play();
      frame();
      ASSERT_EQ(playing().size(), 2u);
      // Two channels play, and the one that is not the loop's has the sound just started.
      const int channel = playing()[0] == loopChannel ? playing()[1] : playing()[0];
      EXPECT_EQ(Mix_GetChunk(channel)->alen, soundBytes);
      source->Stop();
      frame();
      // The loop's sound is in use and comes on top of the budget, which limits the idle ones.
      EXPECT_LE(mixer->decodedBytes(), soundBytes + sdl::AudioMixer::kKeptBytes);
      EXPECT_TRUE(Mix_Playing(loopChannel));
      // The same pointer shows that the loop's sound was neither freed nor decoded anew.
      EXPECT_EQ(Mix_GetChunk(loopChannel), loopChunk);
    }
}

}  // namespace
