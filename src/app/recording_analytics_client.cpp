/*
 * Copies each custom event into a list on its way to the wrapped client; taking the events leaves
 * that list empty.
 */
#include "app/recording_analytics_client.h"

std::string RecordingAnalyticsClient::Event::param(std::string_view key) const {
  for (const auto& [paramName, value] : params)
    if (paramName == key) return value;
  return {};
}

void RecordingAnalyticsClient::customEvent(std::string name, Params params) {
  // Copied here because the next line moves both arguments away.
  events_.push_back({name, params});
  next_.customEvent(std::move(name), std::move(params));
}

std::vector<RecordingAnalyticsClient::Event> RecordingAnalyticsClient::takeEvents() {
  std::vector<Event> taken;
  taken.swap(events_);
  return taken;
}
