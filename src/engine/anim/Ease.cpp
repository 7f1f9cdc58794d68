/*
 * Turns a share of time into a share of progress. Each curved family is built from one
 * accelerating shape, which is mirrored to slow down or joined with its mirror image to do both.
 */
#include "engine/anim/Ease.h"

#include <cmath>
#include <numbers>

namespace
{
using Shape = float (*)(float);

float Sine(float t)
{
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

float Quad(float t)
{
    return t * t;
}

float Cubic(float t)
{
    return t * t * t;
}

float Back(float t)
{
    constexpr float kTenPercentOvershoot = 1.70158f;
    // Dips below 0 until t is about 0.63, then rises to 1.
    return t * t * ((kTenPercentOvershoot + 1) * t - kTenPercentOvershoot);
}

float Out(Shape in, float t)
{
    return 1 - in(1 - t);
}

float InOut(Shape in, float t)
{
    // Each half runs the shape at double speed and half height: `Quad` at 0.75 gives 1 - 0.25 / 2
    // = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
} // namespace

float Eased(Ease ease, float t)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;

    switch (ease)
    {
    case Ease::Linear: break;
    case Ease::InSine: return Sine(t);
    case Ease::OutSine: return Out(Sine, t);
    case Ease::InOutSine: return InOut(Sine, t);
    case Ease::InQuad: return Quad(t);
    case Ease::OutQuad: return Out(Quad, t);
    case Ease::InOutQuad: return InOut(Quad, t);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return Out(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::InBack: return Back(t);
    case Ease::OutBack: return Out(Back, t);
    }
    return t;
}
