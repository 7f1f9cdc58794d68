#pragma once

#include "engine/reflect/Enum.h"

// How a motion speeds up and slows down. The Back ones overshoot.
enum class Ease
{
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
    InBack,
    OutBack
};
ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack,
           OutBack)

// The progress after the share `t` of the time; exactly 0 and 1 at and beyond the ends.
float Eased(Ease ease, float t);
