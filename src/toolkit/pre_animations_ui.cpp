/*
 * Builds fades, colour changes and anchor moves for UI elements as steps for RunTweenChain, which
 * runs them in order and then calls the callback. The two anchor moves share recMove, which clears
 * running tweens before it starts its own. Fades and colour changes stop nothing, so overlapping
 * ones on one image run side by side.
 */
#include "toolkit/pre_animations_ui.h"

#include "engine/engine.h"
#include "engine/property_tweens.h"
#include "engine/ui.h"
#include "toolkit/tween_chain.h"

namespace Larkspur {
namespace {

// A rectangle is its element's node, so the node's tweens go as well.
void stopRectTweens(eng::RectTransform& rect) {
  auto& tweens = eng::Engine::current().tweens();
  // The rectangle and its game object are separate targets, so each needs its own call.
  tweens.Kill(&rect);
  tweens.Kill(&rect.gameObject());
}

using AnchorTween = eng::Tween& (*)(eng::RectTransform&, float, float);

// The axis is chosen by the tween function passed in. Since the stop covers the whole rectangle,
// an x move ends a running y move and the other way round, so the two cannot be combined on one
// element.
void recMove(eng::RectTransform& rect, AnchorTween tween, float end, float Sec, bool DealtaTimeScale, Callback action) {
  stopRectTweens(rect);
  // The step keeps only a weak hold on the rectangle, while the function, end value and duration
  // are copied into it.
  auto step =
      StepOn(rect, [tween, end, Sec](eng::RectTransform& live) -> eng::Tween& { return tween(live, end, Sec); });
  RunTweenChain({step}, DealtaTimeScale, std::move(action));
}

}  // namespace

// Ends at FadeValue, whatever the alpha was; nothing here forces it to 0.
void PreAnimationsUI::StyleFadeOut(eng::Image& SpriteRen, float Sec, float FadeValue, bool DealtaTimeScale,
                                   Callback action) {
  RunTweenChain({FadeStep(SpriteRen, FadeValue, Sec)}, DealtaTimeScale, std::move(action));
}

// Differs from StyleFadeOut only in name, as FadeValue sets the direction.
void PreAnimationsUI::StyleFadeIn(eng::Image& SpriteRen, float Sec, float FadeValue, bool DealtaTimeScale,
                                  Callback action) {
  StyleFadeOut(SpriteRen, Sec, FadeValue, DealtaTimeScale, std::move(action));
}

// One image plays both roles, so it fades to 0, returns to 1 and takes twice Sec.
void PreAnimationsUI::StyleFadeOutAndIn(eng::Image& SpriteRen, float Sec, bool DealtaTimeScale, Callback action) {
  StyleFadeOutAndInDuel(SpriteRen, SpriteRen, Sec, DealtaTimeScale, std::move(action));
}

void PreAnimationsUI::StyleFadeInAndOut(eng::Image& SpriteRen, float Sec, bool DealtaTimeScale, Callback action) {
  StyleFadeInAndOutDuel(SpriteRen, SpriteRen, Sec, DealtaTimeScale, std::move(action));
}

// The second image starts only after the first has reached 0, so a Sec of 0.3 gives 0.6 seconds in
// all. Its alpha is not reset beforehand; the caller must set it low for the fade to show.
void PreAnimationsUI::StyleFadeOutAndInDuel(eng::Image& FirstSpriteRen, eng::Image& SecSpriteRen, float Sec,
                                            bool DealtaTimeScale, Callback action) {
  RunTweenChain({FadeStep(FirstSpriteRen, 0, Sec), FadeStep(SecSpriteRen, 1, Sec)}, DealtaTimeScale, std::move(action));
}

// The first image appears fully before the second begins to fade away.
void PreAnimationsUI::StyleFadeInAndOutDuel(eng::Image& FirstSpriteRen, eng::Image& SecSpriteRen, float Sec,
                                            bool DealtaTimeScale, Callback action) {
  RunTweenChain({FadeStep(FirstSpriteRen, 1, Sec), FadeStep(SecSpriteRen, 0, Sec)}, DealtaTimeScale, std::move(action));
}

void PreAnimationsUI::StyleRecMoveX(eng::RectTransform& Object, float NewPosX, float Sec, bool DealtaTimeScale,
                                    Callback action) {
  recMove(Object, &eng::AnchorXTo, NewPosX, Sec, DealtaTimeScale, std::move(action));
}

void PreAnimationsUI::StyleRecMoveY(eng::RectTransform& Object, float NewPosY, float Sec, bool DealtaTimeScale,
                                    Callback action) {
  recMove(Object, &eng::AnchorYTo, NewPosY, Sec, DealtaTimeScale, std::move(action));
}

void PreAnimationsUI::StyleColor(eng::Image& ImageRen, eng::Color Cor, float Sec, bool DealtaTimeScale,
                                 Callback action) {
  RunTweenChain({ColorStep(ImageRen, Cor, Sec)}, DealtaTimeScale, std::move(action));
}

}  // namespace Larkspur
