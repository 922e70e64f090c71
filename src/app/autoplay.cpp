/*
 * Plays the game through pointer input by working off a queue of small steps, one run of the front
 * step per frame. Each tick first handles a scene change, the stuck limit, the end of the run and
 * a change of overlay, and asks the planner for the current scene or overlay only when the queue
 * is empty. A step is a closure that returns true once it is over. Its progress sits behind shared
 * pointers, because tick runs a copy of the step. A missed control empties the queue, so the next
 * frame plans again from what is on screen.
 */
#include "app/autoplay.h"

#include <memory>
#include <string>
#include <vector>

#include "app/screen_lookup.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/rect_mask.h"
#include "engine/scroll_view.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

using screen::countdownOver;
using screen::overlayShown;
using screen::shown;

AutoPlayer::AutoPlayer(int orders, std::uint32_t seed) : ordersWanted_(orders), random_(seed ^ 0x5eed5eedu) {}

// The draw lies in [0, 1), so p = 0 never hits and p = 1 hits every time.
bool AutoPlayer::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
int AutoPlayer::pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

// Cash, level, reviews, foods and looks come from the stored preferences, so they include what was
// there before this run; orders, guided and presents are this player's own counts.
std::string AutoPlayer::summary() const {
  return "autoplay: orders=" + std::to_string(served_) + " cash=" + std::to_string(PlayerPrefs::GetInt(pref_keys::TotalCash)) +
         " level=" + std::to_string(PlayerPrefs::GetInt(pref_keys::ProgreesLevel)) +
         " reviews=" + std::to_string(PlayerPrefs::GetReviewList(pref_keys::listofreview).size()) +
         " foods=" + std::to_string(PlayerPrefs::GetIntList(pref_keys::foodlist).size()) + " looks=" +
         std::to_string(PlayerPrefs::GetInt("Item1")) + "," + std::to_string(PlayerPrefs::GetInt("Item2")) + "," +
         std::to_string(PlayerPrefs::GetInt("Item3")) + "," + std::to_string(PlayerPrefs::GetInt("Item4")) +
         " guided=" + std::to_string(guided_) + " presents=" + std::to_string(presents_);
}

// ---- steps ----

void AutoPlayer::act(std::string what, std::vector<script::Command> commands) {
  // All commands go into one runner and so make up a single step of the queue, each under the same
  // label.
  std::vector<script::Line> lines;
  for (auto& command : commands) lines.push_back({0, what, std::move(command)});
  auto runner = std::make_shared<ScriptRunner>(std::move(lines), nullptr);
  // The closure keeps a plain pointer to the player, so the player must stay at its address while
  // steps are queued.
  steps_.push_back({what, [this, runner](eng::Engine& engine) {
                      auto status = runner->tick(engine);
                      // A control that is not there (yet) is no failure: look again and re-plan.
                      if (status == ScriptRunner::Status::Failed) missed_ = runner->error();
                      // Failure ends the step as well; tick then finds missed_ filled and drops
                      // the rest of the queue.
                      return status != ScriptRunner::Status::Running;
                    }});
}

void AutoPlayer::wait(double seconds, std::string what) {
  act(std::move(what), {script::Wait{seconds}});
}

void AutoPlayer::tap(const std::string& object, double thenWait) {
  act("tapping " + object, {script::Tap{object}});
  if (thenWait > 0) wait(thenWait, "after tapping " + object);
}

void AutoPlayer::tapObject(eng::GameObject& object, double thenWait) {
  tapAt(object.name, [target = eng::Ref<eng::GameObject>(&object)]() -> std::optional<eng::Vec2> {
    auto* o = target.get();
    return o ? ScriptRunner::screenPointOf(*o) : std::nullopt;  // gone meanwhile: nothing to tap
  }, thenWait);
}

void AutoPlayer::tapAt(std::string what, std::function<std::optional<eng::Vec2>()> where, double thenWait) {
  auto frame = std::make_shared<int>(0);
  auto point = std::make_shared<eng::Vec2>();
  // Press and release fall on two successive frames. The point is worked out once, on the press,
  // so the release lands on the same spot even if the object has moved.
  steps_.push_back({"tapping " + what, [where = std::move(where), frame, point](eng::Engine& engine) {
                      if ((*frame)++ == 0) {
                        auto at = where();
                        if (!at) return true;
                        *point = *at;
                        engine.input().pointerDown(*point);
                        return false;
                      }
                      engine.input().pointerUp(*point);
                      return true;
                    }});
  if (thenWait > 0) wait(thenWait, "after tapping " + what);
}

