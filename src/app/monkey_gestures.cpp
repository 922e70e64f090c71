/*
 * Turns dice rolls into a queue of timed touches and feeds it to the engine's input, at most one
 * entry per call of play. Each gesture is appended with rising times, and play looks at the front
 * entry alone. held_ and pointer_ record the press now in force and where it is. Targets are
 * chosen when a gesture is planned, not when it is played, so a touch can land on something that
 * has appeared since.
 */
#include "app/monkey_gestures.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/dice.h"
#include "app/refused_tap_promise.h"
#include "app/screen_lookup.h"
#include "app/script_runner.h"
#include "app/two_places.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/popup_animator.h"
#include "engine/touch_area.h"
#include "engine/ui.h"
#include "engine/ui_raycast.h"

namespace {

// The longest of a child's long presses.
constexpr double kLongestPress = 2.8;
// How often a gesture goes where the tutorial's hand points, while it shows.
constexpr double kFollowHandChance = 0.3;

}  // namespace

void MonkeyGestures::tapAt(eng::Vec2 point, double now) {
  // Goes behind whatever already waits: the queue is not sorted, so an earlier entry with a later
  // time holds this tap back.
  touches_.push_back({Touch::Kind::Down, now, point});
  touches_.push_back({Touch::Kind::Up, now + 0.05, point});
}

void MonkeyGestures::pressBack(double now) { touches_.push_back({Touch::Kind::Back, now}); }

// The queued Up is dropped with the rest of the gesture, so without the release the input would be
// left with a pointer down.
void MonkeyGestures::stop(eng::Engine& engine) {
  release(engine);
  touches_.clear();
}

std::optional<eng::Vec2> MonkeyGestures::randomControl(eng::Engine& engine) {
  std::vector<eng::Vec2> points;
  // Buttons that wait too: a child taps them, and they must answer.
  for (auto* control : engine.FindObjectsOfType<eng::Selectable>())
    if (control->enabled() && (control->interactable || dynamic_cast<eng::Button*>(control)))
      if (auto point = ScriptRunner::screenPointOf(control->gameObject()); point && screen::tappableAt(engine, *point))
        points.push_back(*point);
  // Touch areas only have to lie on the screen; the controls above must also pass tappableAt.
  for (auto* area : engine.FindObjectsOfType<eng::TouchArea>())
    if (area->enabled())
      if (auto point = ScriptRunner::screenPointOf(area->gameObject());
          point && point->x >= 0 && point->y >= 0 && point->x <= engine.screenSize.x && point->y <= engine.screenSize.y)
        points.push_back(*point);
  // Without this the index below would reach into an empty vector.
  if (points.empty()) return std::nullopt;
  return points[dice_.below(points.size())];
}

eng::Vec2 MonkeyGestures::randomPoint(eng::Engine& engine) {
  return {static_cast<float>(dice_.uniform(0, engine.screenSize.x)), static_cast<float>(dice_.uniform(0, engine.screenSize.y))};
}

