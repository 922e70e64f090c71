/*
 * Builds tweens that read and write a scene object's transform through pairs of getter and setter
 * member pointers. Plain moves, turns and scales go to the tween manager as an interpolation of a
 * whole vector or of one axis. Punches, shakes and jumps become a ShapeTween, which records the
 * start value in begin and computes each later value from that start, so errors do not build up
 * from frame to frame. The public functions choose the property and the shape, and the returned
 * reference lets the caller adjust the tween further.
 */
#include "engine/node_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Pairing the two member pointers lets one helper serve position, rotation and scale, in world or
// local terms.
struct NodeProperty {
  Vec3 (GameObject::*get)() const;
  void (GameObject::*set)(Vec3);
};

constexpr NodeProperty kWorldPosition{&GameObject::position, &GameObject::setPosition};
constexpr NodeProperty kLocalPosition{&GameObject::localPosition, &GameObject::setLocalPosition};
constexpr NodeProperty kWorldEuler{&GameObject::eulerAngles, &GameObject::setEulerAngles};
constexpr NodeProperty kLocalEuler{&GameObject::localEulerAngles, &GameObject::setLocalEulerAngles};
constexpr NodeProperty kLocalScale{&GameObject::localScale, &GameObject::setLocalScale};

TweenManager& tweens() { return Engine::current().tweens(); }

// The getters and setters hold a plain pointer: the manager calls them only while the object lives.
Tween& tweenProperty(GameObject& object, NodeProperty property, Vec3 end, float duration) {
  GameObject* node = &object;
  return tweens().To<Vec3>(
      TweenTarget::of(object), [node, property] { return (node->*property.get)(); },
      [node, property](Vec3 value) { (node->*property.set)(value); }, end, duration);
}

Tween& tweenAxis(GameObject& object, NodeProperty property, float Vec3::*axis, float end, float duration) {
  GameObject* node = &object;
  return tweens().To<float>(
      TweenTarget::of(object), [node, property, axis] { return (node->*property.get)().*axis; },
      [node, property, axis](float value) {
        // The whole vector is read again at each step and just one axis replaced, so tweens on x
        // and y can run side by side without overwriting each other.
        Vec3 whole = (node->*property.get)();
        whole.*axis = value;
        (node->*property.set)(whole);
      },
      end, duration);
}

// A node value that follows a shape computed from its start: punches, shakes and jumps.
class ShapeTween final : public Tween {
 public:
  using Shape = std::function<Vec3(Vec3 start, float eased, float linear)>;

  ShapeTween(GameObject& object, NodeProperty property, float duration, Shape shape)
      : Tween(TweenTarget::of(object), duration), node_(&object), property_(property), shape_(std::move(shape)) {}

 private:
  // The start is read here and not in the constructor, so changes made to the node before the
  // tween begins are taken into account.
  void begin(bool) override { start_ = (node_->*property_.get)(); }
  void apply(float eased, float linear) override { (node_->*property_.set)(shape_(start_, eased, linear)); }
  void shift(int) override {}  // the shape repeats from the same start
  // Depends on start_, so it is meaningful after begin. For a jump this is the straight distance
  // to the end; for punches and shakes it is 0, because their shapes finish where they started.
  float distance() const override { return (shape_(start_, 1, 1) - start_).length(); }

  GameObject* node_;  // used only while the target is alive
  NodeProperty property_;
  Shape shape_;
  Vec3 start_{};
};

Tween& tweenShape(GameObject& object, NodeProperty property, float duration, ShapeTween::Shape shape) {
  return tweens().add(std::make_unique<ShapeTween>(object, property, duration, std::move(shape)));
}

