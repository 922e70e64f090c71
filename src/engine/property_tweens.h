#pragma once
// Tweens of component properties that the engine's node tweens leave out: the alpha and colour
// of sprites and images, anchored positions, audio volume and camera size. Each tween's kill
// key is the component, and it ends uncompleted when the component goes.
#include "engine/math.h"
#include "engine/tween.h"

namespace eng {
class AudioSource;
class Camera;
class Image;
class RectTransform;
class SpriteRenderer;

eng::Tween& FadeTo(eng::SpriteRenderer& sprite, float alpha, float duration);
eng::Tween& FadeTo(eng::Image& image, float alpha, float duration);
eng::Tween& ColorTo(eng::SpriteRenderer& sprite, eng::Color color, float duration);
eng::Tween& ColorTo(eng::Image& image, eng::Color color, float duration);
eng::Tween& AnchorXTo(eng::RectTransform& rect, float x, float duration);
eng::Tween& AnchorYTo(eng::RectTransform& rect, float y, float duration);
eng::Tween& VolumeTo(eng::AudioSource& source, float volume, float duration);
eng::Tween& OrthoSizeTo(eng::Camera& camera, float size, float duration);

}  // namespace eng
