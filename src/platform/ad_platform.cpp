/*
 * Gives the game one access point for its ad networks, consent step and release ids, with a
 * built-in service wherever none is installed. The accessors look at one shared Services record on
 * each call, so a later install takes effect from the next call on. The built-in consent and
 * primary initialisation answer at once, while their ad loads are never answered.
 */
#include "platform/ad_consent.h"
#include "platform/ad_network.h"

namespace {

// Until the app installs the platform's services: consent is not needed and nothing ever
// loads (as on a device whose ad library never answers).
class NoBanner final : public BannerView {
 public:
  void load(const AdRequest&) override {}
  void show() override {}
  void hide() override {}
  void destroy() override {}
};

class NoPrimaryNetwork final : public PrimaryAdNetwork {
 public:
  void setRaiseAdEventsOnMainThread(bool) override {}
  // Calls back before returning, so a caller must have its own state ready before it calls.
  void initialize(std::function<void()> done) override {
    if (done) done();
  }
  // The banner is a real object, so a caller gets no null pointer, but nothing here fires its
  // onAdLoaded.
  std::shared_ptr<BannerView> createBanner(const std::string&, AdSize, AdPosition) override {
    return std::make_shared<NoBanner>();
  }
  void load(FullScreenFormat, const std::string&, const AdRequest&, LoadDone) override {}
  void runOnMainThread(std::function<void()> action) override {
    if (action) action();
  }
};

class NoSecondNetwork final : public SecondAdNetwork {
 public:
  bool isInitialized() const override { return false; }
  bool isSupported() const override { return false; }
  void initialize(const std::string&, bool, std::weak_ptr<SecondAdListener>) override {}
  void load(const std::string&, std::weak_ptr<SecondAdListener>) override {}
  void show(const std::string&, std::weak_ptr<SecondAdListener>) override {}
};

class NoConsentNeeded final : public ConsentGatherer {
 public:
  ConsentStatus status() const override { return ConsentStatus::NotRequired; }
  void gather(std::function<void(std::optional<std::string>)> done) override {
    if (done) done(std::nullopt);
  }
};

AdPlatform::Services& installed() {
  // A function-local static is built at first use, so install also works while other static
  // objects are still being set up.
  static AdPlatform::Services services;
  return services;
}

}  // namespace

// The installed service is a plain pointer and is not owned here: whoever installs it must keep it
// alive while it is in use. The built-in one lives until the program ends.
PrimaryAdNetwork& AdPlatform::primary() {
  static NoPrimaryNetwork none;
  return installed().primary ? *installed().primary : none;
}

SecondAdNetwork& AdPlatform::second() {
  static NoSecondNetwork none;
  return installed().second ? *installed().second : none;
}

ConsentGatherer& AdPlatform::consent() {
  static NoConsentNeeded none;
  return installed().consent ? *installed().consent : none;
}

const AdReleaseIds& AdPlatform::ids() {
  static const AdReleaseIds defaults;
  return installed().ids ? *installed().ids : defaults;
}

AdPlatform::Services AdPlatform::install(Services services) {
  // All four members are replaced together: installing only a primary network also puts second,
  // consent and ids back to the built-in ones.
  const Services previous = installed();
  installed() = services;
  return previous;
}
