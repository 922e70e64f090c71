// The local stand-in for the phone's primary ad network: banners, the medium rectangle and the
// full-screen formats.
#include <cstdint>
#include <utility>

#include "engine/log.h"
#include "engine/object.h"
#include "platform/local_ad_card.h"
#include "platform/local_ad_shared.h"

namespace local_ads {
namespace {

// Needs shared ownership: load() takes a weak pointer to itself, which is empty unless a
// shared_ptr owns the banner, so createBanner uses make_shared. Three flags decide whether the
// view is active, and apply() is the one place that combines them.
class LocalBanner final : public BannerView, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(std::weak_ptr<LocalAdNetwork::Shared> shared, std::string unit, AdSize size, AdPosition position)
      : shared_(std::move(shared)), unit_(std::move(unit)), size_(size),
        view_(&makeBanner(size, position)) {}

  void load(const AdRequest& request) override {
    auto shared = shared_.lock();
    if (!shared) return;
    shared->record(request, std::string(size_ == AdSize::MediumRectangle ? "medium rectangle " : "banner ") + eng::log::quoted(unit_));
    // The timer holds only a weak pointer, so a banner dropped during the wait is not kept alive
    // and its load ends without a callback.
    later(shared->settings.loadSeconds, [weak = weak_from_this()] {
      if (auto banner = weak.lock()) banner->finishLoad();
    });
  }
  void show() override {
    wanted_ = true;
    apply();
  }
  void hide() override {
    wanted_ = false;
    apply();
  }
  void destroy() override {
    destroyed_ = true;
    // The flag is set first, so a load still waiting finds it in finishLoad() and neither
    // activates the view nor calls onAdLoaded.
    if (auto* view = view_.get()) eng::Destroy(view);
  }

 private:
  void finishLoad() {
    auto shared = shared_.lock();
    if (!shared || destroyed_) return;
    // The fill setting is read after the wait, so a change made while loading counts.
    const bool fills = size_ == AdSize::MediumRectangle ? shared->settings.fill.mediumRectangle : shared->settings.fill.banner;
    // A blocked network names its own reason; with no such reason the setting's loadError is
    // logged. Either way the failure is only logged, and loaded_ keeps its value, so a banner that
    // loaded earlier stays as it was.
    if (const auto why = shared->blocked(); why || !fills) {
      eng::log::info("local ads: no banner for " + eng::log::quoted(unit_) + ": " + eng::log::quoted(why.value_or(shared->settings.loadError)));
      return;
    }
    // Must come before apply(), which reads it.
    loaded_ = true;
    apply();
    if (onAdLoaded) onAdLoaded();
  }
  // A view shows once loaded, unless it was hidden (the library's default is shown).
  void apply() {
    // For example, show() before the load ends leaves loaded_ false, so the view stays inactive
    // until finishLoad() applies the remembered wish.
    if (auto* view = view_.get()) view->SetActive(loaded_ && wanted_ && !destroyed_);
  }

  std::weak_ptr<LocalAdNetwork::Shared> shared_;
  std::string unit_;
  AdSize size_;
  eng::Ref<eng::GameObject> view_;
  bool loaded_ = false;
  bool wanted_ = true;
  bool destroyed_ = false;
};

// Each name ends in a space because the quoted unit follows it directly in the log lines.
std::string formatName(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Interstitial: return "interstitial ";
    case FullScreenFormat::Rewarded: return "rewarded ";
    case FullScreenFormat::RewardedInterstitial: return "rewarded interstitial ";
    case FullScreenFormat::AppOpen: break;
  }
  return "app open ";
}