Tween& punch(GameObject& object, NodeProperty property, Vec3 punch, float duration, int vibrato, float elasticity) {
  // A vibrato of 10 over 0.5 s gives 5 oscillations. Over 0.05 s it would give 0.5, which is
  // raised to 1 so that the punch still swings a full wave.
  float oscillations = std::max(1.f, static_cast<float>(vibrato) * duration);
  float swingBack = std::clamp(elasticity, 0.f, 1.f);
  auto shape = [=](Vec3 start, float eased, float) {
    float wave = std::sin(2 * kPi * oscillations * eased);
    // Only the half waves that go against the punch are scaled. With 5 oscillations and elasticity
    // 0.5, eased 0.05 gives 0.95 of the punch and eased 0.15 gives -0.5 * 0.85 = -0.425 of it.
    // Elasticity 0 holds the value at the start during those halves.
    if (wave < 0) wave *= swingBack;
    return start + punch * (wave * (1 - eased));  // the decay reaches exactly 0 at the end
  };
  return tweenShape(object, property, duration, shape).SetEase(Ease::Linear);
}

// Uniform in [0, 1) from the generator's raw bits, the same on every standard library.
float unit(std::mt19937& random) { return static_cast<float>(random() >> 8) * (1.f / 16777216.f); }

enum class ShakeAxes { Plane, Spin };

Tween& shake(GameObject& object, NodeProperty property, ShakeAxes axes, float duration, float strength, int vibrato,
             float randomness, bool fadeOut) {
  // The product is truncated: 10 per second over 0.25 s gives 2 segments. Fewer than two would
  // leave no point between the fixed ends, and so no movement.
  int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  // Offsets at the segment ends; the first and the last are the start itself.
  std::vector<Vec3> points(static_cast<std::size_t>(segments) + 1);
  // The path is drawn once, at creation, so a repeated tween replays the same jitter. Each shake
  // takes `segments` numbers from the manager's shared generator, so the order in which shakes are
  // created affects the later ones.
  std::mt19937& random = tweens().random();
  float angle = unit(random) * 2 * kPi;
  for (int i = 1; i < segments; ++i) {
    // Turns half a circle plus or minus the allowed stray: with a randomness of 90 the new
    // direction lies 90 to 270 degrees from the last. With 0 the points alternate along one line.
    angle += kPi + (unit(random) * 2 - 1) * randomness * kDegToRad;
    // With 4 segments and a strength of 8, the three inner points get sizes 6, 4 and 2.
    float size = fadeOut ? strength * (1 - static_cast<float>(i) / static_cast<float>(segments)) : strength;
    // A plane offset has the full size in length, while a spin takes just its cosine part, so its
    // angle varies between -size and size.
    points[static_cast<std::size_t>(i)] = axes == ShakeAxes::Plane ? Vec3{std::cos(angle), std::sin(angle), 0} * size
                                                                   : Vec3{0, 0, std::cos(angle) * size};
  }
  auto shape = [points = std::move(points), segments](Vec3 start, float eased, float) {
    float at = eased * static_cast<float>(segments);
    // At eased = 1 the position equals `segments`, which would read one point too far; the clamp
    // keeps the last segment and lets the fraction become 1. With 4 segments, eased 0.375 gives
    // 1.5, halfway between points 1 and 2. An ease that overshoots extends the first or last
    // segment.
    int i = std::clamp(static_cast<int>(at), 0, segments - 1);
    auto from = static_cast<std::size_t>(i);
    return start + lerp(points[from], points[from + 1], at - static_cast<float>(i));
  };
  return tweenShape(object, property, duration, std::move(shape)).SetEase(Ease::Linear);
}

}  // namespace

