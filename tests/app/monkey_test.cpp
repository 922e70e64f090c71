#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/fresh_launch.h"
#include "app/game_app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/analytics_client.h"
#include "platform/player_prefs.h"
#include "temp_dir.h"

namespace {

// The seeds and the length of the monkey's runs in CI (tests/e2e/monkey.sh).
constexpr std::uint32_t kCiSeeds[] = {1, 2, 3};
constexpr double kCiSeconds = 300;

struct Outcome {
  std::string line;  // the monkey's last line
  double foundAt = -1;  // the run time of the broken promise
};

// The monkey on a fresh install, with `plant` called before every frame to put a fault into the game.
Outcome playMonkey(std::uint32_t seed, const std::function<void(eng::Engine&)>& plant) {
  TempDir dir("foodstall-monkey");
  freshLaunch();
  auto quiet = eng::log::setSink([](eng::log::Level, std::string_view) {});
  CommandLine options;
  options.headless = true;
  options.monkey = kCiSeconds;
  options.seed = seed;
  options.dataDir = dir.path().string();
  // As CI's runs: every ad card the game asks for comes (tests/e2e/monkey.sh).
  std::ofstream(dir.path() / "ads.json") << R"({"caps": false, "rewardedSeconds": 2})";
  testing::internal::CaptureStdout();
  Outcome outcome;
  {
    GameRun run(options, FOODSTALL_SOURCE_ASSETS);
    while (run.frame())
      if (auto* engine = run.engine()) plant(*engine);
    run.finish();
    if (auto* engine = run.engine()) outcome.foundAt = engine->time().realtimeSinceStartup;
  }
  outcome.line = testing::internal::GetCapturedStdout();
  eng::log::setSink(std::move(quiet));
  return outcome;
}

// Adds `action` once to the clicks of each button named `name` that shows.
void onEveryClickOf(eng::Engine& engine, const char* name, std::vector<eng::Ref<eng::Button>>& planted,
                    const std::function<void()>& action) {
  auto* object = engine.Find(name);
  auto* button = object ? object->GetComponent<eng::Button>() : nullptr;
  if (!button) return;
  for (auto& done : planted)
    if (done.get() == button) return;
  planted.emplace_back(button);
  button->onClick.AddListener(action);
}

// The planted fault must be found by one of CI's runs; each run stops at the first promise it
// finds broken, which may be another fault of the game.
void expectFound(const char* fault, const char* promise, const std::function<void(eng::Engine&, int&)>& plant) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "under node these long runs end the test program before they report; the monkey's CI runs are the desktop's";
#endif
  std::string lines;
  for (std::uint32_t seed : kCiSeeds) {
    int hits = 0;
    const Outcome outcome = playMonkey(seed, [&](eng::Engine& engine) { plant(engine, hits); });
    lines += outcome.line;
    if (hits > 0 && outcome.line.find(promise) != std::string::npos) {
      std::printf("the monkey found %s with seed %u after %.0f s of play: %s", fault, seed, outcome.foundAt, outcome.line.c_str());
      return;
    }
  }
  ADD_FAILURE() << "no run found " << fault << ":\n" << lines;
}

// The buy popup's confirm charges the price a second time, as a second purchase.
TEST(MonkeyPlayer, FindsAPlantedDoubleChargeWithinItsCiRuns) {
  std::vector<eng::Ref<eng::Button>> planted;
  int cashBefore = 0;
  expectFound("the double charge", "no purchase without its one confirmation", [&](eng::Engine& engine, int& hits) {
    cashBefore = PlayerPrefs::GetInt("TotalCash");
    onEveryClickOf(engine, "BuyBtn", planted, [&cashBefore, &hits] {
      const int cash = PlayerPrefs::GetInt("TotalCash");
      if (cash >= cashBefore) return;  // the confirm bought nothing
      ++hits;
      AnalyticsClient::current().customEvent("Buy_Food_Item_planted", {});
      PlayerPrefs::SetInt("TotalCash", cash - (cashBefore - cash));
    });
  });
}

// The settings popup's close takes the main menu's bars away for good.
TEST(MonkeyPlayer, FindsAPlantedDeadEndWithinItsCiRuns) {
  std::vector<eng::Ref<eng::Button>> planted;
  expectFound("the dead end", "there is always a way on", [&](eng::Engine& engine, int& hits) {
    onEveryClickOf(engine, "Close_Setting", planted, [&engine, &hits] {
      ++hits;
      for (const char* bar : {"MainMenuBar", "Takeoder_Ui", "CashBar_Ui", "ProgressBar_Ui"})
        if (auto* object = engine.Find(bar)) object->SetActive(false);
    });
  });
}

// The cooking scene's ticket loses the order's first food.
TEST(MonkeyPlayer, FindsAPlantedTicketThatLostAFoodWithinItsCiRuns) {
  expectFound("the ticket without its first food", "the order ticket shows the order", [](eng::Engine& engine, int& hits) {
    if (engine.activeSceneName() != "4_Cook") return;
    if (auto* picture = engine.Find("TicketFood1")) {
      ++hits;
      picture->SetActive(false);
    }
  });
}

}  // namespace
