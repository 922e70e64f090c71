// Every control a child uses, in every scene and popup and through an order, is at least a
// finger wide (120 px of its smaller side at 1080 x 1920, its touch area counted, not its art),
// and no two controls a tap can reach share touch room, so a tap never goes to the wrong one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/popup_animator.h"
#include "engine/rect_mask.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "engine/ui_raycast.h"
#include "kitchen/gathering_items_spawner.h"
#include "platform/local_ad_card.h"
#include "scenes/scene_kit.h"
#include "toolkit/game_manager.h"
#include "ui/parental_gate.h"

#include "scene_test_support.h"

namespace {

using eng::GameObject;
using eng::Rect;
using eng::Vec2;

constexpr float kFrame = 1 / 60.f;
constexpr Rect kScreen{0, 0, 1080, 1920};

// The deliberate exceptions, each with its reason:
// - controls that do the same thing may share touch room: the pieces of the plate and of the
//   cooking tray (any piece is the right one; the piece nearest the finger goes);
// - a control inside another is part of it: a lock laid over its own wardrobe card (while
//   locked, the lock is what the card does), the ad's arrow on its picture (the same offer);
// - a bar that only shows a value (the loading bar, the timer) takes no touch and is no control.
// Smaller than a finger on purpose: none.
bool sameThing(const GameObject& a, const GameObject& b) {
  return a.tag == "food" && b.tag == "food" && a.parent() == b.parent();
}

struct Control {
  const GameObject* object;
  Rect rect;  // its touch area on the screen
  std::string name;
};

std::string pathOf(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* up = object.parent(); up; up = up->parent()) path = up->name + "/" + path;
  return path;
}

Rect intersection(const Rect& a, const Rect& b) {
  const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return {x, y, std::max(0.f, right - x), std::max(0.f, bottom - y)};
}

bool within(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

Rect worldRectOnScreen(const eng::TouchArea& area) {
  const auto& camera = *eng::Camera::main();
  const eng::WorldTransform t = area.gameObject().worldTransform();
  std::vector<Vec2> corners;
  if (area.shape == eng::TouchArea::Shape::Circle) {
    const float r = area.radius * std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    const Vec2 c = t.apply({area.offset.x, area.offset.y, 0}).xy();
    corners = {c - Vec2{r, r}, c + Vec2{r, r}};
  } else {
    const Vec2 h = area.size * 0.5f;
    for (Vec2 p : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
      corners.push_back(t.apply({area.offset.x + p.x, area.offset.y + p.y, 0}).xy());
  }
  Rect bounds{1e9f, 1e9f, 0, 0};
  float right = -1e9f, bottom = -1e9f;
  for (Vec2 world : corners) {
    const Vec2 s = camera.WorldToScreenPoint({world.x, world.y, 0});
    bounds.x = std::min(bounds.x, s.x);
    bounds.y = std::min(bounds.y, s.y);
    right = std::max(right, s.x);
    bottom = std::max(bottom, s.y);
  }
  bounds.width = right - bounds.x;
  bounds.height = bottom - bounds.y;
  return bounds;
}

struct TouchTargetsTest : scene_test::ScenesTest {
  void run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) engine.step(kFrame);
  }
  void tapAt(Vec2 screen) {
    engine.input().pointerDown(screen);
    engine.input().pointerUp(screen);
    engine.step(kFrame);
  }
  // As the loading screen leaves it: time running, no popup's pause.
  void open(int position) {
    build(position);
    GameManager::Pause = false;
    engine.time().timeScale = 1;
  }
  Vec2 screenOf(const GameObject& object) { return eng::Camera::main()->WorldToScreenPoint(object.position()); }

  // Whether a press somewhere on `control` lands on it.
  bool reachable(const Control& control) {
    for (int i = 1; i < 8; ++i)
      for (int j = 1; j < 8; ++j) {
        const Vec2 at{control.rect.x + control.rect.width * i / 8, control.rect.y + control.rect.height * j / 8};
        const auto hits = eng::RaycastUI(engine, at);
        if (control.object->GetComponent<eng::TouchArea>()) {
          if (hits.empty()) return true;  // the world beneath the UI
          continue;
        }
        if (auto* target = eng::pickPointerTarget(at, hits).object.get(); target && within(*target, *control.object))
          return true;
      }
    return false;
  }

  // What takes touches now: buttons and toggles (also those that wait), sliders that can be
  // dragged, and the touch areas that are on; those off screen or beneath a popup excluded.
  std::vector<Control> controlsOnScreen() {
    std::vector<Control> found;
    engine.forEachObject([&](GameObject& object) {
      Control control{&object, {}, pathOf(object)};
      if (auto* widget = object.GetComponent<eng::Selectable>()) {
        if (dynamic_cast<eng::Slider*>(widget) && !widget->interactable) return;
        control.rect = object.GetComponent<eng::RectTransform>()->touchScreenRect();
        if (const auto clip = eng::ClipRectOf(object)) control.rect = intersection(control.rect, *clip);  // scrolled away
      } else if (auto* area = object.GetComponent<eng::TouchArea>(); area && area->enabled()) {
        control.rect = worldRectOnScreen(*area);
      } else {
        return;
      }
      if (intersection(control.rect, kScreen).width < 1 || intersection(control.rect, kScreen).height < 1) return;
      if (reachable(control)) found.push_back(control);
    });
    return found;
  }

  void expectFingerWideAndApart(const std::string& moment) {
    SCOPED_TRACE(moment);
    const auto controls = controlsOnScreen();
    for (const auto& control : controls)
      EXPECT_GE(std::min(control.rect.width, control.rect.height), scenes::kFingerPixels - 0.5f)
          << control.name << " is " << control.rect.width << " x " << control.rect.height;
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const Control &a = controls[i], &b = controls[j];
        if (sameThing(*a.object, *b.object) || within(*a.object, *b.object) || within(*b.object, *a.object)) continue;
        const Rect shared = intersection(a.rect, b.rect);
        EXPECT_FALSE(shared.width > 1 && shared.height > 1)
            << a.name << " and " << b.name << " share " << shared.width << " x " << shared.height << " px";
      }
  }

  // Every popup of the scene shown on its own, as far as it shows by itself.
  void eachPopup(const std::function<void(const std::string&)>& check) {
    std::vector<GameObject*> popups;
    engine.forEachObject(
        [&](GameObject& o) {
          if (o.GetComponent<eng::PopupAnimator>() && !o.activeInHierarchy()) popups.push_back(&o);
        },
        true);
    for (auto* popup : popups) {
      std::vector<GameObject*> shown;
      for (GameObject* o = popup; o; o = o->parent())
        if (!o->activeSelf()) shown.push_back(o);
      for (auto* o : shown) o->SetActive(true);
      run(1);
      check(pathOf(*popup));
      for (auto* o : shown) o->SetActive(false);
      run(0.5f);
    }
  }

};