Tween& DOMove(GameObject& object, Vec3 end, float duration) {
  return tweenProperty(object, kWorldPosition, end, duration);
}
// Under a rotated parent this changes both local x and local y, because the world setter converts
// the whole position back.
Tween& DOMoveX(GameObject& object, float endX, float duration) {
  return tweenAxis(object, kWorldPosition, &Vec3::x, endX, duration);
}
Tween& DOMoveY(GameObject& object, float endY, float duration) {
  return tweenAxis(object, kWorldPosition, &Vec3::y, endY, duration);
}
Tween& DOLocalMove(GameObject& object, Vec3 end, float duration) {
  return tweenProperty(object, kLocalPosition, end, duration);
}
Tween& DOLocalMoveX(GameObject& object, float endX, float duration) {
  return tweenAxis(object, kLocalPosition, &Vec3::x, endX, duration);
}
Tween& DOLocalMoveY(GameObject& object, float endY, float duration) {
  return tweenAxis(object, kLocalPosition, &Vec3::y, endY, duration);
}
Tween& DORotate(GameObject& object, Vec3 endEuler, float duration) {
  return tweenProperty(object, kWorldEuler, endEuler, duration);
}
Tween& DOLocalRotate(GameObject& object, Vec3 endEuler, float duration) {
  return tweenProperty(object, kLocalEuler, endEuler, duration);
}
Tween& DOScale(GameObject& object, Vec3 end, float duration) {
  return tweenProperty(object, kLocalScale, end, duration);
}
// Sets z as well as x and y to the same end value.
Tween& DOScale(GameObject& object, float end, float duration) {
  return tweenProperty(object, kLocalScale, {end, end, end}, duration);
}
Tween& DOScaleX(GameObject& object, float endX, float duration) {
  return tweenAxis(object, kLocalScale, &Vec3::x, endX, duration);
}
Tween& DOScaleY(GameObject& object, float endY, float duration) {
  return tweenAxis(object, kLocalScale, &Vec3::y, endY, duration);
}

// The offset is added to the local position, so it turns and scales with the parent.
Tween& DOPunchPosition(GameObject& object, Vec3 punchBy, float duration, int vibrato, float elasticity) {
  return punch(object, kLocalPosition, punchBy, duration, vibrato, elasticity);
}
Tween& DOPunchScale(GameObject& object, Vec3 punchBy, float duration, int vibrato, float elasticity) {
  return punch(object, kLocalScale, punchBy, duration, vibrato, elasticity);
}
Tween& DOPunchRotation(GameObject& object, Vec3 punchBy, float duration, int vibrato, float elasticity) {
  return punch(object, kLocalEuler, punchBy, duration, vibrato, elasticity);
}

Tween& DOShakePosition(GameObject& object, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut) {
  return shake(object, kLocalPosition, ShakeAxes::Plane, duration, strength, vibrato, randomness, fadeOut);
}
// Here the strength is in degrees about z.
Tween& DOShakeRotation(GameObject& object, float duration, float strength, int vibrato, float randomness,
                       bool fadeOut) {
  return shake(object, kLocalEuler, ShakeAxes::Spin, duration, strength, vibrato, randomness, fadeOut);
}
// The plane offsets have z = 0, so the z scale stays at its start.
Tween& DOShakeScale(GameObject& object, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return shake(object, kLocalScale, ShakeAxes::Plane, duration, strength, vibrato, randomness, fadeOut);
}

Tween& DOJump(GameObject& object, Vec3 end, float jumpPower, int numJumps, float duration) {
  float jumps = static_cast<float>(std::max(1, numJumps));
  auto shape = [=](Vec3 start, float eased, float linear) {
    // Returns the end itself, so the final position carries no rounding from the lerp or from the
    // hop.
    if (linear == 1) return end;
    float hop = linear * jumps;
    // Keeps the fraction within the current hop. With 2 jumps, linear 0.25 gives 0.5, the top of
    // the first hop, and linear 0.5 gives 0, a touch on the straight path.
    hop -= std::floor(hop);
    Vec3 at = lerp(start, end, eased);
    // hop * (1 - hop) peaks at 0.25, so the factor 4 makes the peak equal jumpPower.
    at.y += 4 * jumpPower * hop * (1 - hop);
    return at;
  };
  return tweenShape(object, kWorldPosition, duration, shape);
}

int DOKill(GameObject& object, bool complete) { return tweens().Kill(&object, complete); }

}  // namespace eng
