#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/reflect/Members.h"

#include <random>

enum class EmitterShape
{
    // Particles start inside it and fly within `Spread` of `Direction`.
    Box,
    // They start inside it and fly outwards.
    Sphere,
    // They start on the rim and fly outwards: in the x-y plane, and in the x-z plane.
    Circle,
    Ring
};
ENUM_NAMES(EmitterShape, Box, Sphere, Circle, Ring)

// How particles are born and live. A pair of numbers is a random range.
struct ParticleSettings
{
    static void Describe(Members<ParticleSettings>& m);

    // Seconds of emission in one cycle.
    float Duration = 1;
    bool Loops = false;
    // A looping effect starts as if it had been running for a while.
    bool Prewarm = false;
    bool PlaysOnEnable = true;
    bool UnscaledTime = false;
    float Delay = 0;
    // Particles a second, and particles at the start of each cycle.
    float Rate = 0;
    int Burst = 0;

    EmitterShape Shape = EmitterShape::Box;
    // Half the shape's size on each axis.
    Vec3 Extent{0};
    Vec3 Direction{0, 1, 0};
    // Degrees.
    float Spread = 0;
    Vec2 Speed{0};
    Vec3 Gravity{0};
    // The share of its speed that a particle loses in a second.
    float Drag = 0;

    Vec2 Lifetime{1};
    Vec2 Size{0.3f};
    // The size at the end of life, as a multiple of the first.
    float Growth = 1;
    // Degrees, and degrees a second.
    Vec2 Angle{0};
    Vec2 Spin{0};
    Color Tint;
    std::optional<Color> EndTint;
    // The shares of its life over which a particle fades in, and out.
    Vec2 Fade{0, 0.5f};
    // A soft dot when there is none.
    std::shared_ptr<Sprite> Picture;
    bool Additive = false;
};

// The particles of one emitter, in the world or in the interface. A particle's state is a function of its age, so a
// frame that is not drawn costs only the births. It has its own random source and never disturbs the game's.
class ParticleSimulation
{
public:
    struct Particle
    {
        Vec3 Position;
        Vec3 Velocity;
        float Size;
        // Radians.
        float Angle;
        Color Tint;
    };

    // The settings must outlive it.
    explicit ParticleSimulation(const ParticleSettings& settings);

    // Starts emitting from the beginning.
    void Play();
    // Ends emission; living particles carry on.
    void Stop() { mEmitting = false; }
    void Clear() { mBirths.clear(); }
    // `placement` takes the emitter's space to the space that the particles live in.
    void Emit(int count, const Mat4& placement = Mat4(1));
    void Advance(float seconds, const Mat4& placement = Mat4(1));

    bool IsPlaying() const { return mEmitting || !mBirths.empty(); }
    std::vector<Particle> Particles() const;

private:
    struct Birth
    {
        double Time;
        float Lifetime;
        Vec3 Position;
        Vec3 Velocity;
        float Size;
        float Angle;
        float Spin;
    };

    void Spawn(double time, const Mat4& placement);
    void EmitBetween(double from, double to, const Mat4& placement);
    Particle StateOf(const Birth& birth) const;
    float Draw(Vec2 range);
    Vec3 DrawDirection(Vec3 axis, float spreadDegrees);

    const ParticleSettings& mSettings;
    std::vector<Birth> mBirths;
    std::minstd_rand mRandom;
    double mNow = 0;
    double mStart = 0;
    // Emission has been done up to this time since the start.
    double mEmitted = 0;
    bool mEmitting = false;
};
