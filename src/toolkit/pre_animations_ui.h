#pragma once
// Ready-made animation styles for UI images and rectangles, with the same rules as the sprite
// styles: one tween or two in a row, `action` when the last completes, real time with
// DealtaTimeScale. The rectangle moves first stop every tween on the rectangle.
#include "engine/math.h"
#include "engine/object.h"
#include "toolkit/callback.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace Larkspur {

class PreAnimationsUI : public eng::Component {
 public:
  static void StyleFadeOut(eng::Image& SpriteRen, float Sec, float FadeValue, bool DealtaTimeScale, Callback action);
  static void StyleFadeIn(eng::Image& SpriteRen, float Sec, float FadeValue, bool DealtaTimeScale, Callback action);
  static void StyleFadeOutAndIn(eng::Image& SpriteRen, float Sec, bool DealtaTimeScale, Callback action);
  static void StyleFadeInAndOut(eng::Image& SpriteRen, float Sec, bool DealtaTimeScale, Callback action);
  static void StyleFadeOutAndInDuel(eng::Image& FirstSpriteRen, eng::Image& SecSpriteRen, float Sec,
                                    bool DealtaTimeScale, Callback action);
  static void StyleFadeInAndOutDuel(eng::Image& FirstSpriteRen, eng::Image& SecSpriteRen, float Sec,
                                    bool DealtaTimeScale, Callback action);
  static void StyleRecMoveX(eng::RectTransform& Object, float NewPosX, float Sec, bool DealtaTimeScale,
                            Callback action);
  static void StyleRecMoveY(eng::RectTransform& Object, float NewPosY, float Sec, bool DealtaTimeScale,
                            Callback action);
  static void StyleColor(eng::Image& ImageRen, eng::Color Cor, float Sec, bool DealtaTimeScale, Callback action);
};

}  // namespace Larkspur