namespace {

// Where `object` is tapped, when its list's window shows it; nothing while it lies outside.
std::optional<eng::Vec2> pointInSight(const eng::GameObject& object) {
  const auto point = ScriptRunner::screenPointOf(object);
  const auto window = eng::ClipRectOf(object);
  // An object without a clipping window counts as in sight wherever it has a screen point.
  if (!point || (window && !window->contains(*point))) return std::nullopt;
  return point;
}

// Climbs from the object through its parents; the nearest list decides, and without one nothing is
// moving.
bool listMoving(const eng::GameObject& object) {
  for (const eng::GameObject* o = &object; o; o = o->parent())
    if (auto* list = o->GetComponent<eng::ScrollView>()) return list->moving();
  return false;
}

}  // namespace

void AutoPlayer::tapInSight(eng::Engine& engine, const std::string& name, double thenWait) {
  auto* object = engine.Find(name);
  // Without a clipping window there is nothing to scroll, so a plain tap by name does; a name that
  // is not found goes the same way.
  if (!object || !eng::ClipRectOf(*object)) {
    tap(name, thenWait);
    return;
  }
  // The finger goes from the window's middle by as far as the object lies from it, and rests
  // before it lifts, so the list follows it and does not fling on.
  constexpr int kMoves = 36, kStillFrames = 10;
  const eng::Ref<eng::GameObject> target(object);
  auto frame = std::make_shared<int>(0);
  auto from = std::make_shared<eng::Vec2>(), to = std::make_shared<eng::Vec2>();
  steps_.push_back({"dragging " + name + " into sight", [target, frame, from, to](eng::Engine& e) {
                      const int now = (*frame)++;
                      if (now == 0) {
                        auto* o = target.get();
                        const auto window = o ? eng::ClipRectOf(*o) : std::nullopt;
                        const auto point = o ? ScriptRunner::screenPointOf(*o) : std::nullopt;
                        // Already in sight, or gone: the step ends before any press, and the steps
                        // queued below follow.
                        if (!window || !point || pointInSight(*o)) return true;
                        *from = window->center();
                        *to = *from - (*point - *from);
                        // With the window's middle at y = 400 and the object at y = 700, the
                        // finger ends at 400 - 300 = 100, and a list that follows it brings the
                        // object to 400.
                        e.input().pointerDown(*from);
                      } else if (now <= kMoves) {
                        // Frame 18 of 36 is halfway, and frame 36 is exactly on the end point.
                        e.input().pointerMove(*from + (*to - *from) * (static_cast<float>(now) / kMoves));
                      } else if (now == kMoves + kStillFrames) {
                        // Frames 37 to 45 send no input, which is the rest before the lift on
                        // frame 46.
                        e.input().pointerUp(*to);
                        return true;
                      }
                      return false;
                    }});
  // The limit of 2 seconds keeps a list that does not settle from holding up the queue.
  waitUntil(name + " to come to rest", [target](eng::Engine&) {
    auto* o = target.get();
    return !o || !listMoving(*o);
  }, 2);
  // The position is looked up afresh, since the list may have stopped short; an object still
  // outside the window gets no tap.
  tapAt(name, [target]() -> std::optional<eng::Vec2> {
    auto* o = target.get();
    return o ? pointInSight(*o) : std::nullopt;
  }, thenWait);
}

void AutoPlayer::waitUntil(std::string what, std::function<bool(eng::Engine&)> until, double timeout) {
  // The clock starts when the step first runs, not when it is queued, so time spent on earlier
  // steps does not count. A timeout of 0 means no limit of its own.
  auto started = std::make_shared<double>(-1);
  steps_.push_back({"waiting for " + what, [until = std::move(until), started, timeout](eng::Engine& engine) {
                      const double now = engine.time().realtimeSinceStartup;
                      if (*started < 0) *started = now;
                      return until(engine) || (timeout > 0 && now - *started >= timeout);
                    }});
}

// The offer's video is asked for once; the second time the offer shows it is closed.
bool AutoPlayer::planOffer(eng::Engine& engine, bool& tried, double afterWatch) {
  if (shown(engine, "errorpopup")) {
    wait(0.3, "the ad error to close");
  } else if (shown(engine, "watchgpopup")) {
    // The flag belongs to the caller and must outlast this plan, or the video would be asked for
    // again each time the offer shows.
    if (!tried) {
      tried = true;
      tap("WatchAd", afterWatch);
    } else {
      tap("CloseWatchPopup", 1);
    }
  } else {
    return false;
  }
  return true;
}

// ---- the frame ----

