#include "engine/audio/SoundClip.h"

#include "engine/io/Assets.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace
{
SDL_RWops* Reader(const std::string& bytes)
{
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}
} // namespace

std::shared_ptr<SoundClip> SoundClip::Decode(const AssetFile& file)
{
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 byteCount = 0;
    if (file.Bytes.empty())
        file.Fail("not a playable sound: the file is empty");
    if (!SDL_LoadWAV_RW(Reader(file.Bytes), true, &format, &samples, &byteCount))
        file.Fail(std::string("not a playable sound: ") + SDL_GetError());
    SDL_FreeWAV(samples);

    const float bytesPerFrame = SDL_AUDIO_BITSIZE(format.format) / 8.0f * format.channels;
    auto clip = std::make_shared<SoundClip>();
    clip->mName = file.Name;
    clip->mFileBytes = file.Bytes;
    clip->mLength = static_cast<float>(byteCount) / bytesPerFrame / static_cast<float>(format.freq);
    return clip;
}

Mix_Chunk* SoundClip::DeviceSamples()
{
    if (!mDeviceSamples && mLength > 0)
        mDeviceSamples.reset(Mix_LoadWAV_RW(Reader(mFileBytes), true), Mix_FreeChunk);
    return mDeviceSamples.get();
}

std::shared_ptr<SoundClip> TextForm<std::shared_ptr<SoundClip>>::Parse(std::string_view text)
{
    if (std::shared_ptr<SoundClip> clip = Assets::Find<SoundClip>(text))
        return clip;
    throw std::invalid_argument("there is no sound \"" + std::string(text) + "\"");
}
