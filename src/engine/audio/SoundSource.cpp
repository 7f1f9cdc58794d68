/*
 * Plays one main voice, which each Play replaces, and a list of one-shots that may overlap it. A
 * voice sounds only as long as it exists, so stopping means destroying it. One volume is passed on
 * to all of them, whether it is set directly or by a fade.
 */
#include "engine/audio/SoundSource.h"

REGISTER_COMPONENT(SoundSource);

void SoundSource::Describe(Members<SoundSource>& m)
{
    m.Optional("clip", &SoundSource::Clip)
        .Optional("volume", &SoundSource::mVolume)
        .Optional("loop", &SoundSource::Loops)
        .Optional("autoPlay", &SoundSource::PlaysWhenEnabled)
        .Action(NAMED(Play))
        .Action(NAMED(Stop));
}

void SoundSource::Play()
{
    mVoice.reset();
    if (Clip && IsActiveAndEnabled())
        mVoice.emplace(Clip, mVolume, Loops);
}

void SoundSource::PlayOnce(std::shared_ptr<SoundClip> clip)
{
    // Finished one-shots are swept out here, before the new one looks for a free channel.
    mOneShots.remove_if(std::not_fn(&Voice::IsPlaying));
    if (clip && IsActiveAndEnabled())
        mOneShots.emplace_back(std::move(clip), mVolume, false);
}

void SoundSource::Stop()
{
    mVoice.reset();
    mOneShots.clear();
}

bool SoundSource::IsPlaying() const
{
    return (mVoice && mVoice->IsPlaying()) || std::ranges::any_of(mOneShots, &Voice::IsPlaying);
}

void SoundSource::SetVolume(float volume)
{
    mFade.Kill();
    ApplyVolume(volume);
}

Tween SoundSource::FadeTo(float volume, float seconds)
{
    mFade.Kill();
    // The tween can outlast this component, hence the tested Ref. It calls ApplyVolume because
    // SetVolume would kill the very fade that is running.
    mFade = Tween::Start(Owner(), seconds, [self = Ref(this), from = mVolume, volume](float progress) {
        if (self)
            self->ApplyVolume(Math::Lerp(from, volume, progress));
    });
    return mFade.UseRealTime();
}

void SoundSource::OnEnable()
{
    if (PlaysWhenEnabled)
        Play();
}

void SoundSource::ApplyVolume(float volume)
{
    mVolume = Math::Clamp01(volume);
    if (mVoice)
        mVoice->SetVolume(mVolume);
    for (Voice& voice : mOneShots)
        voice.SetVolume(mVolume);
}
