/*
 * Turns gameplay moments into analytics calls, with setup done lazily. Public operations reach
 * startOnce() directly or through a send helper, so they work before or after Start(). Level
 * starts and completions go out twice, as a progression event and as a custom event; unlocks,
 * totals and rewards go through a helper that also logs them.
 */
#include "analytics/analytics_events.h"

#include "engine/log.h"
#include "platform/analytics_client.h"
#include "platform/device.h"

void AnalyticsEvents::Start() { startOnce(); }

void AnalyticsEvents::startOnce() {
  if (started_) return;
  // Set before the network check, so an offline start counts too and later calls don't retry
  // initialize() from here.
  started_ = true;
  // Offline the client stays down; the remote switches bring it up once a network appears.
  if (Device::current().internetReachability() != NetworkReachability::NotReachable)
    AnalyticsClient::current().initialize();
  // Chosen once: changing gameType after the first call leaves the event name as it was.
  eventName = gameType == GameType::Game3D ? "Level" : "Scene";
}

void AnalyticsEvents::sendLevelEvent(const std::string& levelNumber, const char* status) {
  startOnce();
  AnalyticsClient::current().customEvent(eventName, {{"Number", levelNumber}, {"Status", status}});
}

void AnalyticsEvents::sendLoggedEvent(const char* name, const char* valueParam, const std::string& value,
                                      const char* status) {
  startOnce();
  AnalyticsClient::current().customEvent(name, {{valueParam, value}, {"Status", status}});
  // The parameter name is left out: DailyRward("3") logs "DailyReward 3 Collected".
  eng::log::info(std::string(name) + " " + value + " " + status);
}

void AnalyticsEvents::LevelStarted(std::string levelNumber) {
  // Needed although sendLevelEvent() also starts the wrapper: eventName is read before that, and
  // would still be empty on a first call.
  startOnce();
  AnalyticsClient::current().progressionEvent(ProgressionStatus::Started, eventName, levelNumber);
  sendLevelEvent(levelNumber, "Started");
}

void AnalyticsEvents::LevelCompleted(std::string levelNumber) {
  startOnce();
  AnalyticsClient::current().progressionEvent(ProgressionStatus::Completed, eventName, levelNumber);
  sendLevelEvent(levelNumber, "Completed");
}

// Sends no progression event, just the custom one.
void AnalyticsEvents::LevelRestarted(std::string levelNumber) { sendLevelEvent(levelNumber, "Restarted"); }

void AnalyticsEvents::PlayBtnPress() {
  startOnce();
  AnalyticsClient::current().customEvent("PlayBtnPressed", {});
}

void AnalyticsEvents::RateUs() {
  startOnce();
  AnalyticsClient::current().customEvent("RateUsBtnPressed", {});
}

// "Unlcoked" is the word the service's reports are keyed on.
void AnalyticsEvents::FoodUnlock(std::string FoodName) {
  sendLoggedEvent("FoodItem", "ItemNumber", FoodName, "Unlcoked");
}

void AnalyticsEvents::DressUpUnlock(std::string DressName) {
  sendLoggedEvent("DressUpItem", "ItemNumber", DressName, "Unlcoked");
}

void AnalyticsEvents::ProgressLevel(std::string level) {
  sendLoggedEvent("ProgressLevel", "Level", level, "Achieved");
}

void AnalyticsEvents::TotalOrders(std::string Orders) { sendLoggedEvent("TotalOrders", "Orders", Orders, "Completed"); }

void AnalyticsEvents::DailyRward(std::string day) { sendLoggedEvent("DailyReward", "Day", day, "Collected"); }
