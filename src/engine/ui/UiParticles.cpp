#include "engine/ui/UiParticles.h"

#include "engine/runtime/Time.h"

#include <random>

REGISTER_COMPONENT(UiParticles);

namespace
{
// Decoration has a generator of its own, so that it cannot change what the game's rules draw.
float Within(Vec2 range)
{
    static std::minstd_rand sGenerator;
    return glm::mix(range.x, range.y, std::uniform_real_distribution<float>()(sGenerator));
}

Vec2 Heading(float degrees)
{
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}
} // namespace

void UiParticles::Describe(Members<UiParticles>& m)
{
    m.Base<Graphic>().Field("sprite", &UiParticles::mSprite).Optional("playOnEnable", &UiParticles::mPlaysOnEnable);
    m.Optional("burst", &UiParticles::mBurst).Optional("rate", &UiParticles::mRate);
    m.Optional("life", &UiParticles::mLife).Optional("speed", &UiParticles::mSpeed);
    m.Optional("direction", &UiParticles::mDirection).Optional("spin", &UiParticles::mSpin);
    m.Optional("particleSize", &UiParticles::mSize).Optional("endScale", &UiParticles::mEndScale);
    m.Optional("fadeIn", &UiParticles::mFadeIn).Optional("gravity", &UiParticles::mGravity);
    m.Optional("endColor", &UiParticles::mEndColor);
}

void UiParticles::Play()
{
    mIsPlaying = true;
    Emit(mBurst);
}

void UiParticles::Clear()
{
    mParticles.clear();
    InvalidateMesh();
}

void UiParticles::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        mParticles.push_back({.Origin = {Within({0, 1}), Within({0, 1})},
                              .Velocity = Heading(Within(mDirection)) * Within(mSpeed),
                              .Size = Within(mSize),
                              .Turn = mSpin == Vec2(0) ? 0 : Within({0, 360}),
                              .Spin = Within(mSpin),
                              .Life = Within(mLife)});
    InvalidateMesh();
}

void UiParticles::OnEnable()
{
    if (mPlaysOnEnable)
        Play();
}

void UiParticles::OnUpdate()
{
    const float elapsed = std::min(Time::UnscaledDelta(), Time::kLongestFrame);
    if (!mParticles.empty())
        InvalidateMesh();
    for (Particle& particle : mParticles)
        particle.Age += elapsed;
    std::erase_if(mParticles, [](const Particle& particle) { return particle.Age >= particle.Life; });

    mOwed += mIsPlaying ? mRate * elapsed : 0;
    if (const int due = static_cast<int>(mOwed); due > 0)
    {
        mOwed -= static_cast<float>(due);
        Emit(due);
    }
}

void UiParticles::BuildMesh(UiMesh& mesh, const Rect& area)
{
    if (!mSprite)
        return;
    mesh.SnapsToPixels = false;
    mesh.Use(mSprite->Atlas);
    for (const Particle& particle : mParticles)
    {
        const float age = particle.Age;
        const float progress = Math::InverseLerp(0, particle.Life, age);
        const Vec2 centre = area.Min + area.Size() * particle.Origin + (particle.Velocity + mGravity * age / 2.f) * age;
        const Vec2 right =
            Heading(particle.Turn + particle.Spin * age) * particle.Size * Math::Lerp(1.f, mEndScale, progress) / 2.f;
        const Vec2 up(-right.y, right.x);
        Color tint = Math::Lerp(OpaqueColor(), mEndColor.value_or(OpaqueColor()), progress);
        tint.A *= (1 - progress * progress) * (progress < mFadeIn ? progress / mFadeIn : 1);

        const UiVertex corners[] = {{centre - right - up, mSprite->Uv({0, 0}), tint},
                                    {centre - right + up, mSprite->Uv({0, 1}), tint},
                                    {centre + right + up, mSprite->Uv({1, 1}), tint},
                                    {centre + right - up, mSprite->Uv({1, 0}), tint}};
        mesh.AddPolygon(corners);
    }
}
