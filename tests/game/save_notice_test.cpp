/*
 * Exercises the notice that appears when the preference store cannot write to the device. A single
 * test walks one engine through a quiet start, a scene change with the clock stopped, the notice
 * running out and a second refusal. SaveNotice::instance and the PlayerPrefs backend are static,
 * so the fixture resets both before and after the test.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui_raycast.h"
#include "platform/player_prefs.h"
#include "scenes/save_notice_setup.h"
#include "shell/save_notice.h"

namespace {

constexpr float kFrame = 1 / 60.f;

// A store whose device refuses writes while `refusing` is set.
class RefusingStore final : public PreferenceStore {
 public:
  bool refusing = false;
  bool savesToDevice() const override { return !refusing; }

 protected:
  const PrefValue* find(std::string_view key) const override {
    const auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
  }
  // The value is kept even while refusing, so later reads still find it; only the returned flag
  // reports the failed write.
  bool put(std::string_view key, PrefValue value) override {
    values_.insert_or_assign(std::string(key), std::move(value));
    return !refusing;
  }

 private:
  PrefMap values_;
};

struct SaveNoticeTest : ::testing::Test {
  SaveNoticeTest() {
    SaveNotice::instance.reset();
    PlayerPrefs::Use(&store);
    engine.registerScene("#0", [] { scenes::addSaveNotice(); });
    engine.registerScene("2_Main Menu", [] {});
    engine.LoadSceneNow(0);
  }
  ~SaveNoticeTest() override {
    SaveNotice::instance.reset();
    PlayerPrefs::Use(nullptr);
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.1 seconds gives 6 steps even if the
    // division lands just under 6.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) engine.step(kFrame);
  }
  eng::GameObject& strip() { return *SaveNotice::instance->Strip; }

  RefusingStore store;
  eng::Engine engine;
};

TEST_F(SaveNoticeTest, SaysOnceAcrossScenesThatProgressCannotBeSavedAndLetsEveryTouchThrough) {
  run(1);
  EXPECT_FALSE(strip().activeSelf()) << "a store that saves says nothing";

  store.refusing = true;
  engine.LoadScene("2_Main Menu");
  engine.time().timeScale = 0;  // a popup is open: the notice counts real time
  run(0.1);
  ASSERT_TRUE(SaveNotice::instance) << "the notice survives the scene change";
  EXPECT_TRUE(strip().activeSelf());
  // Probes 60 units from either end of the screen and at mid-height; an empty result means no UI
  // element there catches the touch.
  for (const float y : {60.f, engine.screenSize.y - 60, engine.screenSize.y * 0.5f})
    EXPECT_TRUE(eng::RaycastUI(engine, {engine.screenSize.x * 0.5f, y}).empty()) << y;
  run(SaveNotice::kShownSeconds);
  EXPECT_FALSE(strip().activeSelf());

  store.refusing = false;
  run(1);
  store.refusing = true;
  run(1);
  EXPECT_FALSE(strip().activeSelf()) << "once a run is enough";
}

}  // namespace
