#pragma once
// What a new launch of the process starts with, for tests that play several launches in one.
#include "ads/mob_ads_network.h"
#include "toolkit/game_manager.h"
#include "toolkit/loading_request.h"
#include "toolkit/pre_action.h"
#include "toolkit/user_property_set.h"
#include "ui/ui_controller.h"

inline void freshLaunch() {
  MobAdsNetwork::instance.reset();
  MobAdsNetwork::adsInitializedThisLaunch = false;
  MobAdsNetwork::firstSceneDue = false;
  UIController::counts = 0;
  Larkspur::UserPropertySet::AticeOnce = false;
  Larkspur::PreAction::HelperUnique.clear();
  Larkspur::PreAction::HelperNonRepeating.clear();
  LoadingRequest::SceneName.clear();
  LoadingRequest::CurrentSceneName.clear();
  LoadingRequest::Stop_Ad = false;
  GameManager::Pause = false;
}
