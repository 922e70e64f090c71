#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress it shows.
// Elastic and Back swing outside 0..1 on the way; every curve starts at 0 and ends at 1.

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Progress `t` is clamped to 0..1 first.
float evaluate(Ease ease, float t);

}  // namespace eng
