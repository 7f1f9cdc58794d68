#pragma once

#include <string_view>
#include <vector>

inline constexpr int kSampleRate = 22050;

// A note to be played: its pitch glides from one frequency to the other while it is held.
struct Tone
{
    float Seconds = 0;
    float FromHertz = 0;
    float ToHertz = 0;
};

// A timbre made of fading sine waves and a band of noise around the pitch.
struct Instrument
{
    struct Partial
    {
        float Ratio;
        float Gain;
        float Decay; // Per second, on top of the instrument's own.
    };

    std::string_view Name;
    float Attack;  // Seconds.
    float Decay;   // Per second.
    float Release; // Seconds.
    std::vector<Partial> Partials;
    float Noise = 0;
    float Vibrato = 0; // As a share of the frequency.
    float Punch = 0;   // How far above its pitch a note is struck, as a share of the frequency.

    // Null when there is no such instrument.
    static const Instrument* Find(std::string_view name);

    std::vector<float> Play(const Tone& tone) const;
};
