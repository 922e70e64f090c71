#pragma once
// Tweens of a scene object's node: moves, rotations, scales, punches, shakes and jumps.
// They run on the current engine's tween manager with the object as their kill key, and end
// uncompleted when the object is destroyed. Rotations interpolate the Euler angles as numbers
// (no shortest path), so a turn to 360 is a full turn.
#include "engine/tween.h"

namespace eng {

class GameObject;

Tween& DOMove(GameObject& object, Vec3 end, float duration);  // world position
Tween& DOMoveX(GameObject& object, float endX, float duration);
Tween& DOMoveY(GameObject& object, float endY, float duration);
Tween& DOLocalMove(GameObject& object, Vec3 end, float duration);
Tween& DOLocalMoveX(GameObject& object, float endX, float duration);
Tween& DOLocalMoveY(GameObject& object, float endY, float duration);
Tween& DORotate(GameObject& object, Vec3 endEuler, float duration);  // world Euler degrees
Tween& DOLocalRotate(GameObject& object, Vec3 endEuler, float duration);
Tween& DOScale(GameObject& object, Vec3 end, float duration);  // local scale
Tween& DOScale(GameObject& object, float end, float duration);
Tween& DOScaleX(GameObject& object, float endX, float duration);
Tween& DOScaleY(GameObject& object, float endY, float duration);

// Springs away from the start by `punch` and settles back exactly at the start (local values).
// `vibrato`: oscillations per second (at least one); `elasticity` 0..1: how far it swings back
// past the start. Linear ease unless set.
Tween& DOPunchPosition(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& DOPunchScale(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& DOPunchRotation(GameObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Jitters by up to `strength` in random directions (in the x-y plane; rotation about z) and
// ends exactly at the start (local values). `vibrato`: jitter steps per second (at least two
// in all); `randomness`: degrees each new direction may stray from the opposite of the
// last; `fadeOut`: the jitter shrinks towards the end. Linear ease unless set.
Tween& DOShakePosition(GameObject& object, float duration, float strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
Tween& DOShakeRotation(GameObject& object, float duration, float strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
Tween& DOShakeScale(GameObject& object, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Moves to `end` (world) while hopping `numJumps` parabolas of height `jumpPower` above the
// straight path; the ease shapes the travel, the hops keep even timing.
Tween& DOJump(GameObject& object, Vec3 end, float jumpPower, int numJumps, float duration);

// Stops the object's own node tweens (see TweenManager::Kill). Returns how many.
int DOKill(GameObject& object, bool complete = false);

}  // namespace eng
