#pragma once
// The voice that reads the game's lines aloud, for children who cannot read yet. Every line a
// child must understand has a clip made from its text (assets/voice, tools/make_voice.sh);
// lines that appear together (within a moment: a popup fills its labels over a frame or two) are
// read one after another, and a line that appears later stops whatever is being read, so the
// voice never talks over itself.
//
// It is on unless the player turned it off in the settings ("VoiceVoul" = "off"), and its
// volume is the sound setting's (the listener's volume). Each line read is logged as
// "voice: CLIP"; a text without a clip is logged once, so a new text is not missed silently.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace Larkspur {

using VoiceLines = std::map<std::string, std::string, std::less<>>;  // text -> clip name

// The list of assets/voice/lines.tsv: one line a clip, "CLIP<tab>TEXT", in any order. A line
// without a tab or with an empty part is skipped, with one error line naming it.
VoiceLines parseVoiceLines(std::string_view list, std::string_view source);

class Voice : public eng::Component {
 public:
  // The clips of this run by the exact text they read. Set once by the app.
  static void setLines(VoiceLines clipsByText);
  static bool enabled();
  // Reads `text` aloud when voice is on; nothing happens before a voice object is awake.
  static void Say(std::string_view text);
  // Stops the line being read and those waiting (voice turned off).
  static void Hush();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void startNext();
  void silence();  // the line being read and those waiting

  static inline eng::Ref<Voice> instance_;
  eng::Ref<eng::AudioSource> source_;
  std::deque<std::string> waiting_;  // clip names, in the order their lines appeared
  double groupStartedAt_ = -1;  // real seconds; lines until kTogetherSeconds later join the group
};

// Reads its label's text aloud when the label appears, and again whenever the text changes
// while it is shown.
class SpokenText : public eng::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  void sayIfChanged();
  std::string said_;
};

// Marks a label as one the voice reads.
void speak(eng::Label& label);

}  // namespace Larkspur
