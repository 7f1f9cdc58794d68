/*
 * Loads the SDL mixer library at run time and fills a table of its functions, handed out as one
 * shared constant object, or as null when the library or one of the functions cannot be found.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <optional>

namespace
{
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

std::optional<Mixer> LoadMixer()
{
    // Kept to the end of the process, as a linked library would be.
    void* library = SDL_LoadObject(kLibrary);
    if (!library)
        return std::nullopt;
    Mixer mixer;
    bool isWhole = true;
    const auto find = [&]<class Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
        // One missing function spoils the whole table, so a caller that gets it can use each
        // pointer without a test.
        isWhole = isWhole && function;
    };
    find(mixer.OpenAudio, "Mix_OpenAudio");
    find(mixer.AllocateChannels, "Mix_AllocateChannels");
    find(mixer.PlayChannelTimed, "Mix_PlayChannelTimed");
    find(mixer.HaltChannel, "Mix_HaltChannel");
    find(mixer.Playing, "Mix_Playing");
    find(mixer.Volume, "Mix_Volume");
    find(mixer.LoadWAV_RW, "Mix_LoadWAV_RW");
    find(mixer.FreeChunk, "Mix_FreeChunk");
    if (!isWhole)
        return std::nullopt;
    return mixer;
}
} // namespace

const Mixer* Mixer::Load()
{
    // A failed load is remembered too: later calls return null without trying again.
    static const std::optional<Mixer> sMixer = LoadMixer();
    return sMixer ? &*sMixer : nullptr;
}
