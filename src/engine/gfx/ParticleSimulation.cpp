/*
 * Simulates particles without stepping them: it records each birth and works out position, speed,
 * size and colour from the age whenever they are asked for. Play sets the start on the
 * simulation's own clock, and Advance moves that clock, adds the births that fall due and drops
 * the particles that have died. Settings are read through a reference, so changing gravity, drag
 * or colours also alters living particles, while values drawn at birth stay as they were.
 */
#include "engine/gfx/ParticleSimulation.h"

#include "engine/platform/Screen.h"

#include <glm/gtc/constants.hpp>

namespace
{
constexpr size_t kMostParticles = 400;
// Keeps the cycle above zero, since EmitBetween divides by it.
constexpr float kShortestCycle = 0.01f;
constexpr float kEverywhere = 180;

uint32_t NextSeed()
{
    // Default-seeded, so each run hands out the same seeds in the same order.
    static std::mt19937 sSeeds;
    return static_cast<uint32_t>(sSeeds());
}

float QualityShare()
{
    // Adding 1 to both keeps the lowest quality above zero: quality 0 with a highest of 2 gives a
    // third.
    return static_cast<float>(Screen::Instance().Quality + 1) / (Screen::kHighestQuality + 1);
}

float Ramp(float elapsed, float length)
{
    // A length of 0 means the ramp is already complete, which also avoids dividing by zero.
    return length > 0 ? Math::Clamp01(elapsed / length) : 1;
}
} // namespace

void ParticleSettings::Describe(Members<ParticleSettings>& m)
{
    using Self = ParticleSettings;
    m.Optional("duration", &Self::Duration)
        .Optional("loop", &Self::Loops)
        .Optional("prewarm", &Self::Prewarm)
        .Optional("playOnEnable", &Self::PlaysOnEnable)
        .Optional("unscaledTime", &Self::UnscaledTime)
        .Optional("delay", &Self::Delay)
        .Optional("rate", &Self::Rate)
        .Optional("burst", &Self::Burst)
        .Optional("shape", &Self::Shape)
        .Optional("extent", &Self::Extent)
        .Optional("direction", &Self::Direction)
        .Optional("spread", &Self::Spread)
        .Optional("speed", &Self::Speed)
        .Optional("gravity", &Self::Gravity)
        .Optional("drag", &Self::Drag)
        .Optional("lifetime", &Self::Lifetime)
        .Optional("startSize", &Self::Size)
        .Optional("growth", &Self::Growth)
        .Optional("angle", &Self::Angle)
        .Optional("spin", &Self::Spin)
        .Optional("startColor", &Self::Tint)
        .Optional("endColor", &Self::EndTint)
        .Optional("fade", &Self::Fade)
        .Optional("sprite", &Self::Picture)
        .Optional("additive", &Self::Additive);
}

ParticleSimulation::ParticleSimulation(const ParticleSettings& settings) : mSettings(settings), mRandom(NextSeed()) {}

void ParticleSimulation::Play()
{
    mEmitting = true;
    mEmitted = 0;
    // Prewarming puts the start one longest lifetime in the past, so the next Advance makes all
    // those births at once; the delay is then ignored. Otherwise the start lies ahead and elapsed
    // stays negative until the delay is over.
    mStart = mSettings.Loops && mSettings.Prewarm ? mNow - mSettings.Lifetime.y : mNow + mSettings.Delay;
}

void ParticleSimulation::Emit(int count, const Mat4& placement)
{
    for (int index = 0; index < count; ++index)
        Spawn(mNow, placement);
}

void ParticleSimulation::Advance(float seconds, const Mat4& placement)
{
    mNow += seconds;
    const double elapsed = mNow - mStart;
    if (mEmitting && elapsed > mEmitted)
    {
        const float duration = std::max(mSettings.Duration, kShortestCycle);
        // A cycle that does not loop ends here, but its last stretch is still emitted, cut off at
        // the duration: going from 0.9 to 1.1 with a duration of 1 emits from 0.9 up to 1.
        mEmitting = mSettings.Loops || elapsed < duration;
        EmitBetween(std::exchange(mEmitted, elapsed), mEmitting ? elapsed : duration, placement);
    }
    // Comes after emission, so births from a long step or a prewarm that have already outlived
    // their lifetime go at once.
    std::erase_if(mBirths, [this](const Birth& birth) { return mNow - birth.Time >= birth.Lifetime; });
}

