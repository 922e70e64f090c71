#include "ads/mob_ads_network.h"
#include "ads/remote_ad_switches.h"
#include "scenes/game_settings.h"
#include "scenes/save_notice_setup.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_kit.h"
#include "shell/start_up_screen.h"

namespace scenes {

void buildStartupScene() {
  addSceneServices();
  makeMainCamera();
  // The stall logo fills the middle of the splash; the name sits in the sky above it.
  makeBackground("bg_startup");
  auto& canvas = makeCanvas();
  makeLabel(canvas, {.name = "Title", .text = "Little Food Stall", .fontSize = 116, .place = {kTop, {0, -150}, {1040, 220}}});

  eng::GameObject::Create("StartUpSCreen")->AddComponent<StartUpSCreen>();
  // Its own object, because it marks that object to survive every scene change.
  auto& ads = eng::GameObject::Create("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
  ads.PackageName = std::string(settings::kPackageName);
  // The medium rectangle belongs to the loading screen, which asks for it; loaded at start-up
  // it waits hidden instead of covering the first scene. It fills the loading screen's calm
  // top; the banner sits at the bottom, where no scene keeps a button (the main menu, whose
  // play button is there, shows none).
  ads.customBanner.status = MobAdsNetwork::BannerStatus::Hide;
  ads.customBanner.position = AdPosition::Top;
  ads.bannerB1.position = AdPosition::Bottom;
  // Coming back to the game (the window restored, the phone's app brought back) may show one.
  ads.AppOpenRequiredOnPauseApp = true;
  eng::GameObject::Create("RemoteAdSwitches")->AddComponent<RemoteAdSwitches>();
  addSaveNotice();
}

}  // namespace scenes