void MonkeyGestures::plan(eng::Engine& engine, double now, bool mayRestart) {
  // Things that move draw taps: a child taps during every transition and popup animation.
  bool moving = engine.loadPending() || !screen::openPopup(engine).empty();
  for (auto* popup : engine.FindObjectsOfType<eng::PopupAnimator>()) moving = moving || popup->isPlaying();
  // The gesture starts at once in 60 % of cases while something moves and 25 % otherwise, else
  // after 0.05 to 0.8 s. The branches below move `at` on as they queue touches.
  double at = now + (dice_.chance(moving ? 0.6 : 0.25) ? 0 : dice_.uniform(0.05, 0.8));
  // While a hand shows, 30 % of targets are its point, 0.7 × 0.8 = 56 % a control and 14 % a
  // random point. With no control to choose, that share falls through to a random point too.
  const auto target = [&] {
    // Now and then a child does what the tutorial's hand shows.
    if (auto hand = screen::shownHand(engine); hand && dice_.chance(kFollowHandChance)) return hand->point;
    if (dice_.chance(0.8))
      if (auto control = randomControl(engine)) return *control;
    return randomPoint(engine);
  };
  // Leaves `at` at the release, so the gap to a following tap is measured from there and two
  // presses never overlap.
  auto tap = [&](eng::Vec2 point) {
    touches_.push_back({Touch::Kind::Down, at, point});
    at += dice_.uniform(0.02, 0.12);
    touches_.push_back({Touch::Kind::Up, at, point});
  };
  // One roll picks the gesture by cumulative limits: 45 % single taps, 20 % multiple taps, 9 %
  // drags, 9 % circles, 7 % long presses, 4 % the back key, 0.5 % a restart. A refused restart
  // joins the rest, a tap anywhere.
  const double kind = dice_.uniform(0, 1);
  // Radii are given for a screen 1080 wide; at 540 the scale is 0.5 and a radius of 100 becomes
  // 50.
  const float scale = engine.screenSize.x / 1080.f;
  if (kind < 0.45) {
    tap(target());
  } else if (kind < 0.65) {  // a double or triple tap, 20 to 300 ms between the taps
    const eng::Vec2 point = target();
    const int taps = dice_.chance(0.6) ? 2 : 3;
    for (int i = 0; i < taps; ++i) {
      if (i > 0) at += dice_.uniform(0.02, 0.3);
      tap(point);
    }
  } else if (kind < 0.74) {  // a drag
    const eng::Vec2 from = target(), to = randomPoint(engine);
    const int moves = static_cast<int>(dice_.uniform(6, 20));
    // The shortest time it can take: 19 moves in 0.2 s fall due about 10 ms apart, but at one
    // entry a frame they need about 0.3 s at 60 frames a second.
    const double seconds = dice_.uniform(0.2, 1.0);
    touches_.push_back({Touch::Kind::Down, at, from});
    for (int i = 1; i <= moves; ++i) {
      // Runs up to exactly 1, so the last move is on `to`. With 10 moves from x 100 to x 300, the
      // fifth has t = 0.5 and lands on x 200.
      const float t = static_cast<float>(i) / moves;
      touches_.push_back({Touch::Kind::Move, at + seconds * t, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
    }
    touches_.push_back({Touch::Kind::Up, at + seconds, to});
  } else if (kind < 0.83) {  // circles around a control
    const eng::Vec2 centre = target();
    const float radius = static_cast<float>(dice_.uniform(40, 250)) * scale;
    const double turns = dice_.uniform(1, 8), seconds = turns * dice_.uniform(0.5, 1.2);
    // Twenty moves a turn, 18 degrees apart; 2.5 turns make 50 moves. At least one turn is rolled,
    // so the divisions by `moves` never meet zero.
    const int moves = static_cast<int>(turns * 20);
    // The press is at angle 0 on the rim, where the first move carries on without a jump.
    touches_.push_back({Touch::Kind::Down, at, {centre.x + radius, centre.y}});
    for (int i = 1; i <= moves; ++i) {
      const double angle = 2 * std::numbers::pi * turns * i / moves;
      touches_.push_back({Touch::Kind::Move, at + seconds * i / moves,
                          {centre.x + radius * static_cast<float>(std::cos(angle)), centre.y + radius * static_cast<float>(std::sin(angle))}});
    }
    // The number of turns need not be whole, so the finger lifts wherever the last move left it.
    touches_.push_back({Touch::Kind::Up, at + seconds, touches_.back().point});
  } else if (kind < 0.9) {  // a long press
    const eng::Vec2 point = target();
    touches_.push_back({Touch::Kind::Down, at, point});
    touches_.push_back({Touch::Kind::Up, at + dice_.uniform(0.8, kLongestPress), point});
  } else if (kind < 0.94) {
    pressBack(at);
  } else if (kind < 0.945 && now - lastRestartAt_ > 60 && mayRestart) {
    // Counted from the planning, not the playing. It starts at 0, so the first minute of a run has
    // no restart either.
    lastRestartAt_ = now;
    touches_.push_back({Touch::Kind::Restart, at});
  } else {
    tap(randomPoint(engine));
  }
}

void MonkeyGestures::release(eng::Engine& engine) {
  if (held_) engine.input().pointerUp(pointer_);
  held_ = false;
}

void MonkeyGestures::play(eng::Engine& engine, double now, RefusedTapPromise& refused) {
  // Touches that are overdue together still go one per call, so the engine gets a step between a
  // press and its release.
  if (touches_.empty() || touches_.front().at > now) return;
  // Copied and removed before it is handled, because Back puts an entry in front and Restart
  // clears the queue.
  const Touch touch = touches_.front();
  touches_.pop_front();
  auto& input = engine.input();
  switch (touch.kind) {
    case Touch::Kind::Down: {
      // A press still in force is ended at its old point first, so the input never gets two downs
      // in a row.
      if (held_) input.pointerUp(pointer_);
      pointer_ = touch.point;
      held_ = true;
      ++taps_;
      input.pointerDown(pointer_);
      // Each touch in the log, so a seed's run can be followed to its broken promise.
      auto* target = eng::pickPointerTarget(pointer_, eng::RaycastUI(engine, pointer_)).object.get();
      // Told of a press on nothing as well, with a null target.
      refused.pressed(target);
      eng::log::info("monkey: touch at " + twoPlaces(pointer_.x) + "," + twoPlaces(pointer_.y) + " on " +
                     (target ? "'" + target->name + "'" : std::string("nothing")));
      break;
    }
    case Touch::Kind::Move:
      pointer_ = touch.point;
      if (held_) input.pointerMove(pointer_);
      break;
    case Touch::Kind::Up:
      pointer_ = touch.point;
      if (held_) input.pointerUp(pointer_);
      held_ = false;
      break;
    case Touch::Kind::Back:
      eng::log::info("monkey: back key");
      // Pressed in this frame, let go in the next.
      input.keyDown(eng::Key::Escape);
      // Put in front so the key is let go before anything else queued is played.
      touches_.push_front({Touch::Kind::BackUp, now});
      break;
    case Touch::Kind::BackUp:
      input.keyUp(eng::Key::Escape);
      break;
    case Touch::Kind::Restart:
      eng::log::info("monkey: the scene flow starts again");
      // Touches aimed at the old scene must not be played in the new one.
      stop(engine);
      engine.LoadScene(0);
      break;
  }
}
