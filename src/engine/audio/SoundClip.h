#pragma once

#include "engine/reflect/TextForm.h"

#include <memory>
#include <string>
#include <string_view>

struct AssetFile;
struct Mix_Chunk;

// A recorded sound or piece of music, WAV or Ogg Vorbis. It is checked and measured when loaded, with or without an
// audio device.
class SoundClip
{
public:
    static constexpr std::string_view kExtensions[] = {".wav", ".ogg"};
    static std::shared_ptr<SoundClip> Decode(const AssetFile& file);

    const std::string& Name() const { return mName; }
    // In seconds.
    float Length() const { return mLength; }

private:
    friend class Voice;

    // The samples in the open device's format; null if they cannot be converted.
    Mix_Chunk* DeviceSamples();

    std::string mName;
    std::string mFileBytes;
    float mLength = 0;
    std::shared_ptr<Mix_Chunk> mDeviceSamples;
};

// The name of a sound.
template <>
struct TextForm<std::shared_ptr<SoundClip>>
{
    static std::shared_ptr<SoundClip> Parse(std::string_view text);
};
