/*
 * Checks the main menu component in a small scene built by hand: storage permissions, the privacy
 * popup's pausing and the opening of the privacy page. The fixture replaces the preferences, the
 * device and the log sink with its own, so requests and messages can be read back and no real page
 * is opened. A test sets up the device and the stored values first, then calls start(), which
 * builds the scene anew, and works through the menu reference that this fills in.
 */
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "platform/device.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "shell/main_menu.h"
#include "toolkit/game_manager.h"
#include "ui/parental_gate.h"

namespace {

using eng::GameObject;

struct MainMenuTest : ::testing::Test {
  MainMenuTest() {
    PlayerPrefs::Use(&store);
    previousDevice = Device::install(&device);
    previousSink = eng::log::setSink([this](eng::log::Level, std::string_view line) { log.emplace_back(line); });
    eng::AudioClips::add("click", 0.2f);
    // Runs at each load, so a test that calls start() twice gets new objects, and menu then points
    // to the newest component.
    engine.registerScene("2_Main Menu", [this] {
      GameObject::Create("GameManager")->AddComponent<GameManager>();
      auto canvas = GameObject::Create("Canvas");
      canvas->AddComponent<eng::Canvas>();
      canvas->AddComponent<eng::RectTransform>();
      auto popup = eng::CreateUIObject("Privacy_POpUp", canvas.get());
      // The popup starts inactive and transparent with its panel 2000 units off its place, so the
      // later checks of alpha 0.5 and height 0 show that the opening animation ran.
      popup->AddComponent<eng::Image>().color.a = 0;
      eng::CreateUIObject("Panel", popup.get())->GetComponent<eng::RectTransform>()->setAnchoredPosition({0, 2000});
      popup->SetActive(false);
      auto& component = GameObject::Create("MainMenu")->AddComponent<MainMenu>();
      component.NormalSoundClip = "click";
      component.Privacy_POpUp = eng::Ref<GameObject>(popup.get());
      component.PrivacyURL = "https://example.org/privacy-policy.html";
      menu = eng::Ref<MainMenu>(&component);
    });
  }
  // All of this is shared by the whole process. The log sink must go back before the fixture ends,
  // because its function holds a pointer to the fixture and writes to its list.
  ~MainMenuTest() override {
    eng::log::setSink(previousSink);
    Device::install(previousDevice);
    PlayerPrefs::Use(nullptr);
    eng::AudioClips::clear();
  }
  // Loads the scene and runs one frame, which gives the component its first update before the test
  // checks anything.
  void start() {
    engine.LoadSceneNow(0);
    engine.step(1 / 60.f);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step(1 / 60.f);
  }
  // Counts whole lines equal to the text, not lines that merely contain it.
  int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  MemoryPreferenceStore store;
  DesktopDevice device;
  Device* previousDevice = nullptr;
  eng::log::Sink previousSink;
  std::vector<std::string> log;
  eng::Engine engine;
  eng::Ref<MainMenu> menu;
};

TEST_F(MainMenuTest, PermissionsAreRequestedOnlyWhenMissing) {
  device.deniedPermissions.clear();  // a phone that granted both
  start();
  EXPECT_EQ(count("no give premmsion"), 0);
  EXPECT_TRUE(store.hasKey("Tut"));
  // With only reading denied, the menu must ask for reading once and leave writing alone, so each
  // permission is checked separately.
  device.deniedPermissions = {MainMenu::kReadStorage};
  log.clear();
  start();
  EXPECT_EQ(count("no give premmsion"), 1);
  EXPECT_EQ(count(std::string("permission requested: ") + MainMenu::kReadStorage), 1);
  EXPECT_EQ(count(std::string("permission requested: ") + MainMenu::kWriteStorage), 0);
}

TEST_F(MainMenuTest, PrivacyPopupPausesAndAcceptRestores) {
  for (const char* sound : {"on", "off"}) {
    SCOPED_TRACE(sound);
    store.setString("SoundVoul", sound);
    start();
    menu->OpenPrivacy();
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(GameManager::Pause);
    EXPECT_TRUE(eng::AudioListener::pause());
    // With sound off the click obeys the listener's pause like everything else.
    EXPECT_EQ(menu->NormalSound->audible(), std::string(sound) == "on");
    // Thirty frames are half a second. The time scale is 0 here, so the popup's animation must run
    // on unscaled time to reach its end.
    steps(30);
    // Kept for the checks after AcceptUs(), which hides the popup but leaves the object in the
    // scene.
    auto* popup = menu->Privacy_POpUp.get();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_NEAR(popup->GetComponent<eng::Image>()->color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(popup->children().front()->GetComponent<eng::RectTransform>()->anchoredPosition().y, 0, 1e-3f);
    menu->AcceptUs();
    steps(30);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(GameManager::Pause);
    EXPECT_FALSE(eng::AudioListener::pause());
    EXPECT_FALSE(popup->activeSelf());
  }
}

TEST_F(MainMenuTest, VisitOpensOnlyAnHttpAddress) {
  // A static switch, so it is turned on again at the end; the gate test that follows depends on
  // it.
  ParentalGate::enabled = false;  // the gate has its own tests
  std::vector<std::string> opened;
  device.urlOpener = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  start();
  menu->VisitUs();
  menu->PrivacyURL = "";
  // The empty address, the file address and the one with a space must all be refused, so only the
  // first visit reaches the opener.
  menu->VisitUs();
  menu->PrivacyURL = "file:///etc/passwd";
  menu->VisitUs();
  menu->PrivacyURL = "https://example.org/a b";
  menu->VisitUs();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy-policy.html"});
  ParentalGate::enabled = true;
}

TEST_F(MainMenuTest, ThePrivacyPageOpensOnlyBehindTheParentalGate) {
  std::vector<std::string> opened;
  device.urlOpener = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  start();
  menu->VisitUs();
  engine.step(1 / 60.f);
  // Asking for the page must bring up the gate and not the page: nothing has been opened, and the
  // gate's close control exists.
  EXPECT_TRUE(opened.empty());
  ASSERT_NE(engine.Find("CloseParentalGate"), nullptr);
}

}  // namespace
