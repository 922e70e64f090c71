#include "platform/local_ad_network.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/owned_file.h"
#include "engine/sequence.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"
#include "platform/device.h"
#include "platform/local_ad_card.h"
#include "platform/overlay_ui.h"
#include "platform/private_files.h"
#include "engine/text_file.h"

namespace fs = std::filesystem;

// ---- shared state and the real-time clock ----

struct LocalAdNetwork::Shared : std::enable_shared_from_this<LocalAdNetwork::Shared> {
  AdSettings settings;
  fs::path stateFile;
  bool offline = false;
  bool firstLaunch = false;
  LocalAdState state;
  Counts counts;
  bool secondInitialized = false;
  std::set<std::string> secondLoaded;
  std::set<std::string> rewardedPlacements{"Rewarded_Android"};

  // The caps' clocks: play time is real time less the time in the background.
  double realAtLaunch = 0;
  double playBeforeLaunch = 0;
  double backgroundSeconds = 0;       // this launch
  std::optional<double> backgroundSince;
  double awaySeconds = 0;             // the latest time away: before this launch, or in the background
  int shownThisLaunch = 0;

  void save() const;
  void record(const AdRequest& request, const std::string& what);
  // Why nothing can load now: offline, or consent asked for and not given.
  std::optional<std::string> blocked() const;

  static double realNow() { return eng::Engine::current().time().realtimeSinceStartup; }
  double playThisLaunch() const;
  double playNow() const { return playBeforeLaunch + playThisLaunch(); }
  // Why a full-screen ad nobody asked for cannot come now (an app-open ad or an interstitial of
  // either network), if it cannot.
  std::optional<std::string> capped(bool appOpen) const;
  // Logs `what` as capped and says so, or says it may come.
  bool refuse(bool appOpen, const std::string& what) const;
  void countShown(bool appOpen);
  // The play time and the wall clock into the state, and the state into its file.
  void keep();
};

double LocalAdNetwork::Shared::playThisLaunch() const {
  const double now = realNow();
  const double away = backgroundSeconds + (backgroundSince ? now - *backgroundSince : 0);
  return std::max(0.0, now - realAtLaunch - away);
}

std::optional<std::string> LocalAdNetwork::Shared::capped(bool appOpen) const {
  constexpr double kHour = 3600;
  const auto& caps = settings.caps;
  const double play = playNow();
  const auto lastHour = std::count_if(state.fullScreenAds.begin(), state.fullScreenAds.end(),
                                      [play](double at) { return at > play - kHour; });
  if (lastHour >= caps.perHour) return "at most " + std::to_string(caps.perHour) + " full-screen ads an hour";
  if (!state.fullScreenAds.empty() && play - state.fullScreenAds.back() < caps.gapSeconds)
    return "the last full-screen ad came less than " + std::to_string(static_cast<int>(caps.gapSeconds)) + " s of play ago";
  // An app-open ad is the launch's own: the time away governs it, not the launch's first minutes.
  if (appOpen) {
    if (awaySeconds < caps.appOpenAwaySeconds) return "an app-open ad comes only after a long time away";
  } else if (playThisLaunch() < caps.firstAfterSeconds) {
    return "no full-screen ad in the first " + std::to_string(static_cast<int>(caps.firstAfterSeconds)) + " s of play";
  }
  return std::nullopt;
}

bool LocalAdNetwork::Shared::refuse(bool appOpen, const std::string& what) const {
  const auto why = capped(appOpen);
  if (why) eng::log::info("local ads: no " + what + ": " + kCappedError + " (" + *why + ")");
  return why.has_value();
}

void LocalAdNetwork::Shared::countShown(bool appOpen) {
  constexpr double kHour = 3600;
  const double play = playNow();
  auto& ads = state.fullScreenAds;
  std::erase_if(ads, [play](double at) { return at <= play - kHour; });
  ads.push_back(play);
  if (appOpen) awaySeconds = 0;
  ++shownThisLaunch;
  eng::log::info("local ads: full-screen ad " + std::to_string(shownThisLaunch) + " of this launch");
  keep();
}

