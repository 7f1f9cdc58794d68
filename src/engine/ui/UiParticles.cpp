/*
 * Runs a particle simulation as a graphic of the interface. Each late update advances it while it
 * plays and invalidates the mesh, and BuildMesh then turns each particle into a textured quad.
 * Clear and Emit change the particles outside that update, so they invalidate the mesh themselves.
 */
#include "engine/ui/UiParticles.h"

#include "engine/runtime/Time.h"

REGISTER_COMPONENT(UiParticles);

void UiParticles::Describe(Members<UiParticles>& m)
{
    m.Base<Graphic>().Base<ParticleSettings>().Action(NAMED(Play)).Action(NAMED(Stop));
}

UiParticles::UiParticles()
{
    UnscaledTime = true;
    Size = {12, 24};
}

void UiParticles::Clear()
{
    mSimulation.Clear();
    InvalidateMesh();
}

void UiParticles::Emit(int count)
{
    mSimulation.Emit(count);
    InvalidateMesh();
}

void UiParticles::OnEnable()
{
    if (PlaysOnEnable)
        Play();
}

void UiParticles::OnDisable()
{
    Stop();
    Clear();
}

void UiParticles::OnLateUpdate()
{
    if (!IsPlaying())
        return;
    mSimulation.Advance(UnscaledTime ? Time::UnscaledDelta() : Time::Delta());
    InvalidateMesh();
}

void UiParticles::OnMembersChanged()
{
    Graphic::OnMembersChanged();
    // Comes after the base class has handled the members, so that Additive has the last word on
    // the material.
    if (Additive)
        Material = UiMaterial::Additive;
}

void UiParticles::BuildMesh(UiMesh& mesh, const Rect&)
{
    const Sprite& sprite = Picture ? *Picture : Sprite::SoftDot();
    // Particles drift by fractions of a pixel and turn, so rounding their corners would make them
    // jitter.
    mesh.SnapsToPixels = false;
    mesh.Use(sprite.Atlas);
    for (const ParticleSimulation::Particle& particle : mSimulation.Particles())
    {
        const Vec2 centre = particle.Position;
        // Half the quad's width, turned by the angle; `up` is the same vector a quarter turn on.
        // Angle 0 and size 12 give (6, 0) and (0, 6).
        const Vec2 right = Vec2(std::cos(particle.Angle), std::sin(particle.Angle)) * particle.Size / 2.f;
        const Vec2 up(-right.y, right.x);
        const Color tint = particle.Tint * OpaqueColor();
        const UiVertex corners[] = {{centre - right - up, sprite.Uv({0, 0}), tint},
                                    {centre - right + up, sprite.Uv({0, 1}), tint},
                                    {centre + right + up, sprite.Uv({1, 1}), tint},
                                    {centre + right - up, sprite.Uv({1, 0}), tint}};
        mesh.AddPolygon(corners);
    }
}
