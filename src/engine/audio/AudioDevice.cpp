#include "engine/audio/AudioDevice.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Time.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kStereo = 2;

bool sIsOpen = false;
// Set once the device is open.
const Mixer* sMixer = nullptr;
float sGlobalVolume = 1;
std::array<Voice*, 32> sChannels{};
// Voices begun before the device opened, which it starts then.
std::vector<Voice*> sWaiting;

int FreeChannel()
{
    for (int channel = 0; channel < std::ssize(sChannels); ++channel)
        if (!sMixer->Playing(channel))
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
    const Mixer* mixer = Mixer::Load();
    if (!mixer || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mixer->OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferFrames) != 0)
    {
        Log::Info(std::string("Playing without sound: ") + SDL_GetError());
        return false;
    }
    sMixer = mixer;
    sMixer->AllocateChannels(static_cast<int>(sChannels.size()));
    std::atexit(Silence);
    sIsOpen = true;
    for (Voice* voice : std::exchange(sWaiting, {}))
        voice->Start();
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
    if (sIsOpen)
        Start();
    else
        sWaiting.push_back(this);
}

void Voice::Start()
{
    if (!mClip->DeviceSamples())
        return;
    mChannel = FreeChannel();
    if (mChannel < 0)
        return; // One more sound among so many would not be heard.

    sChannels[mChannel] = this;
    ApplyVolume();
    sMixer->PlayChannelTimed(mChannel, mClip->DeviceSamples(), mLoop ? -1 : 0, -1);
}

Voice::~Voice()
{
    std::erase(sWaiting, this);
    if (!HasChannel())
        return;
    sChannels[mChannel] = nullptr;
    sMixer->HaltChannel(mChannel);
}

bool Voice::IsPlaying() const
{
    // The device runs a little behind the frame clock; its tail is not to be cut off.
    return mLoop || Time::PreciseUnscaledNow() - mStartTime < mClip->Length() ||
           (HasChannel() && sMixer->Playing(mChannel));
}

void Voice::SetVolume(float volume)
{
    mVolume = volume;
    ApplyVolume();
}

void Voice::ApplyVolume() const
{
    if (HasChannel())
        sMixer->Volume(mChannel,
                       static_cast<int>(std::lround(Math::Clamp01(mVolume) * sGlobalVolume * MIX_MAX_VOLUME)));
}

bool Voice::HasChannel() const
{
    return sIsOpen && mChannel >= 0 && sChannels[mChannel] == this;
}
