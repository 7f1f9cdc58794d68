/*
 * Checks a sound file and measures its length without the mixer, then turns the same bytes into
 * playable samples once a voice asks for them. Decode picks the Ogg or WAV path by extension and
 * keeps a copy of the file's bytes, because DeviceSamples needs them later.
 */
#include "engine/audio/SoundClip.h"

#include "engine/audio/Mixer.h"
#include "engine/io/Assets.h"

#include <SDL.h>
#include <cstring>
#include <vorbis/vorbisfile.h>

namespace
{
SDL_RWops* Reader(const std::string& bytes)
{
    // The stream reads the string's own memory rather than a copy, so the bytes must stay in place
    // until it is closed.
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

float WavLength(const AssetFile& file)
{
    // With this hint SDL refuses a file whose sample data is cut short instead of loading what is
    // left of it.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 byteCount = 0;
    if (!SDL_LoadWAV_RW(Reader(file.Bytes), true, &format, &samples, &byteCount))
        file.Fail(std::string("not a playable sound: ") + SDL_GetError());
    SDL_FreeWAV(samples);
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last one second.
    const float bytesPerFrame = SDL_AUDIO_BITSIZE(format.format) / 8.0f * format.channels;
    return static_cast<float>(byteCount) / bytesPerFrame / static_cast<float>(format.freq);
}

// Ogg Vorbis read from memory, for its length.
struct OggReader
{
    std::string_view Bytes;
    size_t Offset = 0;

    static size_t Read(void* target, size_t size, size_t count, void* source)
    {
        auto& reader = *static_cast<OggReader*>(source);
        // At the end nothing is left to take and the result is 0, which the decoder reads as the
        // end of the file.
        const size_t taken = std::min(size * count, reader.Bytes.size() - reader.Offset);
        std::memcpy(target, reader.Bytes.data() + reader.Offset, taken);
        reader.Offset += taken;
        return size == 0 ? 0 : taken / size;
    }

    static int Seek(void* source, ogg_int64_t offset, int whence)
    {
        auto& reader = *static_cast<OggReader*>(source);
        const auto base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? reader.Offset : reader.Bytes.size();
        const auto position = static_cast<ogg_int64_t>(base) + offset;
        // The position just past the last byte is allowed, since the decoder seeks to the end to
        // learn the size.
        if (position < 0 || position > static_cast<ogg_int64_t>(reader.Bytes.size()))
            return -1;
        reader.Offset = static_cast<size_t>(position);
        return 0;
    }

    static long Tell(void* source) { return static_cast<long>(static_cast<OggReader*>(source)->Offset); }
};

float OggLength(const AssetFile& file)
{
    OggReader reader{file.Bytes};
    OggVorbis_File vorbis;
    // There is no close callback: the bytes belong to the asset file, and the reader only looks at
    // them.
    const ov_callbacks callbacks{OggReader::Read, OggReader::Seek, nullptr, OggReader::Tell};
    if (ov_open_callbacks(&reader, &vorbis, nullptr, 0, callbacks) != 0)
        file.Fail("not a playable sound: no Ogg Vorbis stream");
    const vorbis_info* info = ov_info(&vorbis, -1);
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    // The rate must be copied before ov_clear, which frees what `info` points to.
    const long rate = info ? info->rate : 0;
    ov_clear(&vorbis);
    if (frames < 0 || rate <= 0)
        file.Fail("not a playable sound: the Ogg Vorbis stream has no length");
    return static_cast<float>(frames) / static_cast<float>(rate);
}
} // namespace

std::shared_ptr<SoundClip> SoundClip::Decode(const AssetFile& file)
{
    if (file.Bytes.empty())
        file.Fail("not a playable sound: the file is empty");

    auto clip = std::make_shared<SoundClip>();
    clip->mName = file.Name;
    clip->mFileBytes = file.Bytes;
    clip->mLength = file.Extension == ".ogg" ? OggLength(file) : WavLength(file);
    return clip;
}

Mix_Chunk* SoundClip::DeviceSamples()
{
    // Only a voice on an open device asks, so the mixer is loaded.
    const Mixer* mixer = Mixer::Load();
    // The conversion is done once and shared by later voices of this clip; after a failure the
    // next voice tries again. A clip without length gets no samples.
    if (!mDeviceSamples && mLength > 0 && mixer)
        mDeviceSamples.reset(mixer->LoadWAV_RW(Reader(mFileBytes), true), mixer->FreeChunk);
    return mDeviceSamples.get();
}

std::shared_ptr<SoundClip> TextForm<std::shared_ptr<SoundClip>>::Parse(std::string_view text)
{
    if (std::shared_ptr<SoundClip> clip = Assets::Find<SoundClip>(text))
        return clip;
    throw std::invalid_argument("there is no sound \"" + std::string(text) + "\"");
}
