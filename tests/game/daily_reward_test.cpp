// The ten-day calendar and its reward timer in the main menu as the game builds it, on a test
// wall clock that moves with the frames (and jumps when a test sends the player away).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "daily/daily_reward_controller.h"
#include "daily/reward_state.h"
#include "daily/time_system.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "game/order_test_support.h"
#include "game/quiet_analytics.h"
#include "platform/analytics_client.h"
#include "platform/date_time_text.h"
#include "platform/device.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_sounds.h"
#include "toolkit/background_music.h"
#include "toolkit/game_manager.h"
#include "toolkit/sound_manager.h"
#include "ui/ui_controller.h"

namespace {

using namespace std::chrono_literals;
using order_test_support::kFrame;

// Records the custom events as "Name Param=Value ...".
class EventLog final : public QuietAnalytics {
 public:
  std::vector<std::string> lines;
  void customEvent(std::string name, Params params) override {
    for (auto& [key, value] : params) name += " " + key + "=" + value;
    lines.push_back(name);
  }
};

LocalDateTime at(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  return LocalDateTime::from({y, mo, d, h, mi, s, 0}).value();
}

const LocalDateTime kMorning = at(2027, 1, 5, 9);

struct DailyRewardTest : order_test_support::MainMenuTest {
  DailyRewardTest() {
    previousEvents = AnalyticsClient::install(&events);
    device.forcedCulture = &culture;
    device.clock = [this] { return kMorning + away + std::chrono::milliseconds(std::llround(engine.time().realtimeSinceStartup * 1000)); };
    previousDevice = Device::install(&device);
  }
  ~DailyRewardTest() override {
    Device::install(previousDevice);
    AnalyticsClient::install(previousEvents);
  }

  // The pointer tutorial is over and the introduction seen: the calendar may open by itself.
  void tutorialDone() {
    PlayerPrefs::SetInt("firstentry", 0);
    PlayerPrefs::SetInt("tutorialsetup", 0);
  }
  // A store where days 1 .. `last` are claimed and a period started at `claimed` is running.
  void claimedUpTo(int last, LocalDateTime claimed) {
    tutorialDone();
    for (int day = 1; day <= last; ++day) {
      PlayerPrefs::SetInt("Day" + std::to_string(day) + "_unlock", 1);
      PlayerPrefs::SetInt("Day" + std::to_string(day) + "_collected", 1);
    }
    PlayerPrefs::SetInt("Days", last);
    PlayerPrefs::SetString("Firsttime", "no");
    PlayerPrefs::SetString("RewardGiven", "no");
    PlayerPrefs::SetInt("Inprogress", 1);
    PlayerPrefs::SetString("starttime", formatDateTime(claimed, culture));
    PlayerPrefs::SetString("endtime", formatDateTime(claimed + 24h, culture));
  }

