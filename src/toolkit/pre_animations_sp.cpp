/*
 * Each style packs its arguments into one or two steps and hands them to RunTweenChain with the
 * clock flag and the callback. The steps hold their target weakly and create their tween only when
 * their turn comes, so a second step starts from the state the first one left. Styles that call
 * DOKill replace whatever runs on the node; the others add their tween beside it. The
 * single-sprite double fades forward to the two-sprite versions.
 */
#include "toolkit/pre_animations_sp.h"

#include "engine/node_tweens.h"
#include "engine/sprite.h"
#include "toolkit/tween_chain.h"

namespace Larkspur {

// Leaves the object at NewScale; StyleScale is the one that returns.
void PreAnimationsSP::StyleScaleSim(eng::GameObject& Object, eng::Vec3 NewScale, float Sec, bool DealtaTimeScale,
                                    Callback action) {
  RunTweenChain({NodeStep(Object, eng::DOScale, NewScale, Sec)}, DealtaTimeScale, std::move(action));
}

// Goes to NewScale and then to OrginalScale, each in Sec seconds, so a Sec of 0.5 takes one second
// in all. The final scale comes from the caller and is not read from the object, so a call in the
// middle of another pulse still ends at the given size.
void PreAnimationsSP::StyleScale(eng::GameObject& Object, eng::Vec3 OrginalScale, eng::Vec3 NewScale, float Sec,
                                 bool DealtaTimeScale, Callback action) {
  RunTweenChain({NodeStep(Object, eng::DOScale, NewScale, Sec), NodeStep(Object, eng::DOScale, OrginalScale, Sec)},
                DealtaTimeScale, std::move(action));
}

void PreAnimationsSP::StyleMove(eng::GameObject& Object, eng::Vec3 NewPos, float Sec, bool DealtaTimeScale,
                                Callback action) {
  // The stop must come before the chain starts, because RunTweenChain creates the first tween at
  // once and a later stop would end that one too.
  eng::DOKill(Object);
  RunTweenChain({NodeStep(Object, eng::DOMove, NewPos, Sec)}, DealtaTimeScale, std::move(action));
}

void PreAnimationsSP::StyleMoveSp(eng::GameObject& Object, eng::Vec3 NewPos, float Sec, bool DealtaTimeScale,
                                  Callback action) {
  // Built with StepOn because NodeStep leaves no place to set the speed and easing. With a Sec of
  // 2, a distance of 10 units takes 5 seconds, and linear easing keeps the speed constant all the
  // way.
  auto speedBased = StepOn(Object, [NewPos, Sec](eng::GameObject& live) -> eng::Tween& {
    return eng::DOMove(live, NewPos, Sec).SetSpeedBased().SetEase(eng::Ease::Linear);
  });
  RunTweenChain({speedBased}, DealtaTimeScale, std::move(action));
}

void PreAnimationsSP::StyleMoveX(eng::GameObject& Object, float NewPosX, float Sec, bool DealtaTimeScale,
                                 Callback action) {
  // This ends y moves and scale tweens on the node as well, not just an earlier x move.
  eng::DOKill(Object);
  RunTweenChain({NodeStep(Object, eng::DOMoveX, NewPosX, Sec)}, DealtaTimeScale, std::move(action));
}

// Cannot be paired with StyleMoveX on one object, since whichever starts second stops the first;
// use StyleMove to travel on both axes.
void PreAnimationsSP::StyleMoveY(eng::GameObject& Object, float NewPosY, float Sec, bool DealtaTimeScale,
                                 Callback action) {
  eng::DOKill(Object);
  RunTweenChain({NodeStep(Object, eng::DOMoveY, NewPosY, Sec)}, DealtaTimeScale, std::move(action));
}

// Stops nothing first, unlike the single-axis local moves, so a move still running on the object
// would compete for its position.
void PreAnimationsSP::StyleLocalMove(eng::GameObject& Object, eng::Vec3 NewPos, float Sec, bool DealtaTimeScale,
                                     Callback action) {
  RunTweenChain({NodeStep(Object, eng::DOLocalMove, NewPos, Sec)}, DealtaTimeScale, std::move(action));
}

// Starting this ends a running StyleLocalMoveY and the other way round; a diagonal local move
// needs StyleLocalMove.
void PreAnimationsSP::StyleLocalMoveX(eng::GameObject& Object, float NewPosX, float Sec, bool DealtaTimeScale,
                                      Callback action) {
  eng::DOKill(Object);
  RunTweenChain({NodeStep(Object, eng::DOLocalMoveX, NewPosX, Sec)}, DealtaTimeScale, std::move(action));
}

void PreAnimationsSP::StyleLocalMoveY(eng::GameObject& Object, float NewPosY, float Sec, bool DealtaTimeScale,
                                      Callback action) {
  eng::DOKill(Object);
  RunTweenChain({NodeStep(Object, eng::DOLocalMoveY, NewPosY, Sec)}, DealtaTimeScale, std::move(action));
}

// Takes the duration before the colour. Swapping the two arguments selects the other overload, so
// this call does not recurse.
void PreAnimationsSP::StyleColor(eng::SpriteRenderer& SpriteRen, float Sec, eng::Color ChangeColor,
                                 bool DealtaTimeScale, Callback action) {
  StyleColor(SpriteRen, ChangeColor, Sec, DealtaTimeScale, std::move(action));
}

void PreAnimationsSP::StyleColor(eng::SpriteRenderer& SpriteRen, eng::Color Cor, float Sec, bool DealtaTimeScale,
                                 Callback action) {
  RunTweenChain({ColorStep(SpriteRen, Cor, Sec)}, DealtaTimeScale, std::move(action));
}

// FadeValue is the alpha to end at, not an amount to take away: 0.3 leaves the sprite faintly
// visible.
void PreAnimationsSP::StyleFadeOut(eng::SpriteRenderer& SpriteRen, float Sec, float FadeValue, bool DealtaTimeScale,
                                   Callback action) {
  RunTweenChain({FadeStep(SpriteRen, FadeValue, Sec)}, DealtaTimeScale, std::move(action));
}

// The end alpha alone decides the direction, so fading in is the same chain as fading out; pass 1
// for a fully opaque sprite.
void PreAnimationsSP::StyleFadeIn(eng::SpriteRenderer& SpriteRen, float Sec, float FadeValue, bool DealtaTimeScale,
                                  Callback action) {
  StyleFadeOut(SpriteRen, Sec, FadeValue, DealtaTimeScale, std::move(action));
}

// Passing the same sprite twice makes it vanish and come back. It ends at alpha 1 even if it began
// at 0.6.
void PreAnimationsSP::StyleFadeOutAndIn(eng::SpriteRenderer& SpriteRen, float Sec, bool DealtaTimeScale,
                                        Callback action) {
  StyleFadeOutAndInDuel(SpriteRen, SpriteRen, Sec, DealtaTimeScale, std::move(action));
}

// The mirror case ends with the sprite at alpha 0, whatever it was before.
void PreAnimationsSP::StyleFadeInAndOut(eng::SpriteRenderer& SpriteRen, float Sec, bool DealtaTimeScale,
                                        Callback action) {
  StyleFadeInAndOutDuel(SpriteRen, SpriteRen, Sec, DealtaTimeScale, std::move(action));
}

// The fades run one after the other, not crosswise, so the total is twice Sec. The second sprite
// keeps its present alpha until the first is done, and its fade shows only if that alpha is below
// 1. If the second sprite is gone by then, the callback does not run.
void PreAnimationsSP::StyleFadeOutAndInDuel(eng::SpriteRenderer& FirstSpriteRen, eng::SpriteRenderer& SecSpriteRen,
                                            float Sec, bool DealtaTimeScale, Callback action) {
  RunTweenChain({FadeStep(FirstSpriteRen, 0, Sec), FadeStep(SecSpriteRen, 1, Sec)}, DealtaTimeScale,
                std::move(action));
}

void PreAnimationsSP::StyleFadeInAndOutDuel(eng::SpriteRenderer& FirstSpriteRen, eng::SpriteRenderer& SecSpriteRen,
                                            float Sec, bool DealtaTimeScale, Callback action) {
  RunTweenChain({FadeStep(FirstSpriteRen, 1, Sec), FadeStep(SecSpriteRen, 0, Sec)}, DealtaTimeScale,
                std::move(action));
}

}  // namespace Larkspur
