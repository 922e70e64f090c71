/*
 * Exercises the controller behind the main menu's popups, cash counter, rate-us prompt and keys.
 * The fixture builds the real scenes on an engine stepped by hand, with a memory store, a desktop
 * device and a haptics recorder in place of the process-wide services. Tests click buttons or call
 * controller operations, step enough frames for animations to finish, then read the popups,
 * GameManager::Pause, timeScale and stored cash. Static state outlives a test, so the constructor
 * resets it before the first scene loads and the destructor puts the services back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ads/mob_ads_network.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/haptics.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "engine/ui.h"
#include "platform/device.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/scene_builders.h"
#include "scenes/scene_sounds.h"
#include "scenes/ui_controller_setup.h"
#include "toolkit/background_music.h"
#include "toolkit/game_manager.h"
#include "toolkit/loading_request.h"
#include "toolkit/sound_manager.h"
#include "ui/parental_gate.h"
#include "ui/ui_controller.h"
#include "game_sound_clips.h"
#include "logged_lines.h"

namespace {

constexpr float kFrame = 1 / 60.f;
using Operation = void (UIController::*)();
using PopupField = eng::Ref<eng::PopupAnimator> UIController::*;


// Members are built before the constructor body runs, so store and device exist by the time their
// addresses are handed out. The engine is declared last and is therefore destroyed first, while
// both are still alive.
struct UIControllerTest : ::testing::Test, GameSoundClips, LoggedLines {
  UIControllerTest() : GameSoundClips(0.5f, 30) {
    PlayerPrefs::Use(&store);
    previousDevice = Device::install(&device);
    device.urlOpener = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    // The earlier service is kept, like the earlier device, so the destructor can restore it for
    // other tests in the same process.
    previousHaptics = eng::Haptics::install([this](eng::HapticPreset preset) { haptics.push_back(preset); });
    // The rate-us prompt depends on this static count of controller starts; without the reset its
    // turn would shift with the tests that ran before.
    UIController::counts = 0;
    GameManager::Pause = false;
    LoadingRequest::Stop_Ad = false;
    // These singletons may still refer to objects from an earlier test's engine, so they are
    // emptied before this test's scene is built.
    Larkspur::SoundManager::instance.reset();
    Larkspur::BackGroundMusic::instance.reset();
    MobAdsNetwork::instance.reset();
    ParentalGate::enabled = false;  // the gate has its own tests

    // Registered first, which gives the main menu index 0 for LoadSceneNow below.
    engine.registerScene("2_Main Menu", [] {
      scenes::buildMainMenuScene();
    });
    engine.registerScene("3_Wash Scene", [] {
      scenes::buildWashScene();
    });
    engine.registerScene("NoController", [] { eng::GameObject::Create("GameManager")->AddComponent<GameManager>(); });
    engine.LoadSceneNow(0);
    engine.step(kFrame);
  }
  ~UIControllerTest() override {
    ParentalGate::enabled = true;
    eng::Haptics::install(previousHaptics);
    Device::install(previousDevice);
    PlayerPrefs::Use(nullptr);
  }

  // Fetched through the static on each call, because loading a scene brings a new controller and a
  // kept reference would go stale.
  UIController& ui() { return *UIController::instace; }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.6 seconds is 36 frames, where plain truncation
    // could lose one to float error.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) engine.step(kFrame);
  }
  void load(const char* scene) {
    engine.LoadScene(scene);
    engine.step(kFrame);
    engine.step(kFrame);
  }
  // The release gets its own frame, so a later call counts as a new key press.
  void pressBack() {
    engine.input().keyDown(eng::Key::Escape);
    engine.step(kFrame);
    engine.input().keyUp(eng::Key::Escape);
    engine.step(kFrame);
  }
  bool shown(PopupField field) { return (ui().*field)->gameObject().activeSelf(); }
  // std::stoi throws when the text does not begin with a number, so a counter showing "$100" would
  // end the test with an exception.
  int counter() { return std::stoi(ui().txCash->text); }

  MemoryPreferenceStore store;
  DesktopDevice device;
  Device* previousDevice = nullptr;
  eng::Haptics::Service previousHaptics;
  std::vector<std::string> opened;
  std::vector<eng::HapticPreset> haptics;
  eng::Engine engine;
};

// How many bars a popup takes off screen: None leaves them all, Three spares the cash bar, and
// Four removes that as well.
enum class Bars { None, Three, Four };

TEST_F(UIControllerTest, EachPopupStopsTheGameTakesItsBarsAwayAndItsCloseButtonUndoesIt) {
  struct Row {
    const char* name;
    PopupField popup;
    Operation open;
    const char* openButton;  // the main-menu button bound to the open operation, if any
    const char* closeButton;
    Bars bars;
    bool stopsTime;
    int openSound;  // -1: the click player
  };
  const Row rows[] = {
      {"settings", &UIController::Setting_PopUp, &UIController::Open_Setting, "Open_Setting", "Close_Setting",
       Bars::Four, true, -1},
      {"exit", &UIController::Exit_PopUp, &UIController::Open_Exit, nullptr, "Close_Exiit", Bars::Four, true, -1},
      {"rate-us", &UIController::RateUs_PopUp, &UIController::Open_RateUs, nullptr, "Close_RateUs", Bars::Four,
       false, -1},
      {"privacy", &UIController::Privacy_PopUp, &UIController::Open_PrivayPopup, nullptr, "Close_Privacy",
       Bars::Four, true, -1},
      {"dress-up", &UIController::Dressup_PopUp, &UIController::Open_DressPopup, "Open_DressPopup", "Close_Dress",
       Bars::Three, true, 17},
      {"reviews", &UIController::CustumerReview_PopUp, &UIController::Open_CustmerReviePopup,
       "Open_CustmerReviePopup", "Close_CustumerRevie", Bars::Four, true, -1},
      {"shop", &UIController::Shop_PopUp, &UIController::Open_ShopPopup, "Open_ShopPopup", "Close_Shop",
       Bars::Three, true, -1},
      {"item info", &UIController::ItemInfo_PopUp, &UIController::Open_Iteminfo, nullptr, "Close_ItemInfo",
       Bars::None, true, -1},
      {"order", &UIController::Order_PopUp, &UIController::Open_Oder, "Open_Oder", "Close_Order", Bars::Four, true,
       13},
      {"item unlock", &UIController::ItemUnlock_PopUp, &UIController::Open_Intemunlock, nullptr,
       "Close_ItemUnlock", Bars::None, true, 5},
      {"ingredients", &UIController::IngredentPopup_PopUp, &UIController::Open_IngredentPopup, nullptr,
       "Close_IngredentPopup", Bars::Four, true, 13},
      {"requirement", &UIController::Requirement_PopUp, &UIController::Open_Requrement, nullptr,
       "Close_Requirement", Bars::None, true, -1},
  };

  // The progress bar comes with a later feature; a stand-in shows the fourth bar's handling.
  auto progress = eng::CreateUIObject("ProgressBar_Ui", engine.Find("Canvas"));
  ui().ProgressBar_Ui = eng::Ref<eng::PopupAnimator>(&progress->AddComponent<eng::PopupAnimator>());
  // Scale pops make a bar's place easy to read: scale 0 is away, 1 is on screen.
  const PopupField bars[] = {&UIController::MainMenuBar, &UIController::Takeoder_Ui, &UIController::ProgressBar_Ui,
                             &UIController::CashBar_Ui};
  for (auto bar : bars) (ui().*bar)->animation = eng::PopupAnimation::ScalePop;
  // Lets the bars finish moving in, so that the starting state checked below is a settled one.
  run(0.5f);
  auto barsOnScreen = [&] {
    std::vector<bool> on;
    // Compares with exactly 1, so a bar still in mid-pop counts as away and an unfinished
    // animation fails the test.
    for (auto bar : bars) on.push_back((ui().*bar)->gameObject().localScale().x == 1);
    return on;
  };
  const std::vector<bool> allOn(4, true);
  ASSERT_EQ(barsOnScreen(), allOn);

  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(ui().*row.popup);
    // Clicking the button, where the menu has one, tests its binding as well as the operation; the
    // other popups are opened by a direct call.
    if (row.openButton)
      engine.Find(row.openButton)->GetComponent<eng::Button>()->Click();
    else
      (ui().*row.open)();
    // Looked at before more frames run, while the sound has only just been started.
    const auto& sound = row.openSound < 0 ? ui().NormalSound : Larkspur::SoundManager::instance->Sounds[row.openSound];
    EXPECT_TRUE(sound->isPlaying());
    // In rows that stop time, the popup and bars must still finish moving while timeScale is 0, so
    // their animations cannot depend on game time.
    run(0.6f);
    EXPECT_TRUE(shown(row.popup));
    EXPECT_TRUE(GameManager::Pause);
    EXPECT_EQ(engine.time().timeScale, row.stopsTime ? 0 : 1);
    // Follows the order of the bars array, with the cash bar last. The shop has Bars::Three and
    // expects {false, false, false, true}; settings has Bars::Four and expects four times false.
    const std::vector<bool> expected = {row.bars == Bars::None, row.bars == Bars::None, row.bars == Bars::None,
                                        row.bars != Bars::Four};
    EXPECT_EQ(barsOnScreen(), expected);

    // Searches inside this popup only, so a button of the same name elsewhere cannot be clicked by
    // mistake.
    auto* close = (ui().*row.popup)->gameObject().findChild(row.closeButton);
    ASSERT_NE(close, nullptr);
    close->GetComponent<eng::Button>()->Click();
    run(0.6f);
    EXPECT_FALSE(shown(row.popup));
    EXPECT_FALSE(GameManager::Pause);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(barsOnScreen(), allOn);
  }

  // Once the player has left the menu for the kitchen step, popups leave the bars alone.
  ui().IsMainMenu = false;
  ui().Open_Setting();
  run(0.6f);
  EXPECT_EQ(barsOnScreen(), allOn);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UIControllerTest, IngredientPopupClosesTheOrderFirstAndAnyCloseClearsTheOnePauseFlag) {
  ui().Open_Oder();
  run(0.6f);
  ui().Open_IngredentPopup();
  run(0.6f);
  EXPECT_FALSE(shown(&UIController::Order_PopUp));
  EXPECT_TRUE(shown(&UIController::IngredentPopup_PopUp));
  EXPECT_TRUE(GameManager::Pause);

  // Settings opens on top of the ingredients popup. Pause and timeScale are single values, not
  // counts of open popups, so closing settings resets both while the ingredients stay on screen.
  ui().Open_Setting();
  ui().Close_Setting();
  run(0.6f);
  EXPECT_TRUE(shown(&UIController::IngredentPopup_PopUp));
  EXPECT_FALSE(GameManager::Pause);
  EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(UIControllerTest, AddCashStoresAtOnceAndCountsUpOverHalfASecondOfGameTime) {
  // Stored before the load, because the counter takes its starting value from the stored total.
  store.setInt("TotalCash", 1000);
  load("2_Main Menu");
  EXPECT_EQ(counter(), 1000);

  ui().AddCash(250);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 1250);
  std::vector<int> shownValues;
  for (int frame = 0; frame < 15; ++frame) {
    engine.step(kFrame);
    shownValues.push_back(counter());
  }
  EXPECT_TRUE(std::is_sorted(shownValues.begin(), shownValues.end()));
  // 15 frames are 0.25 of the 0.5 seconds, so half of 250 has been added: 1000 + 125 = 1125. A
  // frame adds about 8, so the tolerance of 10 allows for roughly one frame.
  EXPECT_NEAR(shownValues.back(), 1125, 10);  // halfway after a quarter second

  engine.time().timeScale = 0;  // a popup stops game time: the counter stands still
  engine.step(kFrame);
  const int stopped = counter();
  run(1);
  EXPECT_EQ(counter(), stopped);
  engine.time().timeScale = 1;
  // Game time reaches 0.45 seconds here, about 1225 on the counter. The next 0.1 seconds passes
  // the end, where it must stop at exactly 1250.
  run(0.2f);
  EXPECT_LT(counter(), 1250);
  run(0.1f);
  EXPECT_EQ(counter(), 1250);
}

TEST_F(UIControllerTest, TheIntroductionsCounterShowsTheTotalItResetNotTheOldOne) {
  engine.registerScene("7_Starting Tutorial", [] { scenes::buildStartingTutorialScene(); });
  // The old total is made non-zero so that order matters: a counter read before the scene resets
  // the cash would show 2000.
  store.setInt("TotalCash", 2000);
  load("7_Starting Tutorial");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
  EXPECT_EQ(counter(), 0);
}

TEST_F(UIControllerTest, SecondAddCashDuringTheCountUpCountsOnFromTheTotalStoredBeforeIt) {
  store.setInt("TotalCash", 1000);
  load("2_Main Menu");
  ui().AddCash(250);
  run(0.2f);
  // After 0.2 seconds the counter is near 1000 + 250 * 0.4 = 1100, so the second AddCash arrives
  // in mid-count.
  ASSERT_LT(counter(), 1200);

  ui().AddCash(100);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 1350);
  engine.step(kFrame);
  // The new count starts at 1250 and runs to 1350, so one frame gives about 1253. Going on from
  // the 1100 on display would miss the lower bound.
  EXPECT_GE(counter(), 1250);
  EXPECT_LT(counter(), 1270);
  run(0.5f);
  EXPECT_EQ(counter(), 1350);
}

TEST_F(UIControllerTest, RateUsComesAtEverySeventhControllerStartWhereThereIsAPopupForIt) {
  // The fixture's first main menu was start 1.
  auto prompted = [&] { return shown(&UIController::RateUs_PopUp); };
  for (int start = 2; start <= 6; ++start) {
    load("2_Main Menu");
    EXPECT_FALSE(prompted()) << start;
  }
  load("NoController");  // scenes without a controller do not count
  // Start 7: the fixture made start 1 and the loop starts 2 to 6. Had the scene without a
  // controller counted, this would be start 8 and show no prompt.
  load("2_Main Menu");
  EXPECT_TRUE(prompted());
  EXPECT_TRUE(GameManager::Pause);
  EXPECT_EQ(engine.time().timeScale, 1);  // the prompt lets game time run

  for (int start = 8; start <= 13; ++start) {
    load("2_Main Menu");
    EXPECT_FALSE(prompted()) << start;
  }
  // Start 14, seven after the last prompt.
  load("2_Main Menu");
  EXPECT_TRUE(prompted());

  // Start 21 is in a scene without the popup: skipped, and the count starts again.
  for (int start = 15; start <= 20; ++start) load("2_Main Menu");
  // A prompt carried over from this start would appear at start 22. The loop shows that it does
  // not, and start 28 is the next to ask.
  load("3_Wash Scene");
  for (int start = 22; start <= 27; ++start) {
    load("2_Main Menu");
    EXPECT_FALSE(prompted()) << start;
  }
  load("2_Main Menu");
  EXPECT_TRUE(prompted());
}

TEST_F(UIControllerTest, BackKeyOpensTheExitPopupOnlyWhileNothingIsPaused) {
  ui().Open_Setting();
  pressBack();
  EXPECT_FALSE(shown(&UIController::Exit_PopUp));
  ui().Close_Setting();

  // Close_Setting has already cleared Pause, so this flag alone must be enough to hold the back
  // key off.
  GameManager::instacne->Is_any_Popup_Open = true;
  pressBack();
  EXPECT_FALSE(shown(&UIController::Exit_PopUp));
  GameManager::instacne->Is_any_Popup_Open = false;

  pressBack();
  EXPECT_TRUE(shown(&UIController::Exit_PopUp));
  EXPECT_EQ(engine.time().timeScale, 0);

  engine.Find("Quit")->GetComponent<eng::Button>()->Click();
  EXPECT_TRUE(device.quitRequested);
  EXPECT_FALSE(GameManager::Pause);
}

// A child at a keyboard gets no cash and opens no popup with Q, C or X; a development build
// (or a test) that turns the developer keys on still has them.
TEST_F(UIControllerTest, DeveloperKeysActOnlyWhenTurnedOn) {
  load("2_Main Menu");
  // Stored after the load, so the checks below start from 100 whatever the scene did with the
  // cash.
  PlayerPrefs::SetInt("TotalCash", 100);
  const auto press = [this](eng::Key key) {
    engine.input().keyDown(key);
    engine.step(kFrame);
    engine.input().keyUp(key);
    engine.step(kFrame);
  };
  engine.input().developerKeys = false;
  press(eng::Key::Q);
  press(eng::Key::C);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 100);
  EXPECT_FALSE(shown(&UIController::IngredentPopup_PopUp));

  engine.input().developerKeys = true;
  press(eng::Key::Q);
  // One press of Q adds 500, so 100 becomes 600. The same press with the keys off left 100.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 600);
}

TEST_F(UIControllerTest, PlayPressedTwiceActsOnce) {
  // Set beforehand so that the last check can see the press clear it.
  GameManager::Pause = true;
  ui().Play_Btn();
  ui().Play_Btn();
  ui().Next_Btn();
  // Three calls, Next_Btn among them, leave the sound at generation 1 and a single haptic, so Play
  // and Next share one guard.
  EXPECT_EQ(ui().PlaySound->generation(), 1u);
  EXPECT_EQ(haptics.size(), 1u);
  EXPECT_TRUE(LoadingRequest::Stop_Ad);
  EXPECT_FALSE(GameManager::Pause);
}

TEST_F(UIControllerTest, VisitUsOpensOnlyAPlainWebAddress) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://littlefoodstall.example/privacy-policy.html", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://a.example/x y", false},
      {"https://a.example/\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Emptied for each case, so the counts below belong to one address: an accepted one is opened
    // without an error, and a refused one logs a single error and opens nothing.
    opened.clear();
    errors.clear();
    ui().PrivacyURL = c.url;
    ui().VisitUs();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(errors.size(), c.opens ? 0u : 1u);
  }
}

TEST_F(UIControllerTest, AcceptingPrivacyAndRatingCloseTheirPopupsAndRestartTheGame) {
  using Buttons = std::vector<const char*>;
  // Each entry lists its buttons in the order they must be pressed: the rating popup needs a star
  // before SubmitBtn, while privacy needs one press.
  for (auto [popup, open, buttons] :
       {std::tuple{&UIController::Privacy_PopUp, &UIController::Open_PrivayPopup, Buttons{"AcceptUs"}},
        std::tuple{&UIController::RateUs_PopUp, &UIController::Open_RateUs, Buttons{"Star5", "SubmitBtn"}}}) {
    SCOPED_TRACE(buttons.back());
    (ui().*open)();
    run(0.6f);
    for (const char* button : buttons) {
      auto* object = engine.Find(button);
      ASSERT_NE(object, nullptr) << button;
      object->GetComponent<eng::Button>()->Click();
      run(0.6f);
    }
    EXPECT_FALSE(shown(popup));
    EXPECT_FALSE(GameManager::Pause);
    EXPECT_EQ(engine.time().timeScale, 1);
  }
}

}  // namespace
