/*
 * Drives the message bubble and the rate-us popup frame by frame and checks what a player would
 * see. Both fixtures build their objects in code, fill in the references the controllers need and
 * then step once, so a test begins with its popup hidden. The bubble tests start messages on the
 * MessageBox singleton, let engine time pass and read back scale, alpha and text. The rate-us
 * tests click buttons by name and follow a submit through the parental gate to a recording device
 * and analytics client. Those two sit in process-wide slots, so the fixture has to put the earlier
 * ones back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "analytics/analytics_events.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/popup_animator.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "game/quiet_analytics.h"
#include "platform/analytics_client.h"
#include "platform/device.h"
#include "platform/memory_preference_store.h"
#include "platform/player_prefs.h"
#include "scenes/message_box_setup.h"
#include "toolkit/toolkit_test_support.h"
#include "ui/custom_button.h"
#include "ui/message_box.h"
#include "ui/parental_gate.h"
#include "ui/rate_us_control.h"
#include "ui/ui_controller.h"

namespace {

using eng::GameObject;
using eng::Vec3;

// A bubble with a Next button and a label, wired like the starting tutorial's.
struct MessageBoxTest : ToolkitTest {
  // The box sits on an object of its own, outside the bubble, so hiding the bubble does not
  // deactivate it. Its references are set before the first step, and the bubble and the blocker
  // are already hidden by then.
  MessageBoxTest() {
    PlayerPrefs::Use(&store);
    GameObject::Create("Main Camera")->AddComponent<eng::Camera>().orthographicSize = 9.6f;
    eng::Engine::current().Find("Main Camera")->setPosition({0, 0, -10});

    auto bubbleObject = GameObject::Create("MessagePopUp");
    auto& picture = bubbleObject->AddComponent<eng::SpriteRenderer>();
    picture.size = {8, 5};
    auto nextObject = GameObject::Create("NextBtn", bubbleObject.get());
    nextObject->setLocalPosition({3, -2, 0});
    nextObject->AddComponent<eng::SpriteRenderer>().size = {1.6f, 1.6f};
    auto& area = nextObject->AddComponent<eng::TouchArea>();
    area.size = {1.6f, 1.6f};
    auto& button = nextObject->AddComponent<CustomButton>();
    // Passes a press on to whatever action the button holds at that moment, which lets each
    // message bring its own. The captured reference stays good because the listener belongs to the
    // very button it names.
    button.ClickEvent.AddListener([&button] { button.CallAction(); });
    auto canvas = eng::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
    auto& label = eng::CreateUIObject("TextArea", canvas.get())->AddComponent<eng::Label>();
    auto blocker = GameObject::Create("UiBlock");

    auto& box = GameObject::Create("MessageBox")->AddComponent<MessageBox>();
    box.MessagePopUp = eng::Ref<GameObject>(bubbleObject.get());
    box.Spr_MessagePopUp = eng::Ref<eng::SpriteRenderer>(&picture);
    box.TextArea = eng::Ref<eng::Label>(&label);
    box.TypingSpeed = 0.05f;
    box.UiBlock = eng::Ref<GameObject>(blocker.get());
    box.CustumBtn = eng::Ref<CustomButton>(&button);
    box.NextBtn = eng::Ref<GameObject>(nextObject.get());
    bubbleObject->SetActive(false);
    blocker->SetActive(false);
    engine.step(kFrame);
  }

  MessageBox& box() { return *MessageBox::Instance(); }
  GameObject& bubble() { return *box().MessagePopUp; }
  float alpha() { return box().Spr_MessagePopUp->color.a; }
  // Goes through the engine's input instead of calling the button, so the camera and the touch
  // area take part. The press and the release each get a frame of their own.
  void tapNext() {
    auto& input = engine.input();
    const auto screen = eng::Camera::main()->WorldToScreenPoint(box().NextBtn->position());
    input.pointerDown(screen);
    engine.step(kFrame);
    input.pointerUp(screen);
    engine.step(kFrame);
  }

  MemoryPreferenceStore store;
};

TEST_F(MessageBoxTest, TypesThenClosesOrWaitsOnTime) {
  struct Case {
    std::string text;
    bool next;
    double lastCharacterAt;  // seconds after the call; < 0 for no characters
    double closeStartsAt;    // < 0: stays up
  };
  // The times follow one rule: 0.28 s to open, 0.05 s a character, then 2 s until the close. Ten
  // characters end at 0.28 + 10 * 0.05 = 0.78 and close from 2.78; no text closes from 2.28; "Hi"
  // ends at 0.38. With Next the bubble waits for a tap, hence no closing time.
  const std::vector<Case> cases = {
      {"0123456789", false, 0.78, 2.78},
      {"", false, -1, 2.28},
      {"", true, -1, -1},
      {"Hi", true, 0.38, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + (c.next ? " with Next" : " without Next"));
    box().EnterAnimation(c.text, c.next, [] {});
    EXPECT_EQ(bubble().localScale(), (Vec3{0, 1, 1}));
    EXPECT_EQ(alpha(), 0);
    const double start = engine.time().realtimeSinceStartup;
    double typedAt = -1, closingAt = -1, hiddenAt = -1;
    // Four seconds outlast the slowest case, whose close starts at 2.78 and is over about 0.15 s
    // later.
    while (engine.time().realtimeSinceStartup - start < 4) {
      engine.step(kFrame);
      const double t = engine.time().realtimeSinceStartup - start;
      // Empty text would match TempString without a character typed, so it is left out and typedAt
      // stays -1.
      if (typedAt < 0 && !c.text.empty() && box().TempString == c.text) typedAt = t;
      // Alpha is below 1 during the opening fade too; skipping the first 0.3 s keeps that from
      // being taken for the close.
      if (closingAt < 0 && t > 0.3 && alpha() < 1) closingAt = t;
      if (hiddenAt < 0 && !bubble().activeSelf()) hiddenAt = t;
    }
    if (c.lastCharacterAt >= 0) {
      EXPECT_NEAR(typedAt, c.lastCharacterAt, 0.035);
    }
    if (c.closeStartsAt < 0) {
      EXPECT_EQ(closingAt, -1);
      EXPECT_TRUE(bubble().activeSelf());
      EXPECT_EQ(box().TextArea->text, c.text);
    } else {
      EXPECT_NEAR(closingAt, c.closeStartsAt, 0.035);
      EXPECT_NEAR(hiddenAt, c.closeStartsAt + 0.15, 0.05);
      EXPECT_FALSE(box().UiBlock->activeSelf());
    }
    // The cases share one box, so the bubbles still up are closed here and given time to finish
    // before the next message.
    box().ExitAnimation();
    run(0.5f);
  }
}

TEST_F(MessageBoxTest, PopsOpenWithTheBlockerAndPunch) {
  box().EnterAnimation("Hello", false, {});
  EXPECT_TRUE(bubble().activeSelf());
  EXPECT_TRUE(box().UiBlock->activeSelf());
  EXPECT_FALSE(box().NextBtn->activeSelf());
  // The fade in is complete by now, while the punch past full size is still to come.
  run(0.17f);
  EXPECT_FLOAT_EQ(alpha(), 1);
  bool punched = false;
  // Looks for the overshoot over a span of frames, because the exact frame of its peak does not
  // matter; afterwards the scale must settle at exactly 1.
  for (int frame = 0; frame < 12; ++frame) {
    engine.step(kFrame);
    punched = punched || bubble().localScale().x > 1.01f;
  }
  EXPECT_TRUE(punched);
  run(0.1f);
  EXPECT_EQ(bubble().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(MessageBoxTest, ANewMessageReplacesTheOldAndItsClose) {
  box().EnterAnimation("A long first message", false, {});
  // Long enough for about six characters: (0.6 - 0.28) / 0.05 is a little over 6. The first
  // message is therefore cut off in the middle of its typing.
  run(0.6f);
  ASSERT_FALSE(box().TempString.empty());
  box().EnterAnimation("Hi", true, {});
  // The label is emptied by the call itself, before a frame runs, so no old text shows under the
  // new message.
  EXPECT_EQ(box().TextArea->text, "");
  // Left alone, the 20 characters of the first message would close it at 0.28 + 1 + 2 = 3.28 s,
  // which is 2.68 s into this wait. A close or typing that survived the replacement would show up
  // here.
  run(5);
  EXPECT_EQ(box().TextArea->text, "Hi");
  EXPECT_TRUE(bubble().activeSelf());
  EXPECT_TRUE(box().NextBtn->activeSelf());
}

// The old close's end must not hide the message that interrupted it.
TEST_F(MessageBoxTest, AMessageDuringTheCloseStaysUp) {
  box().EnterAnimation("A", false, {});
  run(2.4f);  // the close started at about 2.33 s
  // Without a close under way the rest would prove nothing, so the test stops here if the bubble
  // is still fully opaque.
  ASSERT_LT(alpha(), 1);
  box().EnterAnimation("B", true, {});
  // Passes the moment the old close would have ended, about 0.08 s from here, and the 0.33 s that
  // "B" needs to open and type.
  run(1);
  EXPECT_TRUE(bubble().activeSelf());
  EXPECT_EQ(bubble().localScale(), (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_EQ(box().TextArea->text, "B");
}

TEST_F(MessageBoxTest, NextRunsEachActionOnceAndTheNextMessageRearmsIt) {
  std::vector<std::string> ran;
  // The first action opens the second message while it is itself still running. The button has to
  // let go of the old action without losing the new one that is set during the call.
  box().EnterAnimation("One", true, [this, &ran] {
    ran.push_back("one");
    box().EnterAnimation("Two", true, [this, &ran] {
      ran.push_back("two");
      box().ExitAnimation();
    });
  });
  // "One" is typed out after 0.28 + 3 * 0.05 = 0.43 s, so the first tap meets a finished message.
  // The second tap follows without a wait, while "Two" is still opening.
  run(0.5f);
  tapNext();
  tapNext();  // runs the second action: the first message's action does not run again
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
  run(0.5f);
  EXPECT_FALSE(bubble().activeSelf());
}

TEST_F(MessageBoxTest, TypesWholeCharacters) {
  // Three characters in five bytes: typing byte by byte would show half of an accented letter. The
  // escape before the t ends there because t is not a hex digit.
  box().EnterAnimation("\xC3\xA9t\xC3\xA9", true, {});  // "été"
  std::vector<std::string> shown;
  for (int frame = 0; frame < 60; ++frame) {
    engine.step(kFrame);
    // Keeps a text only when it differs from the last one, so the list holds the typing steps
    // however many frames each lasts.
    if (shown.empty() || shown.back() != box().TempString) shown.push_back(box().TempString);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "\xC3\xA9", "\xC3\xA9t", "\xC3\xA9t\xC3\xA9"}));
}

TEST_F(MessageBoxTest, TutorialSetupTakesOverTheScenesBubble) {
  // The tutorial's own objects, named as the scene makes them, in a fresh scene.
  engine.registerScene("Tutorial", [] {
    GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    auto bubbleObject = GameObject::Create("MessagePopUp");
    bubbleObject->AddComponent<eng::SpriteRenderer>();
    auto next = GameObject::Create("NextBtn", bubbleObject.get());
    next->AddComponent<eng::SpriteRenderer>().size = {1.7f, 1.7f};
    auto& round = next->AddComponent<eng::TouchArea>();
    // Starts as a circle so that the later check for a box shape proves the setup changed it.
    round.shape = eng::TouchArea::Shape::Circle;
    auto canvas = eng::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
    auto& label = eng::CreateUIObject("TextArea", canvas.get())->AddComponent<eng::Label>();
    label.text = "placeholder";
    scenes::setupStartingTutorialMessageBox(*bubbleObject, *next, label);
  });
  engine.LoadScene("Tutorial");
  engine.step(kFrame);
  // Fetched after the load and its step, so that it is the new scene's box and not the fixture's.
  auto* message = MessageBox::Instance();
  ASSERT_TRUE(message->MessagePopUp && message->CustumBtn && message->TextArea);
  EXPECT_FALSE(message->MessagePopUp->activeSelf());
  EXPECT_EQ(message->NextBtn->GetComponent<eng::TouchArea>()->shape, eng::TouchArea::Shape::Box);
  // The label hangs under the canvas, not under the bubble, so hiding the bubble does not hide it
  // by itself; something has to pass the state on.
  auto& text = message->TextArea->gameObject();
  EXPECT_FALSE(text.activeSelf());

  message->EnterAnimation("Yo", true, {});
  run(1);
  EXPECT_TRUE(text.activeSelf());  // the label follows the bubble
  EXPECT_EQ(message->TextArea->text, "Yo");
  message->ExitAnimation();
  run(0.5f);
  EXPECT_FALSE(text.activeSelf());
  EXPECT_TRUE(errors().empty());
}

// ---- Rate-us ----

class RecordingAnalytics : public QuietAnalytics {
 public:
  void customEvent(std::string name, Params) override { events.push_back(std::move(name)); }
  std::vector<std::string> events;
};

struct RateUsTest : ToolkitTest {
  // The recording client and device go in before the components that use them are made. The static
  // flags and the counter are set by hand because they would otherwise carry over from an earlier
  // test.
  RateUsTest() {
    PlayerPrefs::Use(&store);
    previousClient = AnalyticsClient::install(&analytics);
    previousDevice = Device::install(&device);
    device.urlOpener = [this](const std::string& url) {
      opened.push_back(url);
      return opens;
    };
    // With the gate off a submit reaches the store directly; the test of the rating event turns it
    // on again.
    ParentalGate::enabled = false;
    // The facade that opens the store page; its ad services are not needed here.
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = true;
    GameObject::Create("MobAdsNetwork")->AddComponent<MobAdsNetwork>();
    GameObject::Create("AnalyticsEvents")->AddComponent<AnalyticsEvents>();
    UIController::counts = 0;
    auto canvas = eng::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<eng::Canvas>();
    auto panel = eng::CreateUIObject("RateUs_PopUp", canvas.get());
    panel->GetComponent<eng::RectTransform>()->setSizeDelta({900, 700});
    auto& animator = panel->AddComponent<eng::PopupAnimator>();
    scenes::fillRateUsPanel(*panel);
    panel->SetActive(false);
    auto& controller = GameObject::Create("UIController")->AddComponent<UIController>();
    controller.IsMainMenu = false;
    controller.RateUs_PopUp = eng::Ref<eng::PopupAnimator>(&animator);
    engine.step(kFrame);
  }
  // The installed client and device are members of this fixture, so they must leave the global
  // slots before the members are destroyed. The gate goes back on for the tests that follow.
  ~RateUsTest() override {
    MobAdsNetwork::instance.reset();
    MobAdsNetwork::adsInitializedThisLaunch = false;
    ParentalGate::enabled = true;
    Device::install(previousDevice);
    AnalyticsClient::install(previousClient);
  }

  // Relies on fillRateUsPanel having made a RateUsControl: front() on an empty list is undefined.
  RateUsControl& picker() { return *engine.FindObjectsOfType<RateUsControl>(true).front(); }
  GameObject& panel() { return UIController::instace->RateUs_PopUp->gameObject(); }
  void open() {
    UIController::instace->Open_RateUs();
    run(0.5f);
  }
  // Clicks the button directly, with no pointer or screen position. The name must exist in the
  // scene, as the result of Find is used unchecked.
  void tap(const std::string& name) { engine.Find(name)->GetComponent<eng::Button>()->Click(); }
  int goldStars() {
    auto& stars = picker().Stars;
    return static_cast<int>(std::count_if(stars.begin(), stars.end(), [](auto& s) { return s->sprite == "star_full"; }));
  }

  int rateEvents() const { return static_cast<int>(std::count(analytics.events.begin(), analytics.events.end(), "RateUsBtnPressed")); }

  MemoryPreferenceStore store;
  RecordingAnalytics analytics;
  AnalyticsClient* previousClient = nullptr;
  DesktopDevice device;
  Device* previousDevice = nullptr;
  std::vector<std::string> opened;
  bool opens = true;  // what the device answers
};

TEST_F(RateUsTest, StarChoicesDecideBetweenStoreAndClose) {
  struct Case {
    std::vector<int> taps;
    int gold;
    bool store;
  };
  // Three stars or more lead to the store, and the last tap counts: {3, 2} turns one star back,
  // leaves two gold and just closes, while {1, 4} goes to the store.
  const std::vector<Case> cases = {{{1}, 1, false}, {{2}, 2, false}, {{3}, 3, true},
                                   {{5}, 5, true},  {{3, 2}, 2, false}, {{1, 4}, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("last choice " + std::to_string(c.taps.back()));
    // The panel and the client are reused from case to case, so the count has to start from
    // nothing each time.
    analytics.events.clear();
    open();
    ASSERT_TRUE(panel().activeSelf());
    EXPECT_FALSE(picker().SubmitBtn->activeSelf());
    for (int stars : c.taps) tap("Star" + std::to_string(stars));
    EXPECT_EQ(goldStars(), c.gold);
    EXPECT_EQ(picker().TotalStarGive, c.taps.back());
    EXPECT_TRUE(picker().SubmitBtn->activeSelf());
    tap("SubmitBtn");
    run(0.5f);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_EQ(rateEvents(), c.store ? 1 : 0);
  }
}

// The rating event says a page was opened: not when the grown-up closes the gate, not when the
// device cannot open it, and once when a grown-up passes the gate.
TEST_F(RateUsTest, TheRateEventGoesOutOnlyWhenTheStorePageOpens) {
  ParentalGate::enabled = true;
  // An ASSERT in a lambda leaves only the lambda, not the test, and needs it to return void.
  const auto submitFiveStars = [this] {
    open();
    tap("Star5");
    tap("SubmitBtn");
    run(0.5f);
    ASSERT_NE(engine.Find("ParentalGate"), nullptr);
  };
  submitFiveStars();
  EXPECT_EQ(rateEvents(), 0) << "sent before the grown-up answered";
  tap("CloseParentalGate");
  run(0.5f);
  EXPECT_EQ(rateEvents(), 0);
  EXPECT_TRUE(opened.empty());

  // The refusal comes first because the events are not cleared in between: the count reads 0, then
  // 1. The other way round it would already be 1 at the refusal.
  for (bool pageOpens : {false, true}) {
    SCOPED_TRACE(pageOpens ? "the page opens" : "the device cannot open it");
    opens = pageOpens;
    submitFiveStars();
    // Passes the gate as a grown-up would: reads the task from its label and presses the key for
    // each digit in turn.
    const auto task = ParentalGate::readTask(engine.Find("Task")->GetComponent<eng::Label>()->text);
    ASSERT_TRUE(task);
    for (int digit : *task) tap(ParentalGate::keyName(digit));
    run(0.2f);
    EXPECT_EQ(rateEvents(), pageOpens ? 1 : 0);
  }
  // The opener notes the address before it answers, so the refused attempt counts as well as the
  // successful one. The closed gate added none.
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(RateUsTest, EachShowingStartsEmpty) {
  open();
  tap("Star4");
  // Closed without a submit, so the four stars are left behind for the next showing to clear.
  UIController::instace->Close_RateUs();
  run(0.5f);
  open();
  EXPECT_EQ(goldStars(), 0);
  EXPECT_EQ(picker().TotalStarGive, 0);
  EXPECT_FALSE(picker().SubmitBtn->activeSelf());
  for (auto& particles : picker().Particles_Stars) EXPECT_FALSE(particles->isAlive());
}

}  // namespace