AutoPlayer::Status AutoPlayer::tick(eng::Engine& engine) {
  const double now = engine.time().realtimeSinceStartup;
  const std::string scene = engine.activeSceneName();
  if (scene != scene_) {
    scene_ = scene;
    sceneSince_ = now;
    ++sceneVisit_;
    steps_.clear();
    phase_ = 0;
    // Kept on arrival at the main menu and cleared on arrival in any other scene.
    if (scene_ != "2_Main Menu") vipTried_ = false;
    doubleTried_ = false;
    // A finger still down from the last scene (the scrubber) comes off the screen first.
    auto& input = engine.input();
    if (input.GetMouseButton(0)) input.pointerUp(input.mousePosition());
  }
  // Only a scene change restarts this clock; finished steps and overlays do not.
  if (now - sceneSince_ > kStuckSeconds) {
    error_ = "autoplay: stuck in scene '" + scene_ + "' for " + std::to_string(static_cast<int>(kStuckSeconds)) +
             " s, " + (steps_.empty() ? std::string("with nothing left to do") : steps_.front().what) +
             (lastMiss_.empty() ? "" : " (last miss: " + lastMiss_ + ")");
    return Status::Failed;
  }
  // Served orders are the player's own claims (a stored total may be anything); each is counted
  // once the main menu's progress bar has taken it.
  // A present of the calendar is claimed before the player leaves; the menu opens the calendar
  // in its first frames.
  if (scene_ == "2_Main Menu" && served_ >= ordersWanted_ && PlayerPrefs::GetInt(pref_keys::AllowProgressBar) == 0 &&
      !shown(engine, "levelPopup") && !shown(engine, "ItemUnlock_PopUp") && now - sceneSince_ >= 1 &&
      !presentWaiting(engine))
    return Status::Done;
  if (const bool overlay = overlayShown(engine); overlay != onOverlay_) {
    // What was planned for the scene beneath starts afresh once the overlay has gone.
    onOverlay_ = overlay;
    // Unlike on a scene change, phase_ is kept, so the scene's plan goes on from the stage it had
    // reached.
    steps_.clear();
    auto& input = engine.input();
    // The dropped step may have been between its press and its release, and nothing else would
    // lift that finger.
    if (input.GetMouseButton(0)) input.pointerUp(input.mousePosition());
  }
  if (steps_.empty()) onOverlay_ ? planOverlay(engine) : plan(engine);
  // A planner may find nothing to do yet; it is asked again on the next frame.
  if (steps_.empty()) return Status::Running;
  auto step = steps_.front();  // a copy: running it may plan new steps
  const bool over = step.run(engine);
  if (!missed_.empty()) {
    // Remembered beyond the re-plan so that the stuck message can name the last miss.
    lastMiss_ = std::move(missed_);
    missed_.clear();
    steps_.clear();
    return Status::Running;
  }
  // Steps appended during the run stand behind this one, so the pop still removes the right step;
  // the check covers a run that emptied the queue.
  if (over && !steps_.empty()) steps_.pop_front();
  return Status::Running;
}

void AutoPlayer::plan(eng::Engine& engine) {
  if (scene_ == "7_Starting Tutorial") planStartingTutorial(engine);
  else if (scene_ == "2_Main Menu") planMainMenu(engine);
  else if (scene_ == "3_Wash Scene") planWashing(engine);
  else if (scene_ == "4_Cook") planCooking(engine);
  else if (scene_ == "6_Eating Scene") planEating(engine);
  else wait(0.5, "the next scene");  // start-up, loading screen, delivery: nothing to touch
}

void AutoPlayer::planOverlay(eng::Engine& engine) {
  // The consent form is dealt with before any ad card, and the queue ends there so that the next
  // plan looks at the screen again.
  if (shown(engine, "ConsentForm")) {
    wait(1.5, "the consent form to be read");
    tap("ConsentAgree", 0.5);
    return;
  }
  // Also over once no card shows, so a card that goes away by itself does not hold the player
  // here.
  waitUntil("the ad's close button", [](eng::Engine& e) {
    return !shown(e, "AdCard") || (shown(e, "CloseAd") && countdownOver(e));
  });
  tap("CloseAd", 0.5);
}

// The introduction: read each message, then Next.
void AutoPlayer::planStartingTutorial(eng::Engine&) {
  // One plan covers one message; when its steps are done the empty queue brings the next plan,
  // until the scene changes.
  waitUntil("the Next button", [](eng::Engine& e) { return shown(e, "NextBtn"); });
  wait(2.5, "the message to be read");
  tap("NextBtn", 0.5);
}
