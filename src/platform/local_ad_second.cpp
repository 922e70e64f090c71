// The local stand-in for the phone's second ad network, its placements named as that network's are.
#include <utility>

#include "engine/log.h"
#include "platform/local_ad_card.h"
#include "platform/local_ad_shared.h"

namespace local_ads {
namespace {

// Given for every refused load, and for a show that the caps refuse.
constexpr const char* kNoFill = "NO_FILL";

// A placement is loaded when its name is in the shared secondLoaded set: load() puts it there and
// show() takes it out. Listeners come with each call and are held weakly across waits, so one that
// has gone is skipped.
class LocalSecond final : public SecondAdNetwork {
 public:
  explicit LocalSecond(std::shared_ptr<LocalAdNetwork::Shared> shared) : shared_(std::move(shared)) {}

  bool isInitialized() const override { return shared_->secondInitialized; }
  bool isSupported() const override { return shared_->settings.second.supported; }

  void initialize(const std::string& gameId, bool testMode, std::weak_ptr<SecondAdListener> listener) override {
    eng::log::info("local ads: second network starting for game " + gameId + (testMode ? " in test mode" : ""));
    later(shared_->settings.loadSeconds, [weak = std::weak_ptr(shared_), listener] {
      auto shared = weak.lock();
      auto to = listener.lock();
      // Only the shared state is required here. If the listener has gone, the network still
      // becomes initialized, and later loads can succeed.
      if (!shared) return;
      // A blocked start leaves secondInitialized unchanged, so initialize() can be called again
      // once the block is lifted.
      if (const auto why = shared->blocked()) {
        if (to) to->OnInitializationFailed("INTERNAL_ERROR", *why);
        return;
      }
      shared->secondInitialized = true;
      if (to) to->OnInitializationComplete();
    });
  }

  void load(const std::string& placement, std::weak_ptr<SecondAdListener> listener) override {
    // This interface passes no request, so a default one is recorded to keep the request count
    // complete.
    shared_->record(AdRequest{}, "second network placement " + placement);
    later(shared_->settings.loadSeconds, [weak = std::weak_ptr(shared_), placement, listener] {
      auto shared = weak.lock();
      auto to = listener.lock();
      // Unlike initialize(), a load whose listener has gone is dropped, and the placement is not
      // marked as loaded.
      if (!shared || !to) return;
      // The set of rewarded names alone decides the kind; a placement not in it is treated as an
      // interstitial.
      const bool rewarded = shared->rewardedPlacements.contains(placement);
      const auto& second = shared->settings.second;
      const auto why = shared->blocked();
      // Three causes share one code. Only a blocked network gives its own text; a network not yet
      // initialized and a setting without fill both report loadError.
      if (!shared->secondInitialized || why || !(rewarded ? second.rewarded : second.interstitial)) {
        to->OnSecondAdFailedToLoad(placement, kNoFill, why.value_or(shared->settings.loadError));
        return;
      }
      if (!rewarded && shared->refuse(false, "second network placement " + placement)) {
        to->OnSecondAdFailedToLoad(placement, kNoFill, LocalAdNetwork::kCappedError);
        return;
      }
      // Inserted before the callback, so the listener may call show() from inside it. Names are
      // unique in the set: loading a placement twice before showing it still gives one show.
      shared->secondLoaded.insert(placement);
      to->OnSecondAdLoaded(placement);
    });
  }

  void show(const std::string& placement, std::weak_ptr<SecondAdListener> listener) override {
    auto to = listener.lock();
    // Without a listener nothing is shown and the placement stays loaded.
    if (!to) return;
    // erase() returns 0 for a placement that was not loaded. Taking it out before the other checks
    // means a show that fails below also spends the load.
    if (!shared_->secondLoaded.erase(placement)) return to->OnSecondAdShowFailure(placement, "NOT_READY", "not loaded");
    const auto& settings = shared_->settings;
    // The showError setting is tested before the card on screen, so when both apply this is the
    // error reported.
    if (!settings.showError.empty()) return to->OnSecondAdShowFailure(placement, "VIDEO_PLAYER_ERROR", settings.showError);
    if (cardShown()) return to->OnSecondAdShowFailure(placement, "ALREADY_SHOWING", "an ad is on screen");
    const bool rewarded = shared_->rewardedPlacements.contains(placement);
    // Asked again because another full-screen ad, from either network, may have been counted since
    // the load.
    if (!rewarded && shared_->refuse(false, "second network placement " + placement))
      return to->OnSecondAdShowFailure(placement, kNoFill, LocalAdNetwork::kCappedError);
    if (!rewarded) shared_->countShown(false);
    // The reward callback is empty because this network tells of a reward through the completion
    // state. A rewarded card closed with earned false gives Skipped; earned true gives Completed,
    // and an interstitial gives Completed whatever earned says.
    AdCard::show({.rewarded = rewarded,
                             .rewardSeconds = settings.rewardedSeconds,
                             .closeDelaySeconds = settings.closeDelaySeconds,
                             .onReward = {},
                             .onClicked = [placement, listener] {
                               if (auto live = listener.lock()) live->OnSecondAdShowClick(placement);
                             },
                             .onClosed = [placement, listener, rewarded](bool earned) {
                               auto live = listener.lock();
                               if (!live) return;
                               const bool skipped = rewarded && !earned;
                               live->OnSecondAdShowComplete(placement,
                                                            skipped ? CompletionState::Skipped : CompletionState::Completed);
                             }});
    // Sent after the card is asked for, through the pointer locked at the top, which keeps the
    // listener alive for the whole call.
    to->OnSecondAdShowStart(placement);
  }

 private:
  std::shared_ptr<LocalAdNetwork::Shared> shared_;
};

}  // namespace

std::unique_ptr<SecondAdNetwork> makeSecond(std::shared_ptr<LocalAdNetwork::Shared> shared) {
  return std::make_unique<LocalSecond>(std::move(shared));
}

}  // namespace local_ads
