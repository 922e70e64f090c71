/*
 * Blinks sprites and images by their alpha and pulses objects by their scale. One-off effects are
 * chains of steps that take a callback for their end, while loops repeat until the matching stop
 * call kills them and sets a final value. The templates let sprites and images share one blink
 * implementation.
 */
#include "engine/engine.h"
#include "engine/node_tweens.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "toolkit/pre_action.h"
#include "engine/property_tweens.h"
#include "toolkit/tween_chain.h"

namespace Larkspur {
namespace {

constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 0.25f;
constexpr float kShrinkSeconds = 1;
constexpr float kBounceScale = 1.1f;
constexpr float kBounceStepSeconds = 0.2f;

// FadeIn and FadeOut are alpha targets, not durations. With Sec at 0.5 the blink takes 1 second;
// StrongFade makes the first step instant, so it takes 0.5.
template <class Graphic>
void singleBlink(Graphic& target, float Sec, float FadeIn, float FadeOut, bool StrongFade, bool DealtaTimeScale,
                 Callback action) {
  RunTweenChain({FadeStep(target, FadeIn, StrongFade ? 0 : Sec), FadeStep(target, FadeOut, Sec)}, DealtaTimeScale,
                std::move(action));
}

// Both tweens start on the same update, the zero-length one first, so the loop starts from 0.
template <class Graphic>
void blinkLoop(Graphic& target, float Sec, float maxfade, bool DealtaTimeScale) {
  eng::FadeTo(target, 0, 0).SetUpdate(DealtaTimeScale);
  // A loop count of -1 never ends by itself; blinkStop has to kill it.
  eng::FadeTo(target, maxfade, Sec).SetLoops(-1, eng::LoopType::Yoyo).SetUpdate(DealtaTimeScale);
}

template <class Graphic>
void blinkStop(Graphic& target, float fade) {
  // The loop must be killed first, or it would go on changing the alpha after the final fade is
  // set.
  eng::Engine::current().tweens().Kill(&target);
  eng::FadeTo(target, fade, 0);
}

}  // namespace

void PreAction::SingleBlinkSpr(eng::SpriteRenderer& RenSprite, float Sec, float FadeIn, float FadeOut,
                               bool StrongFade, bool DealtaTimeScale, Callback action) {
  singleBlink(RenSprite, Sec, FadeIn, FadeOut, StrongFade, DealtaTimeScale, std::move(action));
}

void PreAction::SingleBlinkImg(eng::Image& RenImage, float Sec, float FadeIn, float FadeOut, bool StrongFade,
                               bool DealtaTimeScale, Callback action) {
  singleBlink(RenImage, Sec, FadeIn, FadeOut, StrongFade, DealtaTimeScale, std::move(action));
}

void PreAction::BlinkLoopSpr(eng::SpriteRenderer& RenSprite, float Sec, float maxfade, bool DealtaTimeScale) {
  blinkLoop(RenSprite, Sec, maxfade, DealtaTimeScale);
}

void PreAction::BlinkLoopImag(eng::Image& RenImage, float Sec, float maxfade, bool DealtaTimeScale) {
  blinkLoop(RenImage, Sec, maxfade, DealtaTimeScale);
}

void PreAction::BlinkStopSpr(eng::SpriteRenderer& RenSprite, float fade) { blinkStop(RenSprite, fade); }

void PreAction::BlinkStopImg(eng::Image& RenImage, float fade) { blinkStop(RenImage, fade); }

void PreAction::LoopItem(eng::GameObject& item) {
  // Swings between the scale at the start and 1.05, a quarter second each way, so a full pulse
  // takes half a second.
  eng::DOScale(item, kPulseScale, kPulseSeconds).SetLoops(-1, eng::LoopType::Yoyo);
}

void PreAction::UnLoopItem(eng::GameObject& item) {
  // Kills the endless pulse before the scale is put back to 1; the item's original scale is not
  // remembered.
  eng::DOKill(item);
  eng::DOScale(item, 1.f, 0);
}

void PreAction::ShortScale(eng::GameObject& item, Callback ac) {
  eng::DOKill(item);
  // Shrinks from the current scale to 0 in one second. The item is not deactivated here, so a
  // caller that wants that can do it in the callback.
  RunTweenChain({NodeStep(item, eng::DOScale, 0.f, kShrinkSeconds)}, false, std::move(ac));
}

void PreAction::LongScale(eng::GameObject& item, Callback ac) {
  // Clears a running pulse or shrink, so that two tweens do not fight over the scale.
  eng::DOKill(item);
  // Starts from 0 whatever the current scale, then goes to 1.1, 1, 1.1 and 1. The four moving
  // steps take 0.2 seconds each, so the callback is due after about 0.8 seconds.
  RunTweenChain({NodeStep(item, eng::DOScale, 0.f, 0), NodeStep(item, eng::DOScale, kBounceScale, kBounceStepSeconds),
                 NodeStep(item, eng::DOScale, 1.f, kBounceStepSeconds),
                 NodeStep(item, eng::DOScale, kBounceScale, kBounceStepSeconds),
                 NodeStep(item, eng::DOScale, 1.f, kBounceStepSeconds)},
                false, std::move(ac));
}

}  // namespace Larkspur
