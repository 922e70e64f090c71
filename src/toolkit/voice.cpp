/*
 * Finds a clip for each text and plays the clips one at a time through a single audio source.
 * SpokenText notices new text on its label and hands it to Voice::Say, which either adds the clip
 * to the current group or drops that group first. Update starts the next waiting clip once the
 * source falls silent. setLines must come before the first Say, or no text finds its clip.
 */
#include "toolkit/voice.h"

#include <set>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

namespace Larkspur {

namespace {

VoiceLines& clipsByText() {
  static VoiceLines lines;
  return lines;
}

// Said once per text and run, so a line without a clip is noticed without filling the log.
void reportMissing(std::string_view text) {
  static std::set<std::string, std::less<>> reported;
  if (reported.contains(text)) return;
  reported.emplace(text);
  eng::log::warning("voice: no clip reads " + eng::log::quoted(text) + " (tools/make_voice.sh makes it)");
}

// How long after a group's first line another one still belongs to it.
constexpr double kTogetherSeconds = 0.25;

}  // namespace

VoiceLines parseVoiceLines(std::string_view list, std::string_view source) {
  VoiceLines lines;
  int number = 0;
  while (!list.empty()) {
    const std::size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    // Without a final newline end is npos, and npos + 1 wraps to 0: nothing would be removed and
    // the loop would never end.
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) {
      eng::log::error(std::string(source) + ":" + std::to_string(number) + ": not a clip and its text; skipped");
      continue;
    }
    // When a text is listed twice, the later clip wins.
    lines.insert_or_assign(std::string(line.substr(tab + 1)), std::string(line.substr(0, tab)));
  }
  return lines;
}

void Voice::setLines(VoiceLines lines) { clipsByText() = std::move(lines); }

bool Voice::enabled() { return PlayerPrefs::GetString(pref_keys::VoiceVoul) != "off"; }

void Voice::Say(std::string_view text) {
  Voice* voice = instance_.get();
  if (!voice || !enabled()) return;
  const auto line = clipsByText().find(text);
  if (line == clipsByText().end()) {
    reportMissing(text);
    return;
  }
  const double now = eng::Engine::current().time().realtimeSinceStartup;
  // Measured from the group's first line, not its latest: after a start at 10.0, a line at 10.2
  // joins and one at 10.3 starts a new group.
  if (voice->groupStartedAt_ < 0 || now - voice->groupStartedAt_ > kTogetherSeconds) {
    // A line that comes later replaces whatever is being read.
    voice->groupStartedAt_ = now;
    voice->silence();
  }
  voice->waiting_.push_back(line->second);
  if (auto* source = voice->source_.get(); source && !source->isPlaying()) voice->startNext();
}

void Voice::Hush() {
  if (Voice* voice = instance_.get()) voice->silence();
}

void Voice::silence() {
  waiting_.clear();
  if (auto* source = source_.get()) source->Stop();
}

void Voice::Awake() {
  if (instance_ && instance_.get() != this) {
    eng::Destroy(&gameObject());
    return;
  }
  instance_ = eng::Ref<Voice>(this);
  auto& source = gameObject().AddComponent<eng::AudioSource>();
  source.playOnAwake = false;
  // Popups pause the listener; their lines must still be heard.
  source.ignoreListenerPause = true;
  source_ = eng::Ref<eng::AudioSource>(&source);
  gameObject().DontDestroyOnLoad();
}

void Voice::Update() {
  auto* source = source_.get();
  if (source && !source->isPlaying() && !waiting_.empty()) startNext();
}

void Voice::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the reference to the surviving voice.
  if (instance_.get() == this) instance_ = {};
}

// Needs a live source and a non-empty queue; both callers make sure of that.
void Voice::startNext() {
  auto* source = source_.get();
  const std::string clip = std::move(waiting_.front());
  waiting_.pop_front();
  source->clip = eng::AudioClips::get(clip);
  // The name has already left the queue, so a clip that fails to load cannot block the lines
  // behind it; Update moves on to them.
  if (!source->clip) return;
  source->Play();
  eng::log::info("voice: " + clip);
}

void SpokenText::OnEnable() { said_.clear(); }

void SpokenText::Update() { sayIfChanged(); }

void SpokenText::sayIfChanged() {
  const auto* label = gameObject().GetComponent<eng::Label>();
  if (!label || label->text.empty() || label->text == said_) return;
  // Remembered even if Say stays silent, so turning the voice on does not read a text already
  // showing.
  said_ = label->text;
  Voice::Say(said_);
}

void speak(eng::Label& label) { label.gameObject().AddComponent<SpokenText>(); }

}  // namespace Larkspur
