#pragma once
// Ready-made animation styles for scene objects and sprites. Each starts one tween or two in a
// row and calls `action` when the last completes (never when stopped first). DealtaTimeScale
// runs them on real time, so they also play while the game is paused. The styles that move
// along one axis (and StyleMove) first stop every tween on the node.
#include "engine/math.h"
#include "engine/object.h"
#include "toolkit/callback.h"

namespace eng {
class SpriteRenderer;
}

namespace Larkspur {

class PreAnimationsSP : public eng::Component {
 public:
  static void StyleScaleSim(eng::GameObject& Object, eng::Vec3 NewScale, float Sec, bool DealtaTimeScale,
                            Callback action);
  static void StyleScale(eng::GameObject& Object, eng::Vec3 OrginalScale, eng::Vec3 NewScale, float Sec,
                         bool DealtaTimeScale, Callback action);
  static void StyleMove(eng::GameObject& Object, eng::Vec3 NewPos, float Sec, bool DealtaTimeScale, Callback action);
  // `Sec` is a speed here: world units per second, linear.
  static void StyleMoveSp(eng::GameObject& Object, eng::Vec3 NewPos, float Sec, bool DealtaTimeScale,
                          Callback action);
  static void StyleMoveX(eng::GameObject& Object, float NewPosX, float Sec, bool DealtaTimeScale, Callback action);
  static void StyleMoveY(eng::GameObject& Object, float NewPosY, float Sec, bool DealtaTimeScale, Callback action);
  static void StyleLocalMove(eng::GameObject& Object, eng::Vec3 NewPos, float Sec, bool DealtaTimeScale,
                             Callback action);
  static void StyleLocalMoveX(eng::GameObject& Object, float NewPosX, float Sec, bool DealtaTimeScale,
                              Callback action);
  static void StyleLocalMoveY(eng::GameObject& Object, float NewPosY, float Sec, bool DealtaTimeScale,
                              Callback action);
  static void StyleColor(eng::SpriteRenderer& SpriteRen, float Sec, eng::Color ChangeColor, bool DealtaTimeScale,
                         Callback action);
  static void StyleColor(eng::SpriteRenderer& SpriteRen, eng::Color Cor, float Sec, bool DealtaTimeScale,
                         Callback action);
  static void StyleFadeOut(eng::SpriteRenderer& SpriteRen, float Sec, float FadeValue, bool DealtaTimeScale,
                           Callback action);
  static void StyleFadeIn(eng::SpriteRenderer& SpriteRen, float Sec, float FadeValue, bool DealtaTimeScale,
                          Callback action);
  static void StyleFadeOutAndIn(eng::SpriteRenderer& SpriteRen, float Sec, bool DealtaTimeScale, Callback action);
  static void StyleFadeInAndOut(eng::SpriteRenderer& SpriteRen, float Sec, bool DealtaTimeScale, Callback action);
  static void StyleFadeOutAndInDuel(eng::SpriteRenderer& FirstSpriteRen, eng::SpriteRenderer& SecSpriteRen, float Sec,
                                    bool DealtaTimeScale, Callback action);
  static void StyleFadeInAndOutDuel(eng::SpriteRenderer& FirstSpriteRen, eng::SpriteRenderer& SecSpriteRen, float Sec,
                                    bool DealtaTimeScale, Callback action);
};

}  // namespace Larkspur
