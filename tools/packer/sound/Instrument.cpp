/*
 * Renders single notes by adding up fading sine waves and filtered noise. `Find` looks a timbre up
 * in a constant table, and `Play` computes one tone sample by sample from a running phase that the
 * partials share. Nothing is kept between calls and the noise is seeded from the pitch, so the
 * same tone gives the same samples on whichever thread it is played.
 */
#include "tools/packer/sound/Instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace
{
constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kVibratoHertz = 5.2f;
constexpr float kPunchDecay = 45;
// 9922.5 Hz, a little below half the sample rate. Partials above that half would fold back as
// false lower tones.
constexpr float kHighestHertz = kSampleRate * 0.45f;

// The values follow the order of the fields in `Instrument`. The harp's second partial sounds at
// twice the pitch with a gain of 0.4 and fades by 2.6 + 3 = 5.6 per second.
const std::vector<Instrument> kInstruments{
    {"harp", 0.004f, 2.6f, 0.5f, {{1, 1, 0}, {2, 0.4f, 3}, {3, 0.18f, 6}, {4, 0.08f, 10}}},
    {"bell", 0.002f, 2.8f, 0.9f, {{1, 1, 0}, {2, 0.25f, 2}, {4.01f, 0.14f, 7}}},
    {"marimba", 0.002f, 9, 0.15f, {{1, 1, 0}, {4, 0.25f, 25}}},
    {"flute", 0.05f, 0.3f, 0.18f, {{1, 1, 0}, {2, 0.22f, 0}, {3, 0.07f, 0}}, 0.03f, 0.004f},
    {"horn",
     0.035f,
     0.6f,
     0.12f,
     {{1, 0.8f, 0}, {2, 0.5f, 0}, {3, 0.3f, 0.5f}, {4, 0.16f, 1}, {5, 0.07f, 2}},
     0,
     0.002f},
    {"pad", 0.45f, 0, 0.7f, {{0.998f, 0.5f, 0}, {1.002f, 0.3f, 0}, {2.003f, 0.2f, 0}, {2.996f, 0.07f, 0}}},
    {"bass", 0.008f, 1.6f, 0.08f, {{1, 1, 0}, {2, 0.45f, 1}, {3, 0.2f, 4}}},
    {"sine", 0.005f, 0, 0.04f, {{1, 1, 0}}},
    {"metal", 0.001f, 11, 0.25f, {{1, 0.7f, 0}, {1.47f, 0.5f, 2}, {2.09f, 0.4f, 5}, {2.56f, 0.3f, 9}}},
    {"drum", 0.002f, 13, 0.15f, {{1, 1, 0}}, 0.15f, 0, 1.4f},
    {"snap", 0.001f, 26, 0.08f, {}, 1},
    {"rumble", 0.005f, 4, 0.3f, {}, 2},
    {"wind", 0.07f, 0, 0.12f, {}, 1},
};

// White noise through a broad resonant filter.
class NoiseBand
{
public:
    explicit NoiseBand(unsigned seed) : mRandom(seed) {}

    // One step of a state-variable filter: `mLow` and `mBand` carry over to the next sample, so it
    // must be called once per sample, in order.
    float Next(float hertz)
    {
        constexpr float kDamping = 0.8f;
        // Reached at about 4211 Hz; the band rises no further for higher notes, as larger steps
        // would make the filter blow up.
        constexpr float kHighestStableTuning = 1.2f;
        const float white = 2 * static_cast<float>(mRandom()) / static_cast<float>(std::minstd_rand::max()) - 1;
        const float tuning = std::min(kTurn * hertz / kSampleRate, kHighestStableTuning);
        mLow += tuning * mBand;
        mBand += tuning * (white - mLow - kDamping * mBand);
        return mBand;
    }

private:
    std::minstd_rand mRandom;
    float mLow = 0;
    float mBand = 0;
};
} // namespace

const Instrument* Instrument::Find(std::string_view name)
{
    const auto found = std::ranges::find(kInstruments, name, &Instrument::Name);
    return found == kInstruments.end() ? nullptr : &*found;
}

std::vector<float> Instrument::Play(const Tone& tone) const
{
    // The release comes on top of the held time: a harp note of 0.5 seconds takes 22050 samples.
    std::vector<float> samples(static_cast<std::size_t>((tone.Seconds + Release) * kSampleRate));
    NoiseBand noise(static_cast<unsigned>(tone.FromHertz));
    double phase = 0;
    for (std::size_t index = 0; index < samples.size(); ++index)
    {
        const float time = static_cast<float>(index) / kSampleRate;
        // Glides by equal ratios, so 220 to 440 Hz passes 311 Hz halfway, and stays at the target
        // during the release. The length and the starting pitch must be above 0.
        const float glide = std::pow(tone.ToHertz / tone.FromHertz, std::min(time / tone.Seconds, 1.0f));
        // With a punch of 1.4 the drum starts at 2.4 times its pitch and is within 2% of it after
        // 0.1 seconds.
        const float bend = Vibrato * std::sin(kTurn * kVibratoHertz * time) + Punch * std::exp(-kPunchDecay * time);
        const float hertz = tone.FromHertz * glide * (1 + bend);
        // Adding up small steps keeps the wave unbroken while the pitch changes; time multiplied
        // by the current pitch would make it jump.
        phase += kTurn * hertz / kSampleRate;

        float value = Noise * noise.Next(hertz);
        for (const Partial& partial : Partials)
            if (hertz * partial.Ratio < kHighestHertz)
                value += partial.Gain * std::exp(-partial.Decay * time) *
                         static_cast<float>(std::sin(phase * partial.Ratio));

        // 1 while the note is held, then down to 0 over the release. It is used squared, so
        // halfway through a quarter of the loudness is left.
        const float held = 1 - std::max(time - tone.Seconds, 0.0f) / Release;
        samples[index] = value * std::min(time / Attack, 1.0f) * std::exp(-Decay * time) * held * held;
    }
    return samples;
}
