#pragma once

#include "engine/gfx/ParticleSimulation.h"
#include "engine/ui/Graphic.h"

// Particles in the interface, measured in canvas units from the rectangle's pivot.
class UiParticles : public Graphic, public ParticleSettings
{
public:
    static void Describe(Members<UiParticles>& m);

    UiParticles();

    void Play() { mSimulation.Play(); }
    // Those in flight live out their time.
    void Stop() { mSimulation.Stop(); }
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return mSimulation.IsPlaying(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnMembersChanged() override;
    void BuildMesh(UiMesh& mesh, const Rect& area) override;

private:
    ParticleSimulation mSimulation{*this};
};
