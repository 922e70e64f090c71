/*
 * Builds tweens that drive a component's value through a getter and a setter handed to the
 * engine's tween manager. Plain fields such as colour, volume and camera size go through
 * tweenField; anchored positions use the RectTransform's own accessors. The returned reference
 * lets the caller configure the tween further.
 */
#include "engine/property_tweens.h"

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace eng {
namespace {

// The manager calls the getter and setter only while the component lives, so a plain pointer
// to the member is enough.
template <eng::Tweenable T, class Owner>
eng::Tween& tweenField(Owner& owner, T* field, T end, float duration) {
  // The lambdas copy the field pointer, since this function's parameters are gone by the time the
  // tween runs.
  return eng::Engine::current().tweens().To<T>(
      eng::TweenTarget::of(owner), [field] { return *field; }, [field](T value) { *field = value; }, end, duration);
}

// Drives the alpha channel alone, so red, green and blue stay free for other code to change
// meanwhile.
template <class Graphic>
eng::Tween& fade(Graphic& graphic, float alpha, float duration) {
  return tweenField(graphic, &graphic.color.a, alpha, duration);
}

// Writes the whole colour, alpha included, so it competes with a fade running on the same graphic.
template <class Graphic>
eng::Tween& colour(Graphic& graphic, eng::Color color, float duration) {
  return tweenField(graphic, &graphic.color, color, duration);
}

}  // namespace

eng::Tween& FadeTo(eng::SpriteRenderer& sprite, float alpha, float duration) { return fade(sprite, alpha, duration); }
eng::Tween& FadeTo(eng::Image& image, float alpha, float duration) { return fade(image, alpha, duration); }
eng::Tween& ColorTo(eng::SpriteRenderer& sprite, eng::Color color, float duration) {
  return colour(sprite, color, duration);
}
eng::Tween& ColorTo(eng::Image& image, eng::Color color, float duration) { return colour(image, color, duration); }

// Writes one axis, so an x and a y tween can run on the same rect together.
eng::Tween& AnchorXTo(eng::RectTransform& rect, float x, float duration) {
  eng::RectTransform* target = &rect;
  return eng::Engine::current().tweens().To<float>(
      eng::TweenTarget::of(rect), [target] { return target->anchoredPosition().x; },
      [target](float value) { target->setAnchoredX(value); }, x, duration);
}

eng::Tween& AnchorYTo(eng::RectTransform& rect, float y, float duration) {
  eng::RectTransform* target = &rect;
  return eng::Engine::current().tweens().To<float>(
      eng::TweenTarget::of(rect), [target] { return target->anchoredPosition().y; },
      [target](float value) { target->setAnchoredY(value); }, y, duration);
}

eng::Tween& VolumeTo(eng::AudioSource& source, float volume, float duration) {
  return tweenField(source, &source.volume, volume, duration);
}

eng::Tween& OrthoSizeTo(eng::Camera& camera, float size, float duration) {
  return tweenField(camera, &camera.orthographicSize, size, duration);
}

}  // namespace eng
