#pragma once
// The main menu past the pointer tutorial, with the calendar already seen, and the custom
// analytics events recorded by name: where the tests of the shop and the wardrobe start.
#include <string>
#include <vector>

#include "game/quiet_analytics.h"
#include "order_test_support.h"

namespace menu_purchase_test_support {

class CustomEvents final : public QuietAnalytics {
 public:
  std::vector<std::string> names;
  void customEvent(std::string name, Params) override { names.push_back(std::move(name)); }
};

struct PastTutorialMenuTest : order_test_support::MainMenuTest {
  PastTutorialMenuTest() {
    previous = AnalyticsClient::install(&events);
    PlayerPrefs::SetInt("tutorialsetup", 0);
    PlayerPrefs::SetString("Firsttime", "no");  // the calendar does not open by itself over the popups
  }
  ~PastTutorialMenuTest() override { AnalyticsClient::install(previous); }

  CustomEvents events;
  AnalyticsClient* previous = nullptr;
};

}  // namespace menu_purchase_test_support
