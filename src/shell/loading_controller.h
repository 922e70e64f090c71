#pragma once
// The loading screen every later scene change passes through: fills its bar over 5 s of game
// time, asks for an interstitial near the end, then loads the target scene.
#include "engine/object.h"
#include "engine/ui.h"

class LoadingController : public eng::Component {
 public:
  eng::Ref<eng::Slider> LoadingBar;
  float BarSpeed = 0.2f;
  float ShowIntertisalAd_AT = 0.99f;
  eng::Ref<eng::GameObject> Loading_Text;
  eng::Ref<eng::GameObject> Loading_AdText;

  bool AdShown = false;
  bool ons = false;

  void Start() override;
  void Update() override;
  // The medium rectangle belongs to this screen: it goes with it, whichever way it is left.
  void OnDestroy() override;
  bool moving() const override { return !ons; }  // the bar fills until the next scene loads

  void DecideBanner();
  void CloseAllBanner();
  void LoadADText();
  void NotLoadAdText();

 private:
  float barValue() const;
  void setBarValue(float value);
};
