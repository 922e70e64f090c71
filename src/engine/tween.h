#pragma once
// Tweens: a property moves from the value it has when the tween starts to an end value over a
// duration (or at a speed), shaped by an ease, on game or real time, with loops and callbacks.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/time.h"

namespace eng {

class GameObject;
class Component;

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // each loop is one leg, alternately forwards and backwards
  Incremental,  // each loop continues from where the last ended, by the same change
};

// What a tween animates. `key` identifies it for Kill (the object for node tweens, the
// component for component properties); `owner` is the object whose destruction ends the tween;
// `alive` says whether the target still exists (empty = always). A tween whose target is gone
// is dropped without callbacks.
struct TweenTarget {
  const void* key = nullptr;
  const GameObject* owner = nullptr;
  std::function<bool()> alive;

  static TweenTarget of(GameObject& object);
  static TweenTarget of(Component& component);
};

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

// A running tween. The reference handed out by the manager is a builder: set the options right
// away; it stays valid until the next TweenManager::update.
class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  // Waits this long (on the tween's clock) before reading the start value.
  Tween& SetDelay(float seconds);
  // `count` loops in all; -1 loops forever.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Real time ignores the game-time scale; the default is game time.
  Tween& SetUpdate(bool realTime);
  // The duration argument becomes a speed in units per second; the duration is the distance
  // from the start value to the end divided by it, worked out when the tween starts.
  Tween& SetSpeedBased(bool speedBased = true);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Runs once after the last loop; never for infinite loops, never when killed uncompleted.
  Tween& OnComplete(std::function<void()> callback);
  // Runs after every change of the value.
  Tween& OnUpdate(std::function<void()> callback);

  bool isActive() const { return !finished_; }
  const void* key() const { return target_.key; }

 protected:
  Tween(TweenTarget target, float duration) : target_(std::move(target)), duration_(duration) {}

  // Reads the start value (and, when `relative`, turns the end into start + end).
  virtual void begin(bool relative) = 0;
  // Shows `eased` progress of the way from start to end (0 and 1 are exact; eases may
  // overshoot). `linear` is the same moment before the ease, for shapes that keep their own
  // timing.
  virtual void apply(float eased, float linear) = 0;
  // Moves start and end on by `loops` times the change, for incremental loops.
  virtual void shift(int loops) = 0;
  // How far the value travels in one loop, for speed-based tweens.
  virtual float distance() const = 0;

 private:
  friend class TweenManager;
  bool targetAlive() const { return !target_.alive || target_.alive(); }
  void advance(float delta);
  void start();
  void showLoop(float fraction);
  // Puts the value where the last loop ends and completes.
  void finish();
  void complete();

  TweenTarget target_;
  float duration_;
  float delay_ = 0;
  float elapsed_ = 0;  // within the current loop
  int loops_ = 1;
  int loopsDone_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  bool realTime_ = false;
  bool speedBased_ = false;
  bool relative_ = false;
  bool started_ = false;
  bool finished_ = false;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
};

class TweenManager {
 public:
  // The ease of tweens that do not set one (read when a tween is created).
  Ease defaultEase = Ease::OutQuad;

  // Tweens a property through its getter and setter; T follows from `end`. The getter and
  // setter run only right after `alive` said yes, so they may hold plain pointers to the target.
  template <Tweenable T>
  Tween& To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
            std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
  // Takes a tween of a custom kind (it starts with the default ease).
  Tween& add(std::unique_ptr<Tween> tween);

  // Stops every tween of `key`. With `complete` each jumps to its end and runs its completion.
  // Safe from inside callbacks. Returns how many were stopped.
  int Kill(const void* key, bool complete = false);
  bool IsTweening(const void* key) const;
  int activeCount() const;
  // Whether a tween changes what is seen or what waits on it: any but those looping for ever,
  // with no update callback, on an object that is hidden.
  bool moving() const;

  // Random numbers for shakes: a fixed seed, and apart from the game's shared generator so a
  // shake never changes the game's draws.
  std::mt19937& random() { return random_; }

  // Called by the engine each frame: game-time tweens advance by deltaTime, real-time ones by
  // unscaledDeltaTime. Tweens created during an update start on the next one.
  void update(const Time& time);
  void clear();
  // Stops, uncompleted, the tweens owned by `object` or anything beneath it.
  void killObject(const GameObject& object);

 private:
  static constexpr std::uint32_t kRandomSeed = 0x7E3E5u;

  std::vector<std::unique_ptr<Tween>> running_;
  std::vector<std::unique_ptr<Tween>> added_;  // start on the next update
  int busy_ = 0;  // inside update or Kill, where tweens are only marked, never erased
  std::mt19937 random_{kRandomSeed};
};

}  // namespace eng