void LocalAdNetwork::Shared::keep() {
  state.playSeconds = playNow();
  state.lastSeen = Device::current().now();
  save();
}

std::optional<std::string> LocalAdNetwork::Shared::blocked() const {
  if (offline) return std::string(kOfflineError);
  if (settings.consent == AdSettings::Consent::Required && state.consent != LocalAdState::Answer::Agreed)
    return std::string(kNoConsentError);
  return std::nullopt;
}

void LocalAdNetwork::Shared::save() const {
  std::error_code ec;
  if (!private_files::createFolder(stateFile.parent_path(), ec) ||
      !owned_file::replace(stateFile, writeLocalAdState(state) + '\n', ec))
    eng::log::error("local ads: cannot write " + stateFile.string() + ": " + ec.message());
}

void LocalAdNetwork::Shared::record(const AdRequest& request, const std::string& what) {
  ++counts.requests;
  if (request.childDirected) ++counts.childDirected;
  if (request.nonPersonalized) ++counts.nonPersonalized;
  eng::log::info("local ads: loading " + what + (request.childDirected ? " (child-directed" : " (not child-directed") +
                 (request.nonPersonalized ? ", non-personalised)" : ", personalised)"));
}

namespace {

// Runs actions after real seconds on a component of the overlay, so they go on across scene
// loads and while a popup has stopped game time.
class AdClock : public eng::Component {};

eng::Sequence afterSeconds(float seconds, std::function<void()> action) {
  co_await eng::WaitReal(seconds);
  action();
}

void later(float seconds, std::function<void()> action) {
  auto& root = local_ads::overlayRoot();
  auto* clock = root.GetComponent<AdClock>();
  if (!clock) clock = &root.AddComponent<AdClock>();
  clock->StartCoroutine(afterSeconds(seconds, std::move(action)));
}

// ---- primary network ----

class LocalBanner final : public BannerView, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(std::weak_ptr<LocalAdNetwork::Shared> shared, std::string unit, AdSize size, AdPosition position)
      : shared_(std::move(shared)), unit_(std::move(unit)), size_(size),
        view_(&local_ads::makeBanner(size, position)) {}

  void load(const AdRequest& request) override {
    auto shared = shared_.lock();
    if (!shared) return;
    shared->record(request, std::string(size_ == AdSize::MediumRectangle ? "medium rectangle " : "banner ") + eng::log::quoted(unit_));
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
    if (auto* view = view_.get()) eng::Destroy(view);
  }

 private:
  void finishLoad() {
    auto shared = shared_.lock();
    if (!shared || destroyed_) return;
    const bool fills = size_ == AdSize::MediumRectangle ? shared->settings.fill.mediumRectangle : shared->settings.fill.banner;
    if (const auto why = shared->blocked(); why || !fills) {
      eng::log::info("local ads: no banner for " + eng::log::quoted(unit_) + ": " + eng::log::quoted(why.value_or(shared->settings.loadError)));
      return;
    }
    loaded_ = true;
    apply();
    if (onAdLoaded) onAdLoaded();
  }
  // A view shows once loaded, unless it was hidden (the library's default is shown).
  void apply() {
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

std::string formatName(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Interstitial: return "interstitial ";
    case FullScreenFormat::Rewarded: return "rewarded ";
    case FullScreenFormat::RewardedInterstitial: return "rewarded interstitial ";
    case FullScreenFormat::AppOpen: break;
  }
  return "app open ";
}

class LocalFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
 public:
  static constexpr std::int64_t kPaidMicros = 1500;
  static constexpr const char* kAlreadyShowing = "An ad is already showing.";

