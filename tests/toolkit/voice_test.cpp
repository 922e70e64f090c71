/*
 * Checks which voice clips are read, in what order, and what cuts them off. The fixture registers
 * three clips, maps a text to each and puts a Voice in the scene; tests then call Say, or change a
 * label handed to speak, and step frames. What was read is judged mainly from the captured log, so
 * these tests depend on the wording of the "voice: " lines. The parser test needs no engine and
 * captures the log itself.
 */
#include "toolkit/voice.h"

#include "engine/audio.h"
#include "engine/ui.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using Larkspur::Voice;

struct VoiceTest : ToolkitTest {
  VoiceTest() {
    PlayerPrefs::Use(&store);
    eng::AudioClips::add("voice_hello", 1);
    eng::AudioClips::add("voice_cash", 1);
    eng::AudioClips::add("voice_bye", 1);
    Voice::setLines(Larkspur::parseVoiceLines("voice_hello\tHello!\nvoice_cash\tNot enough cash!\nvoice_bye\tBye!\n", "test"));
    voiceObject = eng::GameObject::Create("Voice");
    voiceObject->AddComponent<Voice>();
    engine.step(kFrame);
  }
  // Runs before the base destructor, so the engine can still step and finish destroying the Voice
  // while its preferences and clips exist. The lines, clips and preference store are global
  // settings that would otherwise reach the next test, and the store is a member about to go away.
  ~VoiceTest() override {
    eng::Destroy(voiceObject.get());
    engine.step(kFrame);
    Voice::setLines({});
    eng::AudioClips::clear();
    PlayerPrefs::Use(nullptr);
  }
  // Clip names in the order they were started. The prefix test leaves out other voice messages
  // such as "voice: no clip reads", and dropping the 7 characters of "voice: " leaves the name.
  std::vector<std::string> read() const {
    std::vector<std::string> clips;
    for (auto& [level, line] : lines)
      if (line.starts_with("voice: voice_")) clips.push_back(line.substr(7));
    return clips;
  }
  const eng::AudioSource& source() const { return *voiceObject->GetComponent<eng::AudioSource>(); }

  MemoryPreferenceStore store;
  eng::Ref<eng::GameObject> voiceObject;
};

TEST_F(VoiceTest, LinesThatComeTogetherAreReadInTurnAndALaterLineStopsThem) {
  Voice::Say("Hello!");
  run(0.1f);  // a popup's second label, filled a few frames later
  Voice::Say("Not enough cash!");
  EXPECT_EQ(read(), (std::vector<std::string>{"voice_hello"}));
  // 72 frames, or 1.2 s, have passed since the first Say: hello is over and cash is still playing,
  // so Bye has something to cut off.
  run(1.1f);  // the first clip ends, the second follows it
  EXPECT_EQ(read(), (std::vector<std::string>{"voice_hello", "voice_cash"}));
  Voice::Say("Bye!");  // a later frame: the cash line stops at once
  EXPECT_EQ(read(), (std::vector<std::string>{"voice_hello", "voice_cash", "voice_bye"}));
  EXPECT_EQ(source().clip->name, "voice_bye");
  EXPECT_TRUE(source().isPlaying());
}

TEST_F(VoiceTest, ALineStopsWhatWaitedBehindTheOneBeingRead) {
  Voice::Say("Hello!");
  Voice::Say("Not enough cash!");
  run(0.5f);
  Voice::Say("Bye!");
  // Long enough for the cash line to have shown up, had it stayed in the queue.
  run(2);
  EXPECT_EQ(read(), (std::vector<std::string>{"voice_hello", "voice_bye"}));
}

TEST_F(VoiceTest, OffReadsNothingAndATextWithoutAClipIsSaidOnce) {
  PlayerPrefs::SetString(pref_keys::VoiceVoul, "off");
  Voice::Say("Hello!");
  EXPECT_TRUE(read().empty());
  PlayerPrefs::SetString(pref_keys::VoiceVoul, "on");
  Voice::Say("A line nobody recorded");
  run(0.1f);
  Voice::Say("A line nobody recorded");
  EXPECT_TRUE(read().empty());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](auto& entry) { return entry.second.starts_with("voice: no clip reads"); }),
            1);
}

TEST_F(VoiceTest, ASpokenLabelIsReadWhenItAppearsAndWhenItsTextChanges) {
  auto label = eng::GameObject::Create("Label");
  auto& text = label->AddComponent<eng::Label>();
  text.text = "Hello!";
  label->SetActive(false);
  Larkspur::speak(text);
  run(0.1f);
  EXPECT_TRUE(read().empty());  // hidden
  label->SetActive(true);
  run(0.1f);
  EXPECT_EQ(read(), (std::vector<std::string>{"voice_hello"}));
  text.text = "Bye!";
  run(0.5f);
  // Hiding and showing the label again reads the same text a second time, which is why voice_bye
  // is expected twice.
  label->SetActive(false);
  run(0.5f);
  label->SetActive(true);
  run(0.1f);
  EXPECT_EQ(read(), (std::vector<std::string>{"voice_hello", "voice_bye", "voice_bye"}));
}

TEST(VoiceLines, BadLinesAreSkippedWithTheirNumber) {
  std::vector<std::string> errors;
  const auto previous = eng::log::setSink([&](eng::log::Level, std::string_view line) { errors.emplace_back(line); });
  const auto lines = Larkspur::parseVoiceLines("voice_a\tA\r\nno tab here\n\tno clip\nvoice_b\t\n\nvoice_c\tC", "list");
  // The sink writes to a local vector, so it is taken out before the checks and before that vector
  // goes.
  eng::log::setSink(previous);
  EXPECT_EQ(lines, (Larkspur::VoiceLines{{"A", "voice_a"}, {"C", "voice_c"}}));
  EXPECT_EQ(errors, (std::vector<std::string>{"list:2: not a clip and its text; skipped", "list:3: not a clip and its text; skipped",
                                              "list:4: not a clip and its text; skipped"}));
}

}  // namespace
