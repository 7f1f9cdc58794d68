#pragma once

#include "engine/anim/Tween.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Object.h"

#include <list>

// Plays sounds for its object, the same wherever that stands. It falls silent when it is disabled.
class SoundSource : public Component
{
public:
    static void Describe(Members<SoundSource>& m);

    // Starts `Clip` from its beginning; without a clip it just stops.
    void Play();
    // Plays a clip once, on top of whatever else is sounding.
    void PlayOnce(std::shared_ptr<SoundClip> clip);
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return mVolume; }
    // From 0 to 1. It ends a fade.
    void SetVolume(float volume);
    // In real time.
    Tween FadeTo(float volume, float seconds);

    // These two take effect with the next `Play`.
    std::shared_ptr<SoundClip> Clip;
    bool Loops = false;
    bool PlaysWhenEnabled = false;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnMembersChanged() override { ApplyVolume(mVolume); }

private:
    void ApplyVolume(float volume);

    float mVolume = 1;
    std::optional<Voice> mVoice;
    std::list<Voice> mOneShots;
    Tween mFade;
};
