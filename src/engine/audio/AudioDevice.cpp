#include "engine/audio/AudioDevice.h"

#include "engine/audio/SoundClip.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>

namespace
{
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kStereo = 2;

bool sIsOpen = false;
float sGlobalVolume = 1;
std::array<Voice*, 32> sChannels{};

int FreeChannel()
{
    for (int channel = 0; channel < std::ssize(sChannels); ++channel)
        if (!Mix_Playing(channel))
            return channel;
    return -1;
}

// At exit the device only falls silent: closing it would wait for the audio thread to finish its current buffer, and
// the system releases the device with the process anyway.
void Silence()
{
    sIsOpen = false;
    SDL_PauseAudio(1);
}
} // namespace

bool AudioDevice::Open()
{
    if (sIsOpen)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferFrames) != 0)
    {
        Log::Info(std::string("Playing without sound: ") + SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(static_cast<int>(sChannels.size()));
    std::atexit(Silence);
    sIsOpen = true;
    return true;
}

float AudioDevice::GlobalVolume()
{
    return sGlobalVolume;
}

void AudioDevice::SetGlobalVolume(float volume)
{
    sGlobalVolume = Math::Clamp01(volume);
    for (const Voice* voice : sChannels)
        if (voice)
            voice->ApplyVolume();
}

Voice::Voice(std::shared_ptr<SoundClip> clip, float volume, bool loop)
    : mClip(std::move(clip)), mVolume(volume), mLoop(loop), mStartTime(Time::PreciseUnscaledNow())
{
    if (!sIsOpen || !mClip->DeviceSamples())
        return;
    mChannel = FreeChannel();
    if (mChannel < 0)
        return; // One more sound among so many would not be heard.

    sChannels[mChannel] = this;
    ApplyVolume();
    Mix_PlayChannel(mChannel, mClip->DeviceSamples(), loop ? -1 : 0);
}

Voice::~Voice()
{
    if (!HasChannel())
        return;
    sChannels[mChannel] = nullptr;
    Mix_HaltChannel(mChannel);
}

bool Voice::IsPlaying() const
{
    // The device runs a little behind the frame clock; its tail is not to be cut off.
    return mLoop || Time::PreciseUnscaledNow() - mStartTime < mClip->Length() ||
           (HasChannel() && Mix_Playing(mChannel));
}

void Voice::SetVolume(float volume)
{
    mVolume = volume;
    ApplyVolume();
}

void Voice::ApplyVolume() const
{
    if (HasChannel())
        Mix_Volume(mChannel, static_cast<int>(std::lround(Math::Clamp01(mVolume) * sGlobalVolume * MIX_MAX_VOLUME)));
}

bool Voice::HasChannel() const
{
    return sIsOpen && mChannel >= 0 && sChannels[mChannel] == this;
}