  LocalFullScreenAd(std::weak_ptr<LocalAdNetwork::Shared> shared, FullScreenFormat format, std::string unit)
      : shared_(std::move(shared)), format_(format), unit_(std::move(unit)) {
    if (auto live = shared_.lock()) settings_ = live->settings;
  }

  bool canShowAd() const override { return !used_ && !destroyed_; }
  std::string responseInfo() const override { return "local ad network, unit " + unit_; }
  void destroy() override { destroyed_ = true; }

  void show(std::function<void()> onReward) override {
    if (!canShowAd()) return;
    used_ = true;
    const bool rewarded = format_ == FullScreenFormat::Rewarded || format_ == FullScreenFormat::RewardedInterstitial;
    auto shared = shared_.lock();
    // Another full-screen ad may have come since this one filled.
    const bool appOpen = format_ == FullScreenFormat::AppOpen;
    const bool capped = !rewarded && shared && shared->refuse(appOpen, formatName(format_) + eng::log::quoted(unit_));
    std::string error = local_ads::cardShown() ? std::string(kAlreadyShowing) : settings_.showError;
    if (error.empty() && capped) error = LocalAdNetwork::kCappedError;
    if (!error.empty()) {
      if (onAdFullScreenContentFailed) onAdFullScreenContentFailed(error);
      return;
    }
    if (!rewarded && shared) shared->countShown(appOpen);
    auto weak = weak_from_this();
    local_ads::AdCard::show({.rewarded = rewarded,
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

class LocalPrimary final : public PrimaryAdNetwork {
 public:
  explicit LocalPrimary(std::shared_ptr<LocalAdNetwork::Shared> shared) : shared_(std::move(shared)) {}

  void setRaiseAdEventsOnMainThread(bool) override {}  // everything here is on the main thread
  void initialize(std::function<void()> done) override { later(0, std::move(done)); }
  void runOnMainThread(std::function<void()> action) override { later(0, std::move(action)); }

  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position) override {
    return std::make_shared<LocalBanner>(shared_, unitId, size, position);
  }

  void load(FullScreenFormat format, const std::string& unitId, const AdRequest& request, LoadDone done) override {
    shared_->record(request, formatName(format) + eng::log::quoted(unitId));
    later(shared_->settings.loadSeconds, [weak = std::weak_ptr(shared_), format, unitId, done = std::move(done)] {
      auto shared = weak.lock();
      if (!shared || !done) return;
      if (const auto why = shared->blocked()) return done(nullptr, *why);
      if (!fills(*shared, format)) return done(nullptr, shared->settings.loadError);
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
      case FullScreenFormat::AppOpen: break;
    }
    // Like real networks: no app-open ad on an install's very first launch.
    return fill.appOpen && !shared.firstLaunch;
  }

  std::shared_ptr<LocalAdNetwork::Shared> shared_;
};

// ---- second network ----

constexpr const char* kNoFill = "NO_FILL";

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
      if (!shared) return;
      if (const auto why = shared->blocked()) {
        if (to) to->OnInitializationFailed("INTERNAL_ERROR", *why);
        return;
      }
      shared->secondInitialized = true;
      if (to) to->OnInitializationComplete();
    });
  }

  void load(const std::string& placement, std::weak_ptr<SecondAdListener> listener) override {
    shared_->record(AdRequest{}, "second network placement " + placement);
    later(shared_->settings.loadSeconds, [weak = std::weak_ptr(shared_), placement, listener] {
      auto shared = weak.lock();
      auto to = listener.lock();
      if (!shared || !to) return;
      const bool rewarded = shared->rewardedPlacements.contains(placement);
      const auto& second = shared->settings.second;
      const auto why = shared->blocked();
      if (!shared->secondInitialized || why || !(rewarded ? second.rewarded : second.interstitial)) {
        to->OnSecondAdFailedToLoad(placement, kNoFill, why.value_or(shared->settings.loadError));
        return;
      }
      if (!rewarded && shared->refuse(false, "second network placement " + placement)) {
        to->OnSecondAdFailedToLoad(placement, kNoFill, LocalAdNetwork::kCappedError);
        return;
      }
      shared->secondLoaded.insert(placement);
      to->OnSecondAdLoaded(placement);
    });
  }

