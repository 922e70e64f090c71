#pragma once
// Remote on/off switches for the ad formats, so operators can turn one off without a release.
// Lives in the start-up scene and survives every scene change; the first instance wins.
// It brings the analytics client up once the device has a network, asks it for the remote
// values every 17 s of game time until they arrive, and until then allows every format.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sequence.h"

class RemoteAdSwitches : public eng::Component {
 public:
  static inline eng::Ref<RemoteAdSwitches> instance;

  // A switch is on exactly when its text is "true".
  std::string BannerHandler = "true";
  std::string BannerHandlerB2 = "true";
  std::string CustomBannerHandler = "true";
  std::string InterstitialHandler = "true";
  std::string OpenAppHandler = "true";
  // Set once the remote values have been received.
  bool connectionBuild = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  bool ReturnBannerState() const;
  bool ReturnBannerB2State() const;
  bool ReturnCustomBannerState() const;
  bool ReturnInterstitialState() const;
  bool ReturnAppOpenState() const;

 private:
  eng::Sequence FetchSequence();
  void OnRemoteValues();
};
