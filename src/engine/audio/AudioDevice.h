#pragma once

#include <memory>

class SoundClip;

// The speakers. Until they are opened, or when there are none, everything plays in silence.
namespace AudioDevice
{
// False, with a line in the log, when the machine has no audio device.
bool Open();

// Scales every sound; from 0 to 1.
float GlobalVolume();
void SetGlobalVolume(float volume);
} // namespace AudioDevice

// One playing of a clip; it ends with the clip or with this object. Its time is the real-time frame clock, so the
// game behaves alike with and without a device.
class Voice
{
public:
    Voice(std::shared_ptr<SoundClip> clip, float volume, bool loop);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    bool IsPlaying() const;
    void SetVolume(float volume);

private:
    friend bool AudioDevice::Open();
    friend void AudioDevice::SetGlobalVolume(float volume);

    void Start();
    void ApplyVolume() const;
    bool HasChannel() const;

    std::shared_ptr<SoundClip> mClip;
    float mVolume;
    bool mLoop;
    double mStartTime;
    int mChannel = -1;
};
