#pragma once

#include <SDL_mixer.h>

// The mixing library's calls that the game makes. It is loaded when the speakers open rather than linked: linked, it
// and the many decoders it stands on would be loaded and bound at every start, before the first frame.
struct Mixer
{
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;

    // Loads it on the first call; null, with SDL's error set, when it cannot be.
    static const Mixer* Load();
};
