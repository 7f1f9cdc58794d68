#pragma once

#include "engine/gfx/ParticleSimulation.h"
#include "engine/gfx/Visual.h"

enum class ParticleFacing
{
    Camera,
    Ground,
    // Towards the camera, with the picture's right side leading the way.
    Motion
};
ENUM_NAMES(ParticleFacing, Camera, Ground, Motion)

// Particles in the world. Playing, stopping and clearing also reach the emitters below this one.
class ParticleEmitter : public Visual, public ParticleSettings
{
public:
    static void Describe(Members<ParticleEmitter>& m);

    void Play();
    void Stop();
    void Clear();
    void Emit(int count);
    // It is emitting or has living particles, or an emitter below it does.
    bool IsPlaying() const;

    // Particles stay where they were born, which leaves a trail, instead of moving with the object.
    bool WorldSpace = false;
    ParticleFacing Facing = ParticleFacing::Camera;
    // A particle's width as a multiple of its height.
    float Stretch = 1;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void DrawTranslucent(const View& view) override;

    Mat4 Placement() const;

    ParticleSimulation mSimulation{*this};
};
