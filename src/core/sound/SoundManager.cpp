/*
 * Plays one-shot sounds through a pool of sources, and music through one separate ambient source.
 * A request takes a cached source or clones the reference one, then enters the running list. The
 * update moves sounds that follow a target and returns ended, cancelled or orphaned ones to the
 * cache. OnCreate has to run before any of this, as it makes both the reference and the ambient
 * source.
 */
#include "core/sound/SoundManager.h"

#include "core/sound/InterfaceSounds.h"
#include "core/storage/StoredRecords.h"
#include "engine/audio/SoundSource.h"
#include "engine/io/Assets.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Toggle.h"

REGISTER_COMPONENT(SoundManager);

namespace
{
constexpr float kFadeOutSeconds = 1;
constexpr float kFadeRate = 5;

template <class SoundType>
std::shared_ptr<SoundClip> ClipOf(EnumList<SoundType, std::shared_ptr<SoundClip>>& clips, SoundType type)
{
    // The loaded clip is stored back into the list, so the next request for the type skips the
    // load.
    if (clips.Contains(type) && !clips[type])
        clips.Set(type, Assets::BuiltIn().Load<SoundClip>(EnumName(type)));
    return clips[type];
}
} // namespace

void SoundManager::OnCreate()
{
    sInstance = this;
    mClipRef = Object::Create("RefSource", Owner())->Add<SoundSource>();
    mAmbientSource = Owner().Add<SoundSource>();
    Selectable::Operated().Subscribe(this, &SoundManager::PlayDefaultTap);
}

// So that a template names a `ButtonSound` only where it wants another sound.
void SoundManager::PlayDefaultTap(Selectable& control)
{
    // A control with its own ButtonSound is left out, or one press could sound twice.
    if (!control.Get<ButtonSound>())
        PlayUISound(control.Get<Toggle>() ? EffectSoundType::CheckBox : EffectSoundType::Button);
}

Ref<SoundSource> SoundManager::PlaySound(std::shared_ptr<SoundClip> clip, VolumnGroup group)
{
    if (!clip)
        return nullptr;
    const Ref<SoundSource> source = TakeSource();
    source->Clip = std::move(clip);
    source->SetVolume(mVolumns[group]);
    source->Play();
    mRunningSources.push_back({source, Time::UnscaledNow(), group});
    return source;
}

Ref<SoundSource> SoundManager::PlaySoundAtPosition(std::shared_ptr<SoundClip> clip, Vec3 position, VolumnGroup group)
{
    const Ref<SoundSource> source = PlaySound(std::move(clip), group);
    if (source)
        source->Owner().SetPosition(position);
    return source;
}

Ref<SoundSource> SoundManager::PlaySoundAtTarget(std::shared_ptr<SoundClip> clip, Object& target, VolumnGroup group)
{
    const Ref<SoundSource> source = PlaySoundAtPosition(std::move(clip), target.Position(), group);
    if (source)
    {
        mRunningSources.back().Follower = target;
        // Kept apart from `Follower`, so that a target that has vanished can be told from a sound
        // that never had one.
        mRunningSources.back().IsFollowing = true;
    }
    return source;
}

Ref<SoundSource> SoundManager::PlayUISound(EffectSoundType type)
{
    return PlaySound(ClipOf(mEffectSounds, type), VolumnGroup::Effect);
}

void SoundManager::CancelSound(Ref<SoundSource> source)
{
    mCancelRequests.push_back(std::move(source));
}

Ref<SoundSource> SoundManager::TakeSource()
{
    // The pool grows only when no source is idle, so it settles at the largest number of sounds
    // that ran together.
    if (mCachedSources.empty())
        return Instantiate(*mClipRef, Owner());
    const Ref<SoundSource> source = mCachedSources.front();
    mCachedSources.pop_front();
    source->Owner().SetActive(true);
    return source;
}

