/*
 * Holds the ad switches as texts and answers format queries by comparing them on the spot, so
 * callers may ask before or after a fetch. Update brings the client up, the polling sequence waits
 * until it is ready and requests the values, and OnRemoteValues overwrites the texts and ends the
 * polling.
 */
#include "ads/remote_ad_switches.h"

#include "engine/log.h"
#include "platform/analytics_client.h"
#include "platform/device.h"

namespace {

// The match is exact and case-sensitive: "True", "1" and an empty text all read as off.
bool isOn(const std::string& value) { return value == "true"; }

constexpr float kFirstWaitSeconds = 2;
constexpr float kRetryWaitSeconds = 15;

}  // namespace

void RemoteAdSwitches::Awake() {
  gameObject().DontDestroyOnLoad();
  if (!instance) instance = eng::Ref<RemoteAdSwitches>(this);
  else eng::Destroy(&gameObject());
}

void RemoteAdSwitches::Start() {
  for (auto* field : {&BannerHandler, &BannerHandlerB2, &CustomBannerHandler, &InterstitialHandler, &OpenAppHandler})
    *field = "true";
  StartCoroutine(FetchSequence());
}

void RemoteAdSwitches::Update() {
  auto& client = AnalyticsClient::current();
  // Until the client reports itself initialised, each frame with a network tries again; offline
  // frames stop here.
  if (client.isInitialized() || Device::current().internetReachability() == NetworkReachability::NotReachable) return;
  client.initialize();
  eng::log::info(std::string("SDK Status ") + (client.isInitialized() ? "True" : "False"));
}

// Waits are in game time, so a paused popup holds the loop.
eng::Sequence RemoteAdSwitches::FetchSequence() {
  // Attempts fall at 2, 19 and 36 s; a client that is not ready or a device that is offline uses
  // up its turn.
  for (;;) {
    co_await eng::WaitGame(kFirstWaitSeconds);
    if (!connectionBuild) {
      auto& client = AnalyticsClient::current();
      const bool online = Device::current().internetReachability() != NetworkReachability::NotReachable;
      if (client.isInitialized() && online) {
        client.fetchRemoteConfig([self = eng::Ref<RemoteAdSwitches>(this)](bool ok) {
          // A failed fetch leaves the flag and texts untouched, so the next round asks again.
          if (auto* live = self.get(); live && ok) live->OnRemoteValues();
        });
      }
      // Covers an answer delivered inside fetchRemoteConfig itself, which has already set the
      // flag.
      if (connectionBuild) co_return;
    }
    co_await eng::WaitGame(kRetryWaitSeconds);
  }
}

void RemoteAdSwitches::OnRemoteValues() {
  connectionBuild = true;
  auto& client = AnalyticsClient::current();
  // A key without a remote value reads as "true", so a missing setting leaves its format on.
  const auto read = [&client](const char* key) { return client.remoteValue(key).value_or("true"); };
  BannerHandler = read("bannerDisplay");
  BannerHandlerB2 = read("bannerDisplayB2");
  CustomBannerHandler = read("customBannerDisplay");
  InterstitialHandler = read("interstitialDisplay");
  OpenAppHandler = read("openAppDisplay");
  // Ends the polling loop when the answer arrives during one of its waits.
  StopAllCoroutines();
}

bool RemoteAdSwitches::ReturnBannerState() const { return isOn(BannerHandler); }
bool RemoteAdSwitches::ReturnBannerB2State() const { return isOn(BannerHandlerB2); }
bool RemoteAdSwitches::ReturnCustomBannerState() const { return isOn(CustomBannerHandler); }
bool RemoteAdSwitches::ReturnInterstitialState() const { return isOn(InterstitialHandler); }
bool RemoteAdSwitches::ReturnAppOpenState() const { return isOn(OpenAppHandler); }
