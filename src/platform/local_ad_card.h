#pragma once
// What the local ad network draws: a full-window ad card (the stall's own foods on a calm
// card, no text a child must read) and the banner strips. Everything sits under one canvas,
// "AdOverlay", that survives scene loads and draws above every scene canvas.
//
// Every card and banner carries an "Ad" mark in its top-left corner. A card takes every touch:
// nothing beneath sees it, not even code reading the pointer. Its close button ("CloseAd")
// appears after the close delay, at the first of a few places where no game control then lies
// beneath it; a rewarded card counts down ("AdCountdown") in real time and reports the reward
// when it reaches zero. Closing before that earns nothing. A tap on the offer (the picture or
// its "AdAction" button) asks a grown-up first, and only a passed check counts as the click
// that would open the advertiser's page.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ui.h"
#include "platform/ad_network.h"

namespace local_ads {

// The overlay canvas, created on first use (again after an engine change).
eng::GameObject& overlayRoot();

// The grown-up check before an ad's offer opens (the game installs its parental gate): runs
// `passed` once the check is passed. Unset, an offer never opens.
inline std::function<void(std::function<void()> passed)> askGrownUp;

struct CardSpec {
  bool rewarded = false;
  float rewardSeconds = 5;
  float closeDelaySeconds = 2;
  std::function<void()> onReward;                 // rewarded cards, once, at the end of the countdown
  std::function<void()> onClicked;                // a tap on the card itself
  std::function<void(bool rewarded)> onClosed;    // the card is gone; whether the reward was earned
};

class AdCard : public eng::Component {
 public:
  static AdCard& show(CardSpec spec);
  void Update() override;
  // Counting down to its close button or its reward.
  bool moving() const override;
  void Close();
  bool closing() const { return closing_; }

 private:
  void showCloseButton();

  CardSpec spec_;
  float elapsed_ = 0;
  bool rewarded_ = false;
  bool closing_ = false;
  eng::Ref<eng::GameObject> closeButton_;
  eng::Ref<eng::Label> countdown_;
};

// Whether a card is on screen (one full-screen ad at a time).
bool cardShown();

// A banner strip at one of the network's positions; hidden until shown.
eng::GameObject& makeBanner(AdSize size, AdPosition position);

}  // namespace local_ads