  Time_System& timer() { return *engine.FindObjectOfType<Time_System>(); }
  Daily_Reward_Controller& calendar() { return *engine.FindObjectOfType<Daily_Reward_Controller>(); }
  bool popupShown() { return timer().popup->gameObject().activeInHierarchy(); }
  std::string countdown() { return timer().text_Time->text; }
  std::string status() { return timer().text_String->text; }
  // The look each day card shows: '.' not yet, 'A' claimable, 'C' collected.
  std::string looks() {
    std::string out;
    for (auto& state : calendar().RewardListButtons) {
      auto& card = state->gameObject();
      out += card.findChild("Active")->activeSelf() ? 'A' : card.findChild("Collected")->activeSelf() ? 'C' : '.';
    }
    return out;
  }
  bool dayButtonOn(int day) {
    return calendar().RewardListButtons[day - 1]->gameObject().GetComponent<eng::Button>()->enabled();
  }
  int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  Culture culture = cultureForLocale("en_US");
  LocalDateTime::Span away{0};
  EventLog events;
  AnalyticsClient* previousEvents = nullptr;
  DesktopDevice device;
  Device* previousDevice = nullptr;
};

TEST_F(DailyRewardTest, AFreshInstallCreatesTheDayKeysAndOffersNothingBeforeTheTutorialEnds) {
  openMainMenu();
  for (int day = 1; day <= 10; ++day) {
    for (const char* suffix : {"_unlock", "_collected"}) {
      const std::string key = "Day" + std::to_string(day) + suffix;
      EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
      EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
    }
  }
  EXPECT_EQ(PlayerPrefs::GetString("RewardGiven"), "no");
  EXPECT_EQ(PlayerPrefs::GetString("Firsttime"), "yes");
  EXPECT_EQ(PlayerPrefs::GetInt("Inprogress"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("Days"));
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(shown("Effect_btn"));
  EXPECT_EQ(looks(), "..........");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DailyRewardTest, TheFirstStartAfterTheTutorialOpensTheCalendarWithDayOneToClaim) {
  tutorialDone();
  openMainMenu();
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(PlayerPrefs::GetInt("Days"), 1);
  EXPECT_EQ(looks(), "A.........");
  EXPECT_TRUE(dayButtonOn(1));
  EXPECT_FALSE(dayButtonOn(2));
  EXPECT_EQ(countdown(), "Claim");
  EXPECT_EQ(status(), "A present is waiting");
  run(3);
  EXPECT_TRUE(popupShown()) << "the calendar stays open until the child closes it";

  // A tap on a day that has not come does nothing.
  tap("Day2");
  EXPECT_EQ(PlayerPrefs::GetInt("Day2_collected"), 0);
  EXPECT_TRUE(events.lines.empty());
}

// Found by the monkey player: the back key opened the exit popup over the open calendar, whose
// art covered the exit's close, and neither popup could be closed any more.
TEST_F(DailyRewardTest, TheBackKeyOpensNoExitPopupOverTheCalendarButDoesOnceItIsClosed) {
  tutorialDone();
  openMainMenu();
  ASSERT_TRUE(popupShown());
  const auto pressBack = [this] {
    engine.input().keyDown(eng::Key::Escape);
    engine.step(kFrame);
    engine.input().keyUp(eng::Key::Escape);
    run(1);
  };
  pressBack();
  EXPECT_EQ(engine.Find("Exit_PopUp"), nullptr);
  tap("close", 1);
  ASSERT_FALSE(popupShown());
  pressBack();
  EXPECT_NE(engine.Find("Exit_PopUp"), nullptr);
}

TEST_F(DailyRewardTest, ClaimingDayOnePaysFourHundredKeepsThePopupOpenAndStartsADayLongWait) {
  tutorialDone();
  PlayerPrefs::SetInt("TotalCash", 100);
  openMainMenu();
  log.clear();
  tap("Day1");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 500);
  EXPECT_EQ(events.lines, (std::vector<std::string>{"DailyReward Day=1 Status=Collected"}));
  EXPECT_EQ(PlayerPrefs::GetInt("Day1_collected"), 1);
  EXPECT_EQ(looks(), "C.........");
  EXPECT_FALSE(dayButtonOn(1));
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(PlayerPrefs::GetString("Firsttime"), "no");
  EXPECT_EQ(PlayerPrefs::GetString("RewardGiven"), "no");
  EXPECT_EQ(PlayerPrefs::GetInt("Inprogress"), 1);
  const auto start = parseDateTime(PlayerPrefs::GetString("starttime"), culture);
  const auto end = parseDateTime(PlayerPrefs::GetString("endtime"), culture);
  ASSERT_TRUE(start && end) << PlayerPrefs::GetString("starttime") << " / " << PlayerPrefs::GetString("endtime");
  EXPECT_EQ(*end - *start, 24h);
  EXPECT_EQ(PlayerPrefs::GetString("starttime").substr(0, 9), "1/5/2027 ");
  EXPECT_EQ(count("haptic: light"), 2) << "the claim's and the cash flight's";
  // The wait counts down in hours:minutes:seconds without leading zeros.
  EXPECT_EQ(status(), "Next present soon");
  EXPECT_EQ(countdown(), "23:59:59");
  run(61);
  EXPECT_EQ(countdown(), "23:58:58");
  EXPECT_GT(count("inupd"), 60);

  // Closing ends the countdown; reopening starts a new one from the clock.
  tap("close");
  EXPECT_FALSE(popupShown());
  const int updates = count("inupd");
  run(1);
  EXPECT_EQ(count("inupd"), updates);
  EXPECT_EQ(count("11111"), 1);
  away = 10h;
  tap("open");
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(countdown(), "13:58:56");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DailyRewardTest, TheCountdownReadsAsATableOfTimesLeft) {
  struct Case {
    LocalDateTime::Span left;  // from the end of the menu's first half second
    const char* text;
    const char* logLine;  // the line of its branch, or empty
  };
  const Case cases[] = {{1h + 5min + 9s + 600ms, "1:5:9", ""},
                        {5min + 9s + 600ms, "0:5:9", "in minutes"},
                        {9s + 600ms, "0:0:9", "in seconds"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    freshStore();
    log.clear();
    // Each case starts on a whole second of the clock, as the stored texts hold whole seconds.
    away = -std::chrono::milliseconds(std::llround(engine.time().realtimeSinceStartup * 1000) % 1000);
    claimedUpTo(1, device.now());
    PlayerPrefs::SetString("endtime", formatIsoDateTime(device.now() + 500ms + c.left));
    openMainMenu();  // opens and shuts the popup for an instant
    EXPECT_FALSE(popupShown());
    engine.input().pointerUp({0, 0});
    tap("open", kFrame);
    EXPECT_EQ(countdown(), c.text);
    if (*c.logLine) {
      EXPECT_GT(count(c.logLine), 0);
    }
  }
}

TEST_F(DailyRewardTest, ACountdownThatRunsOutReadsClaimInCapitalsUntilThePeriodEnds) {
  claimedUpTo(1, kMorning);
  openMainMenu();
  tap("open");
  // The device clock is put forward while the game runs: the countdown ends, the period (which
  // counts game time) does not yet.
  away = 30h;
  tap("close");
  tap("open");
  EXPECT_EQ(countdown(), "ClAIM");
  EXPECT_FALSE(timer().in_progresss);
  EXPECT_EQ(PlayerPrefs::GetInt("Inprogress"), 1);
}

TEST_F(DailyRewardTest, AShortPeriodEndsWhileTheMenuIsOpenAndUnlocksTheNextDay) {
  tutorialDone();
  engine.LoadSceneNow(2);
  timer().hours = 0;
  timer().seconds = 3;
  run(0.5f);
  tap("Day1");
  run(3.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("Inprogress"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Days"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("RewardGiven"), "yes");
  EXPECT_EQ(PlayerPrefs::GetString("Firsttime"), "yes");
  EXPECT_EQ(countdown(), "Claim");
  EXPECT_EQ(status(), "A present is waiting");
  EXPECT_EQ(looks(), "CA........");
  EXPECT_TRUE(shown("Effect_btn"));
  EXPECT_EQ(count("finised= "), 1);
}

TEST_F(DailyRewardTest, ThreeDaysAwayGiveExactlyOneNewDayAtTheNextStart) {
  claimedUpTo(1, kMorning - 72h);
  openMainMenu();
  EXPECT_EQ(PlayerPrefs::GetInt("Days"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Inprogress"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("RewardGiven"), "yes");
  EXPECT_EQ(looks(), "CA........");
  EXPECT_TRUE(shown("Effect_btn"));
  EXPECT_FALSE(popupShown()) << "only refreshed, since the start came with Firsttime \"no\"";
  run(5);
  EXPECT_EQ(PlayerPrefs::GetInt("Days"), 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Day 2 gives food 4: the popup closes at once and the food is announced the first time only;
// "foodlist" gains 4 even when it holds it already.
TEST_F(DailyRewardTest, DayTwoClosesThePopupAndAnnouncesFoodFourOnlyTheFirstTime) {
  for (int announced : {0, 1}) {
    SCOPED_TRACE(announced);
    freshStore();
    claimedUpTo(1, kMorning - 25h);
    PlayerPrefs::SetIntList("foodlist", {0, 1, 2, 4});
    PlayerPrefs::SetInt("foodintro4", announced ? 0 : 1);
    openMainMenu();
    tap("open");
    tap("Day2");
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(PlayerPrefs::GetIntList("foodlist"), (std::vector<int>{0, 1, 2, 4, 4}));
    EXPECT_EQ(shown("ItemUnlock_PopUp"), !announced);
    EXPECT_EQ(shown("Food_4"), !announced);
    EXPECT_EQ(PlayerPrefs::GetInt("foodintro4"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Inprogress"), 1);
  }
}

TEST_F(DailyRewardTest, DayNineEndsTheCalendarWithNoPeriodAndNoGlow) {
  claimedUpTo(8, kMorning - 25h);
  openMainMenu();
  EXPECT_TRUE(shown("Effect_btn"));
  tap("open");
  tap("Day9");
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(shown("Cloth_3")) << "the fourth clothes item is announced";
  EXPECT_EQ(PlayerPrefs::GetInt("Inprogress"), 0);
  EXPECT_FALSE(shown("Effect_btn"));
  EXPECT_EQ(looks(), "CCCCCCCCC.");

  // Nothing comes any more, however long the player stays away.
  away = 24h * 30;
  engine.LoadScene("2_Main Menu");
  run(1);
  EXPECT_FALSE(shown("Effect_btn"));
  EXPECT_EQ(PlayerPrefs::GetInt("Days"), 9);
  EXPECT_EQ(looks(), "CCCCCCCCC.");
  EXPECT_EQ(events.lines.back(), "DailyReward Day=9 Status=Collected");

  // The popup says the calendar is complete, with a picture, and offers nothing to claim.
  tap("open");
  EXPECT_EQ(countdown(), "All done!");
  EXPECT_EQ(status(), "You found every present!");
  EXPECT_TRUE(timer().Complete_look->activeInHierarchy());
  EXPECT_FALSE(timer().Timer_look->activeSelf());
  EXPECT_FALSE(timer().Claim_btn->enabled());
  EXPECT_FALSE(shown("Effect_btn"));
}

// The big "Claim" under the cards is a button: it claims the day that waits, as its card does,
// and once the countdown runs it is a plain label again that takes no tap.
TEST_F(DailyRewardTest, TheClaimLabelClaimsTheDayThatWaits) {
  tutorialDone();
  PlayerPrefs::SetInt("TotalCash", 100);
  openMainMenu();
  ASSERT_EQ(countdown(), "Claim");
  EXPECT_TRUE(timer().Claim_btn->enabled());
  tap("text_Time");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 500);
  EXPECT_EQ(looks(), "C.........");
  EXPECT_EQ(status(), "Next present soon");
  EXPECT_FALSE(timer().Claim_btn->enabled());
  tap("text_Time");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 500);
  EXPECT_EQ(events.lines.size(), 1u);

  // A day later the next present is claimed the same way.
  away = 25h;
  engine.LoadScene("2_Main Menu");
  run(1);
  tap("open");
  tap("text_Time");
  EXPECT_EQ(PlayerPrefs::GetInt("Day2_collected"), 1);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A damaged "Inprogress" reads as its words say: anything but 1 is no period running. Since the
// day reached is already claimed, nothing else would ever bring the next day: it comes now,
// with one line naming the value (the store's own line for a value of another kind).
TEST_F(DailyRewardTest, ADamagedInprogressReadsAsNoPeriodAndTheNextDayComes) {
  struct Case {
    const char* name;
    void (*damage)();
    const char* named;  // in the one error line
  };
  const Case cases[] = {{"int 2", [] { PlayerPrefs::SetInt("Inprogress", 2); }, "2"},
                        {"text x", [] { PlayerPrefs::SetString("Inprogress", "x"); }, "\"x\""},
                        {"float 1.0", [] { PlayerPrefs::SetFloat("Inprogress", 1.0f); }, "float"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshStore();
    errors.clear();
    claimedUpTo(1, kMorning - 72h);
    c.damage();
    openMainMenu();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Inprogress"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
    EXPECT_EQ(PlayerPrefs::GetInt("Days"), 2);
    EXPECT_EQ(looks(), "CA........");
    EXPECT_TRUE(shown("Effect_btn"));
    EXPECT_EQ(PlayerPrefs::GetInt("Inprogress"), 0) << "stored again as what it was read as";
    run(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Days"), 2) << "one day, not one a frame";
  }
}

TEST_F(DailyRewardTest, ARestartMidPeriodShowsTheClaimedDaysAndKeepsTheNextOneWaiting) {
  claimedUpTo(3, kMorning - 2h);
  openMainMenu();
  EXPECT_EQ(looks(), "CCC.......");
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(shown("Effect_btn"));
  EXPECT_TRUE(timer().in_progresss);
  tap("open", kFrame);
  EXPECT_EQ(countdown(), "21:59:59");
  EXPECT_EQ(PlayerPrefs::GetInt("Days"), 3);
}

// A start with "Firsttime" "yes" after a later period ended keeps the day the calendar reached.
TEST_F(DailyRewardTest, TheCalendarOpeningItselfLaterKeepsTheDayItReached) {
  claimedUpTo(2, kMorning - 25h);
  PlayerPrefs::SetInt("Inprogress", 0);
  PlayerPrefs::SetInt("Days", 3);
  PlayerPrefs::SetInt("Day3_unlock", 1);
  PlayerPrefs::SetString("Firsttime", "yes");
  PlayerPrefs::SetString("RewardGiven", "yes");
  openMainMenu();
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(PlayerPrefs::GetInt("Days"), 3);
  EXPECT_EQ(looks(), "CCA.......");
}

// Stored period texts that cannot be read back (the device's region changed, or damage): the
// present waits no longer, one line names the key and the text.
TEST_F(DailyRewardTest, AnUnreadableStoredPeriodEndsAtThisStartWithOneLine) {
  struct Case {
    const char* key;
    std::string text;
  };
  const Case cases[] = {{"endtime", "garbage"},
                        {"endtime", formatDateTime(kMorning + 20h, cultureForLocale("de_DE"))},
                        {"starttime", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    freshStore();
    errors.clear();
    claimedUpTo(1, kMorning - 1h);
    PlayerPrefs::SetString(c.key, c.text);
    openMainMenu();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("\"") + c.key + "\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"" + c.text + "\""), std::string::npos) << errors[0];
    EXPECT_EQ(PlayerPrefs::GetInt("Days"), 2);
    EXPECT_EQ(looks(), "CA........");
    // The next claim stores its period in the device's culture.
    tap("open");
    tap("Day2");
    EXPECT_TRUE(parseDateTime(PlayerPrefs::GetString("endtime"), culture));
  }
}

TEST_F(DailyRewardTest, AnIsoStoredPeriodIsReadAndRunsOn) {
  claimedUpTo(1, kMorning - 1h);
  PlayerPrefs::SetString("endtime", "2027-01-06T08:00:00");
  openMainMenu();
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(timer().in_progresss);
  EXPECT_EQ(PlayerPrefs::GetInt("Days"), 1);
}

// The device clock was set back after a claim: the wait is one period from now at most.
TEST_F(DailyRewardTest, AnEndMoreThanAPeriodAwayWaitsOnePeriodFromNow) {
  claimedUpTo(1, kMorning + 24h * 400);
  openMainMenu();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("more than one period"), std::string::npos) << errors[0];
  const auto end = parseDateTime(PlayerPrefs::GetString("endtime"), culture);
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, at(2027, 1, 6, 9));
  tap("open", kFrame);
  EXPECT_EQ(countdown(), "23:59:59");
  // The mended end is the one stored, so the next start does not push it on again.
  errors.clear();
  away = 25h;
  engine.LoadScene("2_Main Menu");
  run(1);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(PlayerPrefs::GetInt("Days"), 2);
}

}  // namespace