void SoundManager::OnUpdate()
{
    // Runs from back to front, so an erase shifts only entries that were already visited.
    for (auto index = std::ssize(mRunningSources) - 1; index >= 0; --index)
    {
        const RunningAudioSource& running = mRunningSources[index];
        if (ShouldRelease(running))
        {
            // Has to precede the erase, as `running` refers into the vector.
            Release(*running.Source);
            mRunningSources.erase(mRunningSources.begin() + index);
        }
        else if (running.IsFollowing)
            running.Source->Owner().SetPosition(running.Follower->Position());
    }
    // Requests last for one pass, whether or not they matched a running source.
    mCancelRequests.clear();
}

bool SoundManager::ShouldRelease(const RunningAudioSource& running) const
{
    const bool cancelled = std::ranges::count(mCancelRequests, running.Source) > 0;
    // Both conditions must hold: a 2-second clip started at 10 is over once the time is past 12
    // and its source has stopped.
    const bool over =
        running.Source->Clip->Length() < Time::UnscaledNow() - running.StartTime && !running.Source->IsPlaying();
    const bool lostTarget = running.IsFollowing && !(running.Follower && running.Follower->IsActiveInScene());
    return cancelled || over || lostTarget;
}

void SoundManager::Release(SoundSource& source)
{
    source.Clip = nullptr;
    source.Owner().SetActive(false);
    mCachedSources.push_back(source);
}

void SoundManager::ChangeVolumn(VolumnGroup group, float volume)
{
    const OptionSaveData& options = StoredRecords::Instance().OptionSave;
    // A group without a stored toggle counts as switched on. When audible, a volume of 1.4 is
    // stored as 1.
    const bool audible = !options.SoundMutePushEnabled && ValueOr(options.SoundToggles, group, true);
    mVolumns.Set(group, audible ? Math::Clamp01(volume) : 0);

    if (group == VolumnGroup::Music)
        return mAmbientSource->SetVolume(mVolumns[group]);
    for (const RunningAudioSource& running : mRunningSources)
        if (running.Volumn == group)
            running.Source->SetVolume(mVolumns[group]);
}

void SoundManager::PlayBgSound(BgmSoundType type, bool loop, float fadeTime)
{
    PlayBgSound(ClipOf(mBgmSounds, type), loop, fadeTime);
}

void SoundManager::PlayBgSound(std::shared_ptr<SoundClip> clip, bool loop, float fadeTime)
{
    // Compares with the last request rather than with what is heard, so repeating a request during
    // the fade-out does not restart it.
    if (clip == mLastBGClip)
        return;
    mLastBGClip = clip;
    // Ends the earlier fade first, or two routines would drive the ambient source at once.
    mAmbientFadeRoutine.Stop();
    mAmbientFadeRoutine = Start(CoFadeMusic(std::move(clip), loop, fadeTime));
}

Routine SoundManager::CoFadeMusic(std::shared_ptr<SoundClip> clip, bool loop, float fadeTime)
{
    // Only a change from an existing clip fades. The fade-out takes kFadeOutSeconds whatever
    // `fadeTime` says; that one sets the length of the fade-in.
    const bool fades = mAmbientSource->Clip != nullptr;
    if (fades)
        co_await CoBlendMusic(kFadeOutSeconds, false);
    else
        mAmbientSource->SetVolume(mVolumns[VolumnGroup::Music]);

    mAmbientSource->Clip = std::move(clip);
    mAmbientSource->Loops = loop;
    mAmbientSource->Play();
    if (fades)
        co_await CoBlendMusic(fadeTime, true);
}

// The music's volume is read every frame, as the player may change it meanwhile.
Routine SoundManager::CoBlendMusic(float seconds, bool audible)
{
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta())
    {
        const float target = audible ? mVolumns[VolumnGroup::Music] : 0;
        // Each frame closes a share of the remaining gap: with frames of 0.02 seconds the share is
        // 0.1, so a fade-out from 1 goes 0.9, 0.81, 0.729.
        mAmbientSource->SetVolume(Math::Lerp(mAmbientSource->Volume(), target, Time::Delta() * kFadeRate));
        co_await NextFrame();
    }
}
