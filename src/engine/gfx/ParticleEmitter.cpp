/*
 * Ties a particle simulation to a scene object: enabling starts it, late updates move its clock
 * on, and the translucent pass turns its particles into quads for the shared batch. A particle
 * passes through one matrix at birth and another at drawing; WorldSpace decides which of them is
 * the object's, and the other is the identity. Play, Stop, Clear and IsPlaying work on a whole
 * subtree, while Emit and the enable hooks touch this emitter's simulation alone.
 */
#include "engine/gfx/ParticleEmitter.h"

#include "engine/gfx/QuadBatch.h"
#include "engine/runtime/Time.h"

REGISTER_COMPONENT(ParticleEmitter);

void ParticleEmitter::Describe(Members<ParticleEmitter>& m)
{
    m.Base<Visual>()
        .Base<ParticleSettings>()
        .Optional("worldSpace", &ParticleEmitter::WorldSpace)
        .Optional("facing", &ParticleEmitter::Facing)
        .Optional("stretch", &ParticleEmitter::Stretch)
        .Action(NAMED(Play))
        .Action(NAMED(Stop));
}

void ParticleEmitter::Play()
{
    for (const Ref<ParticleEmitter>& emitter : Owner().GetAllInChildren<ParticleEmitter>())
        emitter->mSimulation.Play();
}

void ParticleEmitter::Stop()
{
    for (const Ref<ParticleEmitter>& emitter : Owner().GetAllInChildren<ParticleEmitter>())
        emitter->mSimulation.Stop();
}

void ParticleEmitter::Clear()
{
    for (const Ref<ParticleEmitter>& emitter : Owner().GetAllInChildren<ParticleEmitter>())
        emitter->mSimulation.Clear();
}

void ParticleEmitter::Emit(int count)
{
    mSimulation.Emit(count, Placement());
}

bool ParticleEmitter::IsPlaying() const
{
    return std::ranges::any_of(Owner().GetAllInChildren<ParticleEmitter>(),
                               [](const Ref<ParticleEmitter>& emitter) { return emitter->mSimulation.IsPlaying(); });
}

void ParticleEmitter::OnEnable()
{
    Visual::OnEnable();
    if (PlaysOnEnable)
        mSimulation.Play();
}

void ParticleEmitter::OnDisable()
{
    Visual::OnDisable();
    // Stopping alone would leave living particles behind, and they keep IsPlaying true.
    mSimulation.Stop();
    mSimulation.Clear();
}

void ParticleEmitter::OnLateUpdate()
{
    // Living particles count as playing, so the clock runs on after Stop until the last of them
    // has died.
    if (mSimulation.IsPlaying())
        mSimulation.Advance(UnscaledTime ? Time::UnscaledDelta() : Time::Delta(), Placement());
}

Mat4 ParticleEmitter::Placement() const
{
    return WorldSpace ? Owner().WorldMatrix() : Mat4(1);
}

void ParticleEmitter::DrawTranslucent(const View& view)
{
    const Mat4 toWorld = WorldSpace ? Mat4(1) : Owner().WorldMatrix();
    const float halfScale = Owner().WorldScale().x / 2;
    const bool flat = Facing == ParticleFacing::Ground;
    const Vec3 right = flat ? Vec3(1, 0, 0) : view.Rotation * Vec3(1, 0, 0);
    const Vec3 up = flat ? Vec3(0, 0, 1) : view.Rotation * Vec3(0, 1, 0);
    for (const ParticleSimulation::Particle& particle : mSimulation.Particles())
    {
        float angle = particle.Angle;
        if (Facing == ParticleFacing::Motion)
        {
            // With a w of 0 the matrix turns and scales the velocity but does not add the object's
            // position.
            const Vec3 velocity(toWorld * Vec4(particle.Velocity, 0));
            angle += std::atan2(glm::dot(velocity, up), glm::dot(velocity, right));
        }
        // Half the quad's height, turned: angle 0, size 2 and scale 1 give (1, 0), so the quad
        // reaches Stretch sideways and 1 upwards.
        const Vec2 turn = Vec2(std::cos(angle), std::sin(angle)) * particle.Size * halfScale;
        QuadBatch::Instance().Add(view, Picture.get(),
                                  {Vec3(toWorld * Vec4(particle.Position, 1)), (right * turn.x + up * turn.y) * Stretch,
                                   up * turn.x - right * turn.y, particle.Tint, Additive});
    }
}
