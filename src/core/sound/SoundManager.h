#pragma once

#include "core/containers/EnumList.h"
#include "core/sound/SoundTypes.h"
#include "core/storage/OptionEnums.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Object.h"

class Selectable;
class SoundSource;

using EffectSoundList = EnumList<EffectSoundType, std::shared_ptr<SoundClip>>;
using BgmSoundList = EnumList<BgmSoundType, std::shared_ptr<SoundClip>>;

// Plays the music, with a fade between tracks, and one-shot sounds from a pool of sources.
class SoundManager : public Component
{
public:
    using VolumnGroup = ::VolumnGroup;

    static Ref<SoundManager> Instance() { return sInstance; }

    // These return the source in use; a missing clip plays nothing and returns none.
    Ref<SoundSource> PlaySound(std::shared_ptr<SoundClip> clip, VolumnGroup group);
    Ref<SoundSource> PlaySoundAtPosition(std::shared_ptr<SoundClip> clip, Vec3 position,
                                         VolumnGroup group = VolumnGroup::Battle);
    // The sound follows its target, and ends when that is deactivated or gone.
    Ref<SoundSource> PlaySoundAtTarget(std::shared_ptr<SoundClip> clip, Object& target,
                                       VolumnGroup group = VolumnGroup::Battle);
    Ref<SoundSource> PlayUISound(EffectSoundType type);
    // Takes effect with the next update.
    void CancelSound(Ref<SoundSource> source);

    // The stored mute and the group's stored toggle can turn it into 0.
    void ChangeVolumn(VolumnGroup group, float volume);
    float Volumn(VolumnGroup group) const { return mVolumns[group]; }

    // No clip stops the music, and asking for the last requested one does nothing.
    void PlayBgSound(std::shared_ptr<SoundClip> clip, bool loop = true, float fadeTime = 1);
    void PlayBgSound(BgmSoundType type, bool loop = true, float fadeTime = 1);
    const std::shared_ptr<SoundClip>& LastBGClip() const { return mLastBGClip; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct RunningAudioSource
    {
        Ref<SoundSource> Source;
        float StartTime = 0;
        VolumnGroup Volumn = VolumnGroup::Effect;
        Ref<Object> Follower;
        bool IsFollowing = false;
    };

    void PlayDefaultTap(Selectable& control);
    Ref<SoundSource> TakeSource();
    bool ShouldRelease(const RunningAudioSource& running) const;
    void Release(SoundSource& source);
    Routine CoFadeMusic(std::shared_ptr<SoundClip> clip, bool loop, float fadeTime);
    Routine CoBlendMusic(float seconds, bool audible);

    static inline Ref<SoundManager> sInstance;

    // Filled as each type is first played.
    EffectSoundList mEffectSounds;
    BgmSoundList mBgmSounds;
    EnumList<VolumnGroup, float> mVolumns{
        {VolumnGroup::Music, 1.f}, {VolumnGroup::Effect, 1.f}, {VolumnGroup::Battle, 1.f}};
    Ref<SoundSource> mClipRef;
    Ref<SoundSource> mAmbientSource;
    RoutineHandle mAmbientFadeRoutine;
    std::shared_ptr<SoundClip> mLastBGClip;
    std::vector<RunningAudioSource> mRunningSources;
    std::deque<Ref<SoundSource>> mCachedSources;
    std::vector<Ref<SoundSource>> mCancelRequests;
};
