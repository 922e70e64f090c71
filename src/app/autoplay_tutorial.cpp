// The autoplay player and the pointer tutorial: it taps what the tutorial's hand points at.
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/screen_lookup.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

using screen::shownHand;
using screen::tappableAt;

// The hand may point at a control that is still coming (a popup opening, a piece flying to the
// tray): the player looks again until the hand has stayed on something it can tap. A tapped step
// was followed once another step's hand shows or the tutorial has ended.
bool AutoPlayer::planTutorial(eng::Engine& engine) {
  if (tutorialGivenUp_) return false;
  const bool running = PlayerPrefs::GetInt(pref_keys::tutorialsetup) == 1;
  const auto hand = running ? shownHand(engine) : std::nullopt;
  if (handStep_ >= 0 && (!running || (hand && hand->step != handStep_))) {
    ++guided_;
    handStep_ = -1;
  }
  if (!running) return false;
  if (++handLooks_ > kHandPatienceLooks) {
    giveUpTutorial((hand ? "the tutorial's pointer " + std::to_string(hand->step) + " pointed at nothing to tap"
                         : std::string("no tutorial pointer showed")) +
                   " for " + std::to_string(static_cast<int>(kHandPatienceLooks * kHandLookSeconds)) + " s");
    return false;
  }
  const bool tappable = hand && tappableAt(engine, hand->point);
  handSteady_ = tappable && handPoint_ == hand->point ? handSteady_ + 1 : 0;
  handPoint_ = tappable ? std::optional<eng::Vec2>(hand->point) : std::nullopt;
  if (handSteady_ < kHandSteadyLooks) {
    wait(kHandLookSeconds, "the tutorial's hand");
    return true;
  }
  handTaps_ = hand->step == handStep_ ? handTaps_ + 1 : 1;
  handStep_ = hand->step;
  if (handTaps_ > kHandTapsPerStep) {
    giveUpTutorial("tapping what the tutorial's pointer " + std::to_string(hand->step) + " points at did not move it on");
    return false;
  }
  handLooks_ = handSteady_ = 0;
  handPoint_.reset();
  const eng::Vec2 point = hand->point;
  tapAt("the tutorial's pointer " + std::to_string(hand->step), [point] { return std::optional<eng::Vec2>(point); }, 1);
  return true;
}

void AutoPlayer::giveUpTutorial(const std::string& why) {
  tutorialGivenUp_ = true;
  eng::log::info("autoplay: " + why + "; playing on without the tutorial");
}