void ParticleSimulation::EmitBetween(double from, double to, const Mat4& placement)
{
    const auto repeat = [&](double interval, int count) {
        // The range includes its start but not its end, so neighbouring calls never repeat or miss
        // a birth. With an interval of 0.25, 0.3 to 0.8 gives 0.5 and 0.75, and the next call
        // begins at 1.
        for (double step = std::ceil(from / interval); step * interval < to; ++step)
            for (int index = 0; index < count; ++index)
                Spawn(mStart + step * interval, placement);
    };
    // One burst falls at the start of each cycle. Rounding up keeps a small burst visible at low
    // quality: 3 at a half share gives 2.
    repeat(std::max(mSettings.Duration, kShortestCycle),
           static_cast<int>(std::ceil(static_cast<float>(mSettings.Burst) * QualityShare())));
    if (mSettings.Rate > 0)
        repeat(1 / (mSettings.Rate * QualityShare()), 1);
}

void ParticleSimulation::Spawn(double time, const Mat4& placement)
{
    // At the limit new births are dropped; older particles are not replaced.
    if (mBirths.size() >= kMostParticles)
        return;
    Vec3 offset;
    Vec3 heading;
    const float turn = Draw({0, glm::two_pi<float>()});
    switch (mSettings.Shape)
    {
    case EmitterShape::Box:
        offset = {Draw({-1, 1}), Draw({-1, 1}), Draw({-1, 1})};
        heading = DrawDirection(mSettings.Direction, mSettings.Spread);
        break;
    case EmitterShape::Sphere:
        heading = DrawDirection(Vec3(0, 1, 0), kEverywhere);
        // The cube root spreads particles evenly through the volume: a draw of 0.125 gives radius
        // 0.5, and half the radius does hold an eighth of the ball.
        offset = heading * std::cbrt(Draw({0, 1}));
        break;
    case EmitterShape::Circle: offset = heading = {std::cos(turn), std::sin(turn), 0}; break;
    case EmitterShape::Ring: offset = heading = {std::cos(turn), 0, std::sin(turn)}; break;
    }
    mBirths.push_back({time, Draw(mSettings.Lifetime), Vec3(placement * Vec4(offset * mSettings.Extent, 1)),
                       Vec3(placement * Vec4(heading * Draw(mSettings.Speed), 0)), Draw(mSettings.Size),
                       glm::radians(Draw(mSettings.Angle)), glm::radians(Draw(mSettings.Spin))});
}

std::vector<ParticleSimulation::Particle> ParticleSimulation::Particles() const
{
    std::vector<Particle> particles;
    particles.reserve(mBirths.size());
    for (const Birth& birth : mBirths)
        particles.push_back(StateOf(birth));
    return particles;
}

ParticleSimulation::Particle ParticleSimulation::StateOf(const Birth& birth) const
{
    const auto age = static_cast<float>(mNow - birth.Time);
    const float life = Ramp(age, birth.Lifetime);
    const float speedLeft = std::exp(-mSettings.Drag * age);
    // The integral of the decaying speed. Without drag it would be 0 / 0, so the plain age stands
    // in.
    const float coasted = mSettings.Drag > 0 ? (1 - speedLeft) / mSettings.Drag : age;
    Color tint = Math::Lerp(mSettings.Tint, mSettings.EndTint.value_or(mSettings.Tint), life);
    // Fade-out counts back from the end: at life 0.75 with a fade of 0.5 the alpha is halved.
    tint.A *= Ramp(life, mSettings.Fade.x) * Ramp(1 - life, mSettings.Fade.y);
    return {birth.Position + birth.Velocity * coasted + mSettings.Gravity * (age * age / 2),
            birth.Velocity * speedLeft + mSettings.Gravity * age, birth.Size * Math::Lerp(1.f, mSettings.Growth, life),
            birth.Angle + birth.Spin * age, tint};
}

float ParticleSimulation::Draw(Vec2 range)
{
    return Math::Lerp(range.x, range.y, static_cast<float>(mRandom()) / static_cast<float>(std::minstd_rand::max()));
}

Vec3 ParticleSimulation::DrawDirection(Vec3 axis, float spreadDegrees)
{
    // Drawing the height along the axis evenly covers the cap of the sphere evenly; drawing the
    // angle would crowd its middle. A spread of 60 gives 0.5 to 1, and 180 gives the whole sphere.
    const float along = Draw({std::cos(glm::radians(spreadDegrees)), 1});
    const float across = std::sqrt(std::max(0.f, 1 - along * along));
    const float turn = Draw({0, glm::two_pi<float>()});
    return Math::LookRotation(axis) * Vec3(std::cos(turn) * across, std::sin(turn) * across, along);
}
