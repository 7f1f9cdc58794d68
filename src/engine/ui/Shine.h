#pragma once

#include "engine/ui/UiComponent.h"

// Sweeps a band of light across the object's graphic, in real time.
class Shine : public UiComponent
{
public:
    static void Describe(Members<Shine>& m);

    void Play() { mElapsed = 0; }
    void Stop();
    bool IsPlaying() const { return mElapsed.has_value(); }

    bool PlaysOnEnable = true;
    bool Loops = true;
    float Duration = 0.9f;
    // Between two sweeps.
    float Pause = 1.6f;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnUpdate() override;

private:
    void Show(float position);

    std::optional<float> mElapsed;
};
