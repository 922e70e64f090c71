/*
 * Calls into these fakes land in public counters, lists and stored callbacks that a test reads and
 * fires by hand. Primary queues load callbacks by format; fill and failLoad hand the oldest one
 * its result, and the Ad that fill returns is then driven through show, earn, close and fail.
 * Second keeps a weak reference to the latest listener, while Consent holds one callback until
 * answer releases it. Work posted to the main thread runs inline, so a test needs no message loop.
 */
#pragma once
// Scripted stand-ins for the ad libraries: they record what the facade asks and answer only
// when a test tells them to.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/quiet_analytics.h"
#include "platform/ad_consent.h"
#include "platform/ad_network.h"

namespace ad_fakes {

class Banner final : public BannerView {
 public:
  bool shown = false, hidden = false, destroyed = false;
  int loads = 0;
  void load(const AdRequest&) override { ++loads; }
  void show() override {
    shown = true;
    hidden = false;
  }
  void hide() override {
    hidden = true;
    shown = false;
  }
  void destroy() override { destroyed = true; }
};

class Ad final : public FullScreenAd {
 public:
  bool ready = true;
  bool throws = false;
  int shows = 0;
  std::function<void()> reward;
  bool canShowAd() const override { return ready; }
  void show(std::function<void()> onReward) override {
    // Thrown before anything changes, so after a failed show the counter, ready and reward are as
    // they were and no opened callback has run.
    if (throws) throw std::runtime_error("the ad library broke");
    ++shows;
    // One show uses the ad up: canShowAd answers false from here until a test sets ready again.
    ready = false;
    // Stored before the opened callback runs, so earn already works from inside that handler.
    reward = std::move(onReward);
    if (onAdFullScreenContentOpened) onAdFullScreenContentOpened();
  }
  void destroy() override { ready = false; }
  std::string responseInfo() const override { return "fake response"; }
  // Separate from close, so a test can play the reward before or after the ad closes. Each call
  // fires the reward again, and before show it does nothing.
  void earn() const {
    if (reward) reward();
  }
  void close() const {
    if (onAdFullScreenContentClosed) onAdFullScreenContentClosed();
  }
  void fail(const std::string& error) const {
    if (onAdFullScreenContentFailed) onAdFullScreenContentFailed(error);
  }
};

class Primary final : public PrimaryAdNetwork {
 public:
  int initializeCalls = 0;
  std::function<void()> initDone;
  std::vector<std::shared_ptr<Banner>> banners;
  std::map<FullScreenFormat, std::vector<LoadDone>> pending;
  std::map<FullScreenFormat, int> loads;
  // Filled by full-screen loads only, whereas units also gets banners, so the two lists stop
  // matching by index once a banner is created.
  std::vector<AdRequest> requests;
  std::vector<std::string> units;  // of every banner and load, in order

  void setRaiseAdEventsOnMainThread(bool) override {}
  void initialize(std::function<void()> done) override {
    ++initializeCalls;
    // A second initialize replaces the callback of the first; only the latest can be answered.
    initDone = std::move(done);
  }
  std::shared_ptr<BannerView> createBanner(const std::string& unit, AdSize, AdPosition) override {
    units.push_back(unit);
    banners.push_back(std::make_shared<Banner>());
    return banners.back();
  }
  void load(FullScreenFormat format, const std::string& unit, const AdRequest& request, LoadDone done) override {
    units.push_back(unit);
    ++loads[format];
    requests.push_back(request);
    pending[format].push_back(std::move(done));
  }
  void runOnMainThread(std::function<void()> action) override { action(); }

  // Answers the oldest load of `format` with a ready ad (returned) or an error.
  std::shared_ptr<Ad> fill(FullScreenFormat format) {
    auto ad = std::make_shared<Ad>();
    take(format)(ad, std::nullopt);
    return ad;
  }
  void failLoad(FullScreenFormat format, const std::string& error) { take(format)(nullptr, error); }

 private:
  // Takes the callback off the queue before the caller runs it, so a callback that loads the same
  // format again queues behind those still waiting. With loads A and B pending, fill answers A and
  // a following failLoad answers B.
  LoadDone take(FullScreenFormat format) {
    auto& queue = pending[format];
    if (queue.empty()) throw std::logic_error("no pending load");
    auto done = std::move(queue.front());
    queue.erase(queue.begin());
    return done;
  }
};

class Second final : public SecondAdNetwork {
 public:
  bool initialized = false, supported = true;
  int initializeCalls = 0;
  std::vector<std::string> loadsAsked, showsAsked;
  // Whichever of initialize, load or show came last sets this. It does not keep the listener
  // alive, so lock it and check the result before use.
  std::weak_ptr<SecondAdListener> listener;

  bool isInitialized() const override { return initialized; }
  bool isSupported() const override { return supported; }
  void initialize(const std::string&, bool, std::weak_ptr<SecondAdListener> to) override {
    ++initializeCalls;
    listener = std::move(to);
  }
  void load(const std::string& placement, std::weak_ptr<SecondAdListener> to) override {
    loadsAsked.push_back(placement);
    listener = std::move(to);
  }
  void show(const std::string& placement, std::weak_ptr<SecondAdListener> to) override {
    showsAsked.push_back(placement);
    listener = std::move(to);
  }
};

class Consent final : public ConsentGatherer {
 public:
  ConsentStatus current = ConsentStatus::NotRequired;
  std::function<void(std::optional<std::string>)> pending;
  ConsentStatus status() const override { return current; }
  void gather(std::function<void(std::optional<std::string>)> done) override { pending = std::move(done); }
  void answer(ConsentStatus now, std::optional<std::string> error = std::nullopt) {
    // Updated before the callback, so code that reads status from inside it sees the new answer.
    current = now;
    // Emptied before the call, so a gather made inside the callback is kept for the next answer.
    // With nothing pending, only the status changes.
    if (auto done = std::exchange(pending, nullptr)) done(std::move(error));
  }
};

struct AdEvent {
  std::string adType, placement, adId, provider;
  friend bool operator==(const AdEvent&, const AdEvent&) = default;
};

class Analytics final : public QuietAnalytics {
 public:
  std::vector<AdEvent> adEvents;
  std::vector<std::string> customEvents;
  void customEvent(std::string name, Params) override { customEvents.push_back(std::move(name)); }
  void adEvent(std::string adType, std::string placement, std::string adId, std::string provider) override {
    adEvents.push_back({std::move(adType), std::move(placement), std::move(adId), std::move(provider)});
  }
  void fetchRemoteConfig(std::function<void(bool)>) override {}  // never answers
};

}  // namespace ad_fakes