  void show(const std::string& placement, std::weak_ptr<SecondAdListener> listener) override {
    auto to = listener.lock();
    if (!to) return;
    if (!shared_->secondLoaded.erase(placement)) return to->OnSecondAdShowFailure(placement, "NOT_READY", "not loaded");
    const auto& settings = shared_->settings;
    if (!settings.showError.empty()) return to->OnSecondAdShowFailure(placement, "VIDEO_PLAYER_ERROR", settings.showError);
    if (local_ads::cardShown()) return to->OnSecondAdShowFailure(placement, "ALREADY_SHOWING", "an ad is on screen");
    const bool rewarded = shared_->rewardedPlacements.contains(placement);
    if (!rewarded && shared_->refuse(false, "second network placement " + placement))
      return to->OnSecondAdShowFailure(placement, kNoFill, LocalAdNetwork::kCappedError);
    if (!rewarded) shared_->countShown(false);
    local_ads::AdCard::show({.rewarded = rewarded,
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
    to->OnSecondAdShowStart(placement);
  }

 private:
  std::shared_ptr<LocalAdNetwork::Shared> shared_;
};

// ---- consent ----

constexpr eng::Vec2 kFormSize{960, 1100};

class LocalConsent final : public ConsentGatherer {
 public:
  explicit LocalConsent(std::shared_ptr<LocalAdNetwork::Shared> shared) : shared_(std::move(shared)) {}

  ConsentStatus status() const override {
    if (shared_->settings.consent == AdSettings::Consent::NotRequired) return ConsentStatus::NotRequired;
    return shared_->state.consent == LocalAdState::Answer::Agreed ? ConsentStatus::Obtained : ConsentStatus::Required;
  }

  void gather(std::function<void(std::optional<std::string>)> done) override {
    const auto& settings = shared_->settings;
    if (!settings.consentError.empty()) {
      later(0, [done, error = settings.consentError] { done(error); });
      return;
    }
    if (settings.consent == AdSettings::Consent::NotRequired || shared_->state.consent != LocalAdState::Answer::None) {
      later(0, [done] { done(std::nullopt); });
      return;
    }
    if (shared_->offline) {  // the form comes from the network
      later(0, [done] { done(std::string(LocalAdNetwork::kOfflineError)); });
      return;
    }
    showForm(std::move(done));
  }

 private:
  void showForm(std::function<void(std::optional<std::string>)> done) {
    auto& root = overlay::canvas("ConsentForm", overlay::kFormsOrder, true);
    const eng::Subtree form = eng::instantiate(root, eng::GroupDef{.name = "Form", .place = eng::kFullScreen, .children = {
        overlay::blocker(),
        eng::ImageDef{.name = "Panel", .art = "panel", .place = {eng::kCentre, {}, kFormSize}, .preserveAspect = false,
                      .children = {
            eng::LabelDef{.name = "Title", .text = "Ads in this game", .fontSize = 80,
                          .place = {eng::kTop, {0, -70}, {820, 120}}, .color = overlay::kInk},
            eng::LabelDef{.name = "Text",
                          .text = "This free game shows ads made for children. May our ad partners use this device's "
                                  "data to count and limit them? You can answer later in a new install.",
                          .fontSize = 46, .place = {eng::kCentre, {0, 90}, {800, 520}}, .color = overlay::kInk},
            eng::ButtonDef{.name = "ConsentAgree", .face = "button_green", .icon = "icon_tick", .caption = "Agree",
                           .place = {eng::kBottom, {-210, 110}, {380, 150}}},
            eng::ButtonDef{.name = "ConsentDecline", .face = "button_orange", .caption = "No, thanks",
                           .place = {eng::kBottom, {210, 110}, {380, 150}}}}}}});
    auto answer = [weak = std::weak_ptr(shared_), open = eng::Ref<eng::GameObject>(&root), done](bool agreed) {
      if (auto* shown = open.get()) eng::Destroy(shown);
      if (auto shared = weak.lock()) {
        shared->state.consent = agreed ? LocalAdState::Answer::Agreed : LocalAdState::Answer::Declined;
        shared->save();
      }
      eng::log::info(std::string("local ads: consent ") + (agreed ? "agreed" : "declined"));
      if (done) done(std::nullopt);
    };
    form.root().AddComponent<eng::TouchShield>();
    form.get<eng::Button>("ConsentAgree").onClick.AddListener([answer] { answer(true); });
    form.get<eng::Button>("ConsentDecline").onClick.AddListener([answer] { answer(false); });
  }

  std::shared_ptr<LocalAdNetwork::Shared> shared_;
};


}  // namespace

// ---- the bundle ----

LocalAdNetwork::LocalAdNetwork(AdSettings settings, fs::path dataDir, bool offline)
    : shared_(std::make_shared<Shared>()) {
  shared_->settings = std::move(settings);
  shared_->stateFile = dataDir / kStateFile;
  shared_->offline = offline;
  const TextFile file = readTextFile(shared_->stateFile, kSettingsFileLimit, Links::Refuse);
  if (file.status == TextFile::Status::Unreadable)
    eng::log::error(shared_->stateFile.string() + ": " + file.reason + "; starting afresh");
  if (file.status == TextFile::Status::Read) {
    auto read = parseLocalAdState(file.text);
    if (read.error) eng::log::error(shared_->stateFile.string() + ": " + *read.error + "; starting afresh");
    shared_->state = read.state;
  }
  shared_->firstLaunch = !shared_->state.launchedBefore;
  if (shared_->firstLaunch) {
    shared_->state.launchedBefore = true;
    shared_->save();
  }
  shared_->realAtLaunch = Shared::realNow();
  shared_->playBeforeLaunch = shared_->state.playSeconds;
  // Never seen before (or by an older game): as long away as can be.
  const auto& seen = shared_->state.lastSeen;
  shared_->awaySeconds = seen ? std::max(0.0, std::chrono::duration<double>(Device::current().now() - *seen).count())
                              : std::numeric_limits<double>::infinity();
  primary_ = std::make_unique<LocalPrimary>(shared_);
  second_ = std::make_unique<LocalSecond>(shared_);
  consent_ = std::make_unique<LocalConsent>(shared_);
}

LocalAdNetwork::~LocalAdNetwork() { shared_->keep(); }

void LocalAdNetwork::applicationPaused(bool paused) {
  auto& shared = *shared_;
  if (paused) {
    if (!shared.backgroundSince) shared.backgroundSince = Shared::realNow();
    shared.keep();
    return;
  }
  if (!shared.backgroundSince) return;
  const double away = Shared::realNow() - *shared.backgroundSince;
  shared.backgroundSeconds += away;
  shared.awaySeconds = away;
  shared.backgroundSince.reset();
}

double LocalAdNetwork::playSeconds() const { return shared_->playNow(); }
int LocalAdNetwork::fullScreenAdsShown() const { return shared_->shownThisLaunch; }

PrimaryAdNetwork& LocalAdNetwork::primary() { return *primary_; }
SecondAdNetwork& LocalAdNetwork::second() { return *second_; }
ConsentGatherer& LocalAdNetwork::consent() { return *consent_; }
AdPlatform::Services LocalAdNetwork::services() { return {&primary(), &second(), &consent(), &shared_->settings.ids}; }
const LocalAdNetwork::Counts& LocalAdNetwork::counts() const { return shared_->counts; }
bool LocalAdNetwork::firstLaunch() const { return shared_->firstLaunch; }
