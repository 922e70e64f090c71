/*
 * Turns queued raw pointer and key events into per-frame state and sends pointer events to
 * components. Raw calls only append to queues; beginFrame drains them into flags and a list of
 * real transitions, and dispatchPointer replays that list against the scene. A press picks a
 * target that is kept until release, unless handOverDrag passes it to an ancestor that captures
 * drags. Dispatch must follow beginFrame in the same frame, because it reads the transitions and
 * position set there.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics2d.h"
#include "engine/popup_animator.h"
#include "engine/sprite.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "engine/ui_raycast.h"

namespace eng {
namespace {

Vec3 worldPoint(Vec2 screen) {
  const Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorldPoint(screen) : Vec3{};
}

bool hasReceiver(const GameObject& object) {
  for (auto& c : object.components())
    if (c->isActiveAndEnabled() && c->receivesPointer()) return true;
  return false;
}

// The shield may sit on any ancestor, so one on a panel covers everything inside that panel.
bool onShield(const GameObject* object) {
  for (; object; object = object->parent())
    if (object->GetComponent<TouchShield>()) return true;
  return false;
}

GameObject* topmostWorldObject(Vec2 world) {
  GameObject* best = nullptr;
  int bestOrder = 0;
  for (auto* area : Physics2D::OverlapPointAll(world)) {
    GameObject& object = area->gameObject();
    const auto* sprite = object.GetComponent<SpriteRenderer>();
    const int order = sprite ? sprite->sortingOrder : 0;
    if (!best || order >= bestOrder) {  // >=: the later of equals is drawn on top
      best = &object;
      bestOrder = order;
    }
  }
  return best;
}

}  // namespace

PointerTarget pickPointerTarget(Vec2 screen, const std::vector<GameObject*>& uiHits) {
  if (!uiHits.empty()) {
    // A closing panel still covers what is beneath it, but nothing in it answers any more.
    if (InClosingPanel(*uiHits.front())) return {{}, true};
    // The first receiver on the way up wins, so a press on a label inside a button reaches the
    // button.
    for (GameObject* object = uiHits.front(); object; object = object->parent())
      if (hasReceiver(*object)) return {Ref<GameObject>(object), true};
    return {{}, true};
  }
  if (!Camera::main()) return {};
  return {Ref<GameObject>(topmostWorldObject(worldPoint(screen).xy())), false};
}

// ---- raw events ----

void Input::pointerDown(Vec2 screen) { queuedPointer_.push_back({PointerKind::Down, screen}); }
void Input::pointerMove(Vec2 screen) { queuedPointer_.push_back({PointerKind::Move, screen}); }
void Input::pointerUp(Vec2 screen) { queuedPointer_.push_back({PointerKind::Up, screen}); }
void Input::wheel(float notches) {
  // A single NaN would turn the frame's whole wheel sum into NaN, so such input is dropped before
  // it is added.
  if (std::isfinite(notches)) queuedWheel_ += notches;
}
bool isDeveloperKey(Key key) {
  switch (key) {
    case Key::Q:
    case Key::C:
    case Key::X:
    case Key::L:
    case Key::Y:
    case Key::B: return true;
    default: return false;
  }
}

bool developerKeysBuilt() {
#ifdef FOODSTALL_DEVELOPER_KEYS
  return true;
#else
  return false;
#endif
}

void Input::keyDown(Key key) {
  if (developerKeys || !isDeveloperKey(key)) queuedKeys_.push_back({key, true});
}
void Input::keyUp(Key key) {
  if (developerKeys || !isDeveloperKey(key)) queuedKeys_.push_back({key, false});
}

// ---- frame ----

void Input::beginFrame(Engine& engine) {
  screenSize_ = engine.screenSize;
  // A shielded press stays shielded up to the frame of its release.
  if (!held_) shielded_ = false;
  pressed_ = released_ = false;
  framePointer_.clear();
  for (const auto& raw : queuedPointer_) {
    // Moves are folded into the position here and go no further; the last event of the frame
    // decides where the pointer is.
    position_ = raw.screen;
    // A down while held or an up while free is a stray event: it only moves the pointer.
    if (raw.kind == PointerKind::Down && !held_) {
      held_ = pressed_ = true;
      // Down, up, down queued together give three transitions, with held_, pressed_ and released_
      // all true afterwards.
      framePointer_.push_back(raw);
    } else if (raw.kind == PointerKind::Up && held_) {
      held_ = false;
      released_ = true;
      framePointer_.push_back(raw);
    }
  }
  queuedPointer_.clear();
  wheel_ = std::exchange(queuedWheel_, 0.0f);

  for (auto& state : keys_) state.pressed = state.released = false;
  for (const auto& raw : queuedKeys_) {
    auto& state = keys_[index(raw.key)];
    // The edge flags are only set in this loop, never cleared, so a down and an up in one frame
    // leave pressed and released true and held false.
    if (raw.down && !state.held) state.held = state.pressed = true;
    if (!raw.down && state.held) {
      state.held = false;
      state.released = true;
    }
  }
  queuedKeys_.clear();
}

void Input::dispatchPointer(Engine& engine) {
  bool pressedNow = false;
  for (const auto& transition : framePointer_) {
    if (transition.kind == PointerKind::Down) {
      const auto hits = RaycastUI(engine, transition.screen);
      // The shield is known only from here on, so GetMouseButtonDown has to be read after dispatch
      // to honour it.
      shielded_ = !hits.empty() && onShield(hits.front());
      target_ = pickPointerTarget(transition.screen, hits);
      targetHeld_ = pressedNow = true;
      handedOver_ = false;
      lastSent_ = pressedAt_ = transition.screen;
      send(&Component::OnPointerDown, transition.screen);
    } else if (targetHeld_) {
      // The release goes to the object that took the press, wherever the pointer is now.
      send(&Component::OnPointerUp, transition.screen);
      target_ = {};
      targetHeld_ = false;
    }
  }
  // A held pointer sends a drag each frame even when it has not moved; the delta is then zero. The
  // frame of the press itself sends none.
  if (targetHeld_ && !pressedNow) {
    handOverDrag();
    send(&Component::OnPointerDrag, position_);
  }
}

void Input::handOverDrag() {
  GameObject* pressed = target_.object.get();
  if (handedOver_ || !target_.ui || !pressed) return;
  const Vec2 moved = position_ - pressedAt_;
  // On a 540 x 960 screen the threshold is 0.012 * 960 = 11.52 pixels. Both sides are squared
  // below, which spares a square root.
  const float threshold = kDragThreshold * std::max(screenSize_.x, screenSize_.y);
  if (moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
  handedOver_ = true;  // decided once per press
  for (auto& c : pressed->components())
    if (c->isActiveAndEnabled() && c->keepsDrag()) return;
  for (GameObject* above = pressed->parent(); above; above = above->parent()) {
    for (auto& c : above->components()) {
      // The search goes outwards from the parent, so the nearest capturing ancestor takes the
      // drag.
      if (!c->isActiveAndEnabled() || !c->capturesDrag()) continue;
      const auto components = pressed->components();
      for (const auto& p : components)
        if (p->isActiveAndEnabled() && p->receivesPointer()) p->OnPointerCancel();
      target_ = {Ref<GameObject>(above), true};
      // The new target gets its down at the original press point with a zero delta, and the drag
      // that follows carries the whole distance: pressed at y 100 and now at 115, it receives 15
      // at once.
      lastSent_ = pressedAt_;
      send(&Component::OnPointerDown, pressedAt_);
      return;
    }
  }
}

void Input::endFrame() { framePointer_.clear(); }

bool Input::busy() const {
  if (!queuedPointer_.empty() || !queuedKeys_.empty() || queuedWheel_ != 0 || wheel_ != 0 || held_ || pressed_ || released_)
    return true;
  return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.held || k.pressed || k.released; });
}

void Input::send(void (Component::*handler)(const PointerEvent&), Vec2 screen) {
  const PointerEvent event{screen, worldPoint(screen), screen - lastSent_};
  // Updated before the target is checked, so the delta stays relative to the last event even when
  // nobody receives it.
  lastSent_ = screen;
  GameObject* object = target_.object.get();
  if (!object) return;
  // Handlers may add or destroy components; walk a copy that keeps them alive.
  const auto components = object->components();
  for (const auto& c : components) {
    // Checked again before each call, because an earlier handler may have disabled this component
    // or deactivated the object.
    if (!c->isActiveAndEnabled() || (target_.ui && !c->receivesPointer())) continue;
    ((*c).*handler)(event);
  }
}

}  // namespace eng
