/*
 * Animates values by reading a start value through a getter and writing eased values back through
 * a setter. A new tween waits in added_ until the next update moves it to running_; there advance
 * uses up the delay, starts the tween, finds the loop it is in and has showLoop apply the eased
 * value. A tween that ends during a walk of the lists is only marked finished_, and the outermost
 * update erases it afterwards. Together with the busy_ count this lets callbacks create, kill or
 * clear tweens while a walk is under way.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace eng {
namespace {

// These overloads give ValueTween one spelling for all four Tweenable types. Color works channel
// by channel, alpha included, without clamping, so an overshooting ease can hand the setter
// channels outside the start and end colours.
float plus(float a, float b) { return a + b; }
Vec2 plus(Vec2 a, Vec2 b) { return a + b; }
Vec3 plus(Vec3 a, Vec3 b) { return a + b; }
Color plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

float minus(float a, float b) { return a - b; }
Vec2 minus(Vec2 a, Vec2 b) { return a - b; }
Vec3 minus(Vec3 a, Vec3 b) { return a - b; }
Color minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

float scaled(float a, float s) { return a * s; }
Vec2 scaled(Vec2 a, float s) { return a * s; }
Vec3 scaled(Vec3 a, float s) { return a * s; }
Color scaled(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

float magnitude(float a) { return std::abs(a); }
float magnitude(Vec2 a) { return a.length(); }
float magnitude(Vec3 a) { return a.length(); }
float magnitude(Color a) { return std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b + a.a * a.a); }

template <Tweenable T>
class ValueTween final : public Tween {
 public:
  ValueTween(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : Tween(std::move(target), duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 private:
  void begin(bool relative) override {
    start_ = getter_();
    // With a start of 5 and an end argument of 3, a relative tween ends at 8 and changes by 3; an
    // absolute one ends at 3 and changes by -2.
    if (relative) end_ = plus(start_, end_);
    change_ = minus(end_, start_);
  }
  // At exactly 1 the stored end is used, because start + change may miss it by a rounding error.
  void apply(float eased, float) override { setter_(eased == 1 ? end_ : plus(start_, scaled(change_, eased))); }
  void shift(int loops) override {
    // change_ itself stays as it is, so each incremental loop covers the same distance.
    T step = scaled(change_, static_cast<float>(loops));
    start_ = plus(start_, step);
    end_ = plus(end_, step);
  }
  float distance() const override { return magnitude(change_); }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  T change_{};
};

}  // namespace

// ---- targets ----

TweenTarget TweenTarget::of(GameObject& object) {
  return {&object, &object, [ref = Ref<GameObject>(&object)] { return static_cast<bool>(ref); }};
}

TweenTarget TweenTarget::of(Component& component) {
  // The key is the component but the owner is its object, so Kill with the object's address passes
  // over this tween while killObject still ends it.
  return {&component, &component.gameObject(), [ref = Ref<Component>(&component)] { return static_cast<bool>(ref); }};
}

// ---- builder ----

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  // Any negative count becomes -1, the mark for endless loops, and 0 becomes 1, so a finite tween
  // plays at least once.
  loops_ = count < 0 ? -1 : std::max(1, count);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  realTime_ = realTime;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  speedBased_ = speedBased;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

// ---- running ----

void Tween::start() {
  started_ = true;
  // Must come before distance(), which measures the change that begin works out.
  begin(relative_);
  if (!speedBased_) return;
  float speed = duration_;
  if (speed <= 0) {
    log::error("tween speed must be above 0; jumping to the end");
    duration_ = 0;
    return;
  }
  // Until here duration_ held the speed: 300 units at 150 per second become 2 seconds. A distance
  // of 0 gives a duration of 0, which advance finishes at once.
  duration_ = distance() / speed;
}

void Tween::advance(float delta) {
  if (!started_) {
    delay_ -= delta;
    if (delay_ > 0) return;
    // With 0.05 s of delay left and a frame of 0.2 s, delay_ drops to -0.15 and the tween starts
    // 0.15 s in.
    delta = -delay_;  // the part of this frame left after the delay
    start();
  } else if (delta <= 0) {
    return;  // a stopped clock leaves the value alone for whoever else sets it
  }
  // Also keeps the divisions below from dividing by zero. Even an endless tween ends here, since
  // its loops take no time.
  if (duration_ <= 0) {
    finish();
    return;
  }
  elapsed_ += delta;
  if (elapsed_ >= duration_) {
    // Whole loops at once, so a long frame or a tiny duration never spins.
    int whole = static_cast<int>(std::min(elapsed_ / duration_, 1e6f));
    if (loops_ >= 0 && loopsDone_ + whole >= loops_) {
      finish();
      return;
    }
    loopsDone_ += whole;
    // With a duration of 1 and 2.5 elapsed, two loops are done and 0.5 remains. The max catches a
    // remainder that rounding pushed just below zero.
    elapsed_ = std::max(0.f, elapsed_ - static_cast<float>(whole) * duration_);
    if (loopType_ == LoopType::Incremental) shift(whole);
  }
  showLoop(elapsed_ / duration_);
  if (onUpdate_) onUpdate_();
}

void Tween::showLoop(float fraction) {
  bool backwards = loopType_ == LoopType::Yoyo && loopsDone_ % 2 == 1;
  fraction = std::clamp(fraction, 0.f, 1.f);
  // Reversed before the ease, so the way back retraces the same curve: a quarter into a backward
  // leg shows what three quarters showed going forward.
  float linear = backwards ? 1 - fraction : fraction;
  apply(evaluate(ease_, linear), linear);
}

void Tween::finish() {
  bool forever = loops_ < 0;
  if (!forever) {
    int last = loops_ - 1;
    // Moves on by the loops not yet played. Going from 0 to 10 in 3 loops with none done, this
    // shifts by 2 and the tween ends at 30.
    if (loopType_ == LoopType::Incremental) shift(last - loopsDone_);
    // showLoop takes the yoyo direction from this: with 2 loops the last is number 1, a backward
    // leg, so the value ends at its start.
    loopsDone_ = last;
  }
  showLoop(1);
  // Set before the callbacks, so a Kill of the same key from inside them skips this tween instead
  // of finishing it again.
  finished_ = true;
  if (onUpdate_) onUpdate_();
  if (forever || !onComplete_) return;
  // Moved out first: the callback may clear the manager, which destroys this tween.
  auto callback = std::move(onComplete_);
  callback();
}

void Tween::complete() {
  // A tween still in its delay has not read its start value, and a relative end or a speed cannot
  // be worked out without it.
  if (!started_) start();
  finish();
}

// ---- manager ----

template <Tweenable T>
Tween& TweenManager::To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
                        std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
  return add(std::make_unique<ValueTween<T>>(std::move(target), std::move(getter), std::move(setter), end, duration));
}

// The template's body lives here, so every type allowed by Tweenable needs its own instantiation;
// a new type also needs the helper overloads at the top.
template Tween& TweenManager::To<float>(TweenTarget, std::function<float()>, std::function<void(float)>, float, float);
template Tween& TweenManager::To<Vec2>(TweenTarget, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween& TweenManager::To<Vec3>(TweenTarget, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween& TweenManager::To<Color>(TweenTarget, std::function<Color()>, std::function<void(Color)>, Color, float);

Tween& TweenManager::add(std::unique_ptr<Tween> tween) {
  // Replaces an ease that a custom tween was given before being added; SetEase on the returned
  // reference comes later and wins.
  tween->ease_ = defaultEase;
  added_.push_back(std::move(tween));
  return *added_.back();
}

int TweenManager::Kill(const void* key, bool complete) {
  ++busy_;
  int stopped = 0;
  for (auto* list : {&running_, &added_}) {
    // Tweens that completion callbacks create meanwhile are not part of this kill.
    std::size_t count = list->size();
    // Walks by index because a callback may append to added_ and move its storage. The tweens
    // themselves are held by pointer and stay where they are.
    for (std::size_t i = 0; i < count; ++i) {
      Tween& tween = *(*list)[i];
      if (tween.finished_ || tween.key() != key) continue;
      ++stopped;
      if (complete && tween.targetAlive())
        tween.complete();
      else
        tween.finished_ = true;
    }
  }
  --busy_;
  return stopped;
}

bool TweenManager::IsTweening(const void* key) const {
  for (auto* list : {&running_, &added_})
    for (auto& tween : *list)
      if (!tween->finished_ && tween->key() == key) return true;
  return false;
}

int TweenManager::activeCount() const {
  int count = 0;
  for (auto* list : {&running_, &added_})
    for (auto& tween : *list) count += tween->finished_ ? 0 : 1;
  return count;
}

bool TweenManager::moving() const {
  for (auto* list : {&running_, &added_})
    for (auto& tween : *list) {
      if (tween->finished_ || !tween->targetAlive()) continue;
      const GameObject* owner = tween->target_.owner;
      // Only an endless tween without an update callback, on an inactive owner, is passed over.
      if (tween->loops_ >= 0 || tween->onUpdate_ || !owner || owner->activeInHierarchy()) return true;
    }
  return false;
}

void TweenManager::update(const Time& time) {
  ++busy_;
  for (auto& tween : added_) running_.push_back(std::move(tween));
  added_.clear();
  // Callbacks only append to added_, so running_ keeps its size during the walk.
  for (std::size_t i = 0, count = running_.size(); i < count; ++i) {
    Tween& tween = *running_[i];
    if (tween.finished_) continue;
    if (!tween.targetAlive()) {
      tween.finished_ = true;
      continue;
    }
    tween.advance(tween.realTime_ ? time.unscaledDeltaTime : time.deltaTime);
  }
  --busy_;
  // A nested update, or one called from a Kill callback, must not erase tweens that an outer walk
  // still refers to.
  if (busy_ == 0) std::erase_if(running_, [](const auto& tween) { return tween->finished_; });
}

void TweenManager::clear() {
  for (auto* list : {&running_, &added_})
    for (auto& tween : *list) tween->finished_ = true;
  if (busy_ > 0) return;  // the tweens may be inside their own callbacks
  running_.clear();
  added_.clear();
}

void TweenManager::killObject(const GameObject& object) {
  for (auto* list : {&running_, &added_})
    for (auto& tween : *list) {
      if (tween->finished_) continue;
      const GameObject* owner = tween->target_.owner;
      // A gone target may have left its owner pointer dangling, so it is checked first.
      if (!tween->targetAlive() || (owner && (owner == &object || owner->isChildOf(object))))
        tween->finished_ = true;
    }
}

}  // namespace eng
