/*
 * Follows a rewarded-ad offer from the opening of its popup to either a reward or an error
 * display. A small component owns the popups and hands each step to RewardedOfferFlow or
 * OfferErrorPopup, and the tests call it and step the engine. Opening the offer stops game time,
 * yet the animations and the error wait go on, so they are measured in engine frames. The pause
 * flag is separate from the time scale: closing the offer restores the scale and leaves the flag
 * up. The ad facade is static and is cleared around each test, so a test has one only after
 * calling startFacade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "ads/rewarded_offer_flow.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "toolkit/game_manager.h"
#include "ui/offer_error_popup.h"

namespace {

constexpr float kFrame = 1 / 60.f;
constexpr const char* kPlacement = "2_Main Menu_StartVipLevel";

// An offering component as the game's are: its own popups, placement label and reward steps.
class Offerer : public eng::Component {
 public:
  eng::Ref<eng::PopupAnimator> watchgpopup;
  eng::Ref<eng::PopupAnimator> errorpopup;
  // One entry for each reward, holding its frame number, so a test can check both how often and
  // when it came.
  std::vector<long> rewardFrames;
  // Set by a test: GetReward arrives in this object's next frame tick, as a network callback would.
  bool rewardArrivesThisFrame = false;
  // Stays at -1 until a callback has come. A 0 then means that GetReward returned before the
  // reward was given.
  long rewardsSeenRightAfterCallback = -1;

  void OpenWatchPopup() { RewardedOfferFlow::OpenWatchPopup(watchgpopup); }
  void WatchAd() { RewardedOfferFlow::WatchAd(*this, kPlacement); }
  void GetReward() {
    StartCoroutine(RewardedOfferFlow::WaitCor([this] {
      rewardFrames.push_back(eng::Engine::current().time().frameCount);
      CloseWatchPopup();
    }));
  }
  void FailedTogetReward() { StartCoroutine(OfferErrorPopup::ErrorShow(watchgpopup, errorpopup)); }
  void CloseWatchPopup() { RewardedOfferFlow::CloseWatchPopup(watchgpopup); }

  void Update() override {
    if (!rewardArrivesThisFrame) return;
    // Lowered before the call, so the next Update does not ask for a second reward.
    rewardArrivesThisFrame = false;
    GetReward();
    rewardsSeenRightAfterCallback = static_cast<long>(rewardFrames.size());
  }
};

eng::Ref<eng::PopupAnimator> hiddenPopup(const char* name) {
  auto popup = eng::GameObject::Create(name);
  auto& animator = popup->AddComponent<eng::PopupAnimator>();
  // Hidden from the start, so an active popup in a test means that the flow has opened it.
  popup->SetActive(false);
  return eng::Ref<eng::PopupAnimator>(&animator);
}

struct RewardedOfferTest : ::testing::Test {
  RewardedOfferTest() {
    PlayerPrefs::Use(&store);
    GameManager::Pause = false;
    MobAdsNetwork::instance.reset();
    previousSink = eng::log::setSink([this](eng::log::Level level, std::string_view line) {
      if (level == eng::log::Level::Error) errors.emplace_back(line);
    });
    engine.registerScene("Offer", [] {
      eng::GameObject::Create("GameManager")->AddComponent<GameManager>();
      auto& offerer = eng::GameObject::Create("Offerer")->AddComponent<Offerer>();
      offerer.watchgpopup = hiddenPopup("watchgpopup");
      offerer.errorpopup = hiddenPopup("errorpopup");
    });
    engine.LoadSceneNow(0);
    engine.step(kFrame);
  }
  ~RewardedOfferTest() override {
    MobAdsNetwork::instance.reset();
    eng::log::setSink(previousSink);
    PlayerPrefs::Use(nullptr);
  }

  Offerer& offerer() { return *engine.FindObjectOfType<Offerer>(); }
  eng::GameObject& offerPopup() { return offerer().watchgpopup->gameObject(); }
  eng::GameObject& errorPopup() { return offerer().errorpopup->gameObject(); }
  void run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) engine.step(kFrame);
  }
  // A facade that has started but, like the desktop now, has no ad source.
  MobAdsNetwork& startFacade() {
    MobAdsNetwork::adsInitializedThisLaunch = true;  // no start-up sequence in this scene
    auto& facade = eng::GameObject::Create("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
    engine.step(kFrame);
    return facade;
  }
  // The error display as the player sees it: shown at once, the offer closed, and 1.5 s of
  // real time later the error popup closing, all while game time stays stopped.
  void expectErrorDisplay() {
    EXPECT_TRUE(errorPopup().activeSelf());
    // The offer is still playing its closing animation when the error popup appears.
    EXPECT_TRUE(offerer().watchgpopup->isPlaying());
    // At 1.5 s this is 88 frames, two short of the wait: the offer is gone and the error popup
    // stands still. The next two frames reach the end of the wait and start its closing animation,
    // which has half a second to finish.
    run(OfferErrorPopup::kErrorSeconds - 2 * kFrame);
    EXPECT_FALSE(offerPopup().activeSelf());
    EXPECT_TRUE(errorPopup().activeSelf());
    EXPECT_FALSE(offerer().errorpopup->isPlaying());
    run(2 * kFrame);
    EXPECT_TRUE(offerer().errorpopup->isPlaying());
    run(0.5f);
    EXPECT_FALSE(errorPopup().activeSelf());
    // Unlike CloseWatchPopup, the error path does not set the scale back to 1.
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(GameManager::Pause);
    EXPECT_TRUE(offerer().rewardFrames.empty());
  }

  MemoryPreferenceStore store;
  eng::Engine engine;
  eng::log::Sink previousSink;
  std::vector<std::string> errors;
};

TEST_F(RewardedOfferTest, OpeningTheOfferStopsGameTimeAndRaisesThePauseFlag) {
  offerer().OpenWatchPopup();
  EXPECT_TRUE(offerPopup().activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_TRUE(GameManager::Pause);
}

TEST_F(RewardedOfferTest, ARewardComesOnceAtTheEndOfTheCallbackFrameAndClosesTheOffer) {
  offerer().OpenWatchPopup();
  run(0.5f);
  offerer().rewardArrivesThisFrame = true;
  // Update, GetReward and the waiting coroutine all run within this one step.
  engine.step(kFrame);
  const long callbackFrame = engine.time().frameCount;
  // No reward right after the callback, but one with this same frame number afterwards: it waits
  // for the end of the frame and no longer.
  EXPECT_EQ(offerer().rewardsSeenRightAfterCallback, 0);
  EXPECT_EQ(offerer().rewardFrames, (std::vector<long>{callbackFrame}));
  // The scale is back as soon as closing begins, while the popup needs the following half second
  // to animate out.
  EXPECT_EQ(engine.time().timeScale, 1);
  run(0.5f);
  EXPECT_FALSE(offerPopup().activeSelf());
  EXPECT_FALSE(errorPopup().activeSelf());
  // Counted again 30 frames later, to catch a second reward that comes late.
  EXPECT_EQ(offerer().rewardFrames.size(), 1u);
  // The popup underneath or the next scene load clears the flag.
  EXPECT_TRUE(GameManager::Pause);
}

TEST_F(RewardedOfferTest, ClosingTheOfferRestoresGameTimeButLeavesThePauseFlag) {
  offerer().OpenWatchPopup();
  run(0.5f);
  offerer().CloseWatchPopup();
  EXPECT_EQ(engine.time().timeScale, 1);
  run(0.5f);
  EXPECT_FALSE(offerPopup().activeSelf());
  EXPECT_TRUE(GameManager::Pause);
  EXPECT_TRUE(offerer().rewardFrames.empty());
}

TEST_F(RewardedOfferTest, AFailedAdShowsTheErrorInPlaceOfTheOfferForOneAndAHalfRealSeconds) {
  offerer().OpenWatchPopup();
  run(0.5f);
  offerer().FailedTogetReward();
  expectErrorDisplay();
}

TEST_F(RewardedOfferTest, WatchingWithNoAdToShowFailsInTheFrameOfTheTapWithThePlacementLabel) {
  auto& facade = startFacade();
  offerer().OpenWatchPopup();
  run(0.5f);
  offerer().WatchAd();
  EXPECT_EQ(facade.RewardedPostion, kPlacement);
  // No step lies between WatchAd and this call, so the error popup has to be up by the time
  // WatchAd returns.
  expectErrorDisplay();
}

TEST_F(RewardedOfferTest, WatchingWithoutAnAdFacadeIsReportedAndFails) {
  offerer().OpenWatchPopup();
  run(0.5f);
  offerer().WatchAd();
  // The fixture's sink keeps only lines of level Error, so a match also proves the level of the
  // report.
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](auto& line) { return line.find(kPlacement) != std::string::npos; }));
  expectErrorDisplay();
}

}  // namespace