// One filled full-screen ad, good for a single show(). It must be owned by a shared_ptr, since the
// card's callbacks reach it through weak_from_this().
class LocalFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
 public:
  // Counted in millionths, 1500 is 0.0015 of the currency passed with it.
  static constexpr std::int64_t kPaidMicros = 1500;
  static constexpr const char* kAlreadyShowing = "An ad is already showing.";

  LocalFullScreenAd(std::weak_ptr<LocalAdNetwork::Shared> shared, FullScreenFormat format, std::string unit)
      : shared_(std::move(shared)), format_(format), unit_(std::move(unit)) {
    // The settings are copied as the ad fills, so later changes to them do not alter its card or
    // its show error. The caps are different: show() asks the live shared state.
    if (auto live = shared_.lock()) settings_ = live->settings;
  }

  bool canShowAd() const override { return !used_ && !destroyed_; }
  std::string responseInfo() const override { return "local ad network, unit " + unit_; }
  void destroy() override { destroyed_ = true; }

  void show(std::function<void()> onReward) override {
    // A used or destroyed ad returns without any callback, so callers that need an answer check
    // canShowAd() first.
    if (!canShowAd()) return;
    // Set before the checks below, so a show that fails also spends the ad and a new one must be
    // loaded.
    used_ = true;
    const bool rewarded = format_ == FullScreenFormat::Rewarded || format_ == FullScreenFormat::RewardedInterstitial;
    auto shared = shared_.lock();
    // Another full-screen ad may have come since this one filled.
    const bool appOpen = format_ == FullScreenFormat::AppOpen;
    // Rewarded formats skip the caps, as the player asks for them. If the shared state is gone
    // there is nothing to ask and the ad is not capped.
    const bool capped = !rewarded && shared && shared->refuse(appOpen, formatName(format_) + eng::log::quoted(unit_));
    // One error is reported, in this order: a card already on screen, the showError setting, then
    // the cap.
    std::string error = cardShown() ? std::string(kAlreadyShowing) : settings_.showError;
    if (error.empty() && capped) error = LocalAdNetwork::kCappedError;
    if (!error.empty()) {
      if (onAdFullScreenContentFailed) onAdFullScreenContentFailed(error);
      return;
    }
    // Reached only when the card will be shown, so failed attempts never use up the hourly
    // allowance. Rewarded ads are not counted either.
    if (!rewarded && shared) shared->countShown(appOpen);
    auto weak = weak_from_this();
    // The click and close callbacks hold the ad weakly and do nothing once it is dropped. The
    // reward callback is captured by value and does not depend on the ad, so a reward still
    // arrives after the ad object has gone.
    AdCard::show({.rewarded = rewarded,
                             .rewardSeconds = settings_.rewardedSeconds,
                             .closeDelaySeconds = settings_.closeDelaySeconds,
                             .onReward = [onReward] {
                               if (onReward) onReward();
                             },
                             .onClicked = [weak] {
                               if (auto ad = weak.lock(); ad && ad->onAdClicked) ad->onAdClicked();
                             },
                             .onClosed = [weak](bool) {
                               if (auto ad = weak.lock(); ad && ad->onAdFullScreenContentClosed)
                                 ad->onAdFullScreenContentClosed();
                             }});
    // Opened, impression and paid are reported in this order once the card has been asked for; the
    // close comes later from the card itself.
    if (onAdFullScreenContentOpened) onAdFullScreenContentOpened();
    if (onAdImpressionRecorded) onAdImpressionRecorded();
    if (onAdPaid) onAdPaid(kPaidMicros, "USD");
  }

 private:
  std::weak_ptr<LocalAdNetwork::Shared> shared_;
  AdSettings settings_;
  FullScreenFormat format_;
  std::string unit_;
  bool used_ = false;
  bool destroyed_ = false;
};

// Owns the shared state strongly, while its banners, ads and timers hold it weakly, so work still
// waiting when the last owner goes finds nothing and stops.
class LocalPrimary final : public PrimaryAdNetwork {
 public:
  explicit LocalPrimary(std::shared_ptr<LocalAdNetwork::Shared> shared) : shared_(std::move(shared)) {}

  void setRaiseAdEventsOnMainThread(bool) override {}  // everything here is on the main thread
  // The callback must not be empty: later() calls it without a check.
  void initialize(std::function<void()> done) override { later(0, std::move(done)); }
  void runOnMainThread(std::function<void()> action) override { later(0, std::move(action)); }

  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override {
    return std::make_shared<LocalBanner>(shared_, unitId, size, position);
  }

  void load(FullScreenFormat format, const std::string& unitId, const AdRequest& request, LoadDone done) override {
    // Counted when asked, so requests that fail after the wait are in the counts too.
    shared_->record(request, formatName(format) + eng::log::quoted(unitId));
    later(shared_->settings.loadSeconds, [weak = std::weak_ptr(shared_), format, unitId, done = std::move(done)] {
      auto shared = weak.lock();
      // From here done is called exactly once, with either an ad or an error text. Blocking is
      // tested first, then the fill setting, then the caps.
      if (!shared || !done) return;
      if (const auto why = shared->blocked()) return done(nullptr, *why);
      if (!fills(*shared, format)) return done(nullptr, shared->settings.loadError);
      // The caps are asked here and again in show(): two interstitials may both fill, and showing
      // the first can make the second too early.
      const bool paced = format == FullScreenFormat::Interstitial || format == FullScreenFormat::AppOpen;
      if (paced && shared->refuse(format == FullScreenFormat::AppOpen, formatName(format) + eng::log::quoted(unitId)))
        return done(nullptr, std::string(LocalAdNetwork::kCappedError));
      done(std::make_shared<LocalFullScreenAd>(shared, format, unitId), std::nullopt);
    });
  }

 private:
  static bool fills(const LocalAdNetwork::Shared& shared, FullScreenFormat format) {
    const auto& fill = shared.settings.fill;
    switch (format) {
      case FullScreenFormat::Interstitial: return fill.interstitial;
      case FullScreenFormat::Rewarded: return fill.rewarded;
      case FullScreenFormat::RewardedInterstitial: return fill.rewardedInterstitial;
      // Left to the line after the switch, because this format also depends on the first launch.
      case FullScreenFormat::AppOpen: break;
    }
    // Like real networks: no app-open ad on an install's very first launch.
    return fill.appOpen && !shared.firstLaunch;
  }

  std::shared_ptr<LocalAdNetwork::Shared> shared_;
};

}  // namespace

std::unique_ptr<PrimaryAdNetwork> makePrimary(std::shared_ptr<LocalAdNetwork::Shared> shared) {
  return std::make_unique<LocalPrimary>(std::move(shared));
}

}  // namespace local_ads