TEST_F(TouchTargetsTest, EveryControlOfEveryScenePopupAndOverlayIsFingerWideAndApart) {
  // The starting tutorial first, while the store is a fresh install's.
  for (int position : {0, 1, 7, 2, 3, 4, 5, 6}) {
    const std::string scene = scene_test::kSceneOrder[position];
    build(position);
    run(6);  // bars, buttons and bubbles are in
    // The start-up, loading and delivery screens take no taps.
    if (position != 0 && position != 1 && position != 5) expectFingerWideAndApart(scene);
    eachPopup([&](const std::string& popup) { expectFingerWideAndApart(scene + ", " + popup); });
  }

  // Over the main menu: the grown-up check and a full-window ad with its close button.
  build(2);
  run(3);
  ParentalGate::Ask([] {});
  run(1);
  expectFingerWideAndApart("the grown-up check");
  engine.FindObjectOfType<ParentalGate>()->Close();
  run(1);
  local_ads::CardSpec card;
  card.closeDelaySeconds = 0.5f;
  local_ads::AdCard::show(card);
  run(1.5f);
  expectFingerWideAndApart("an ad card");
}

// An order of eleven pieces, eleven kinds: the full tray with every remove control, the
// washing, each step of the cooking, the full plate.
TEST_F(TouchTargetsTest, ThroughAFullOrderEveryControlIsFingerWideAndApart) {
  build(2);
  run(3);
  engine.FindObjectOfType<UIController>()->Open_IngredentPopup();
  run(1);
  auto& spawner = *engine.FindObjectOfType<ItemsSpawner>();
  for (int food = 0; food < ItemsSpawner::kTraySpots; ++food) {
    spawner.GenerateFood(food + 1);
    run(0.1f);
  }
  run(2);
  expectFingerWideAndApart("the gathering with a full tray");
  std::vector<int> hold(12, 1);
  hold.back() = 0;
  PlayerPrefs::SetIntList("TotalfoodHold", hold);

  open(3);
  run(2);
  expectFingerWideAndApart("the washing");
  tapAt(screenOf(*object("Tap")));
  run(3);
  expectFingerWideAndApart("the washing, basin full");

  open(4);
  run(2);
  expectFingerWideAndApart("the cooking");
  tapAt(screenOf(*object("Btn")));
  run(1);
  expectFingerWideAndApart("the cooking, oil bottle in");
  engine.input().pointerDown(screenOf(*object("Glass Bottle Oil")));
  run(3);
  engine.input().pointerUp(screenOf(*object("Glass Bottle Oil")));
  run(1.5f);
  expectFingerWideAndApart("the cooking, spice bottle in");
  tapAt(screenOf(*object("Spiece Bottle")));
  run(1);
  expectFingerWideAndApart("the cooking, a shake made");
  object("TickBtn")->GetComponent<eng::Button>()->Click();
  run(2);
  expectFingerWideAndApart("the cooking, tray in");
  for (int piece = 0; piece < ItemsSpawner::kTraySpots; ++piece) {
    GameObject* food = nullptr;
    for (auto& child : object("Tray")->children())
      if (child->tag == "food" && child->GetComponent<eng::TouchArea>()->enabled()) food = child.get();
    ASSERT_NE(food, nullptr) << piece;
    tapAt(screenOf(*food));
    run(0.3f);
  }
  run(7);
  expectFingerWideAndApart("the cooking, done");

  open(6);
  run(3.5f);
  expectFingerWideAndApart("the eating, a full plate");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
