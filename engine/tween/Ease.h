#pragma once

namespace Engine {

// The curve a tween's progress follows. In eases start slowly, Out eases end slowly, InOut eases do both.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when none is chosen.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t (clamped to [0, 1]). Every ease maps 0 to 0 and 1 to 1; the back and elastic
// eases leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

}  // namespace Engine
