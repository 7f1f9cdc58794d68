/*
 * Mixes the notes of a score into one buffer, adds the echoes, folds the loop and writes 16-bit
 * samples behind a WAV header. The order matters: the echoes must be there before the fold carries
 * them to the loop's start, and the loudest sample is sought last, since folding adds samples
 * together.
 */
#include "tools/packer/sound/Synthesiser.h"

#include "tools/packer/sound/Score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
using Samples = std::vector<float>;

std::size_t SampleCount(float seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

Samples MixNotes(const Score& score)
{
    Samples mix;
    for (const ScoreNote& note : score.Notes)
    {
        const Samples played = note.Player->Play(note.Pitch);
        const std::size_t start = SampleCount(note.Start);
        // The buffer only grows, as a note may end before an earlier one does. New samples start
        // at 0.
        mix.resize(std::max(mix.size(), start + played.size()));
        for (std::size_t index = 0; index < played.size(); ++index)
            mix[start + index] += played[index] * note.Gain;
    }
    return mix;
}

// Echoes at unrelated delays, each duller than the last, blur into the sound of a hall.
void AddRoom(Samples& mix, float amount)
{
    constexpr float kDelays[] = {0.0437f, 0.0571f, 0.0713f, 0.0893f, 0.1131f, 0.1379f};
    constexpr float kRingSeconds = 1.5f;
    constexpr float kSilence = 0.001f;
    constexpr float kBrightness = 0.55f;

    // Makes space for the echoes to die away after the last note.
    mix.resize(mix.size() + SampleCount(kRingSeconds));
    // Each delay line is fed from this copy, so the lines work side by side and do not echo one
    // another.
    const Samples dry = mix;
    for (const float delay : kDelays)
    {
        // Chosen so that an echo falls to a thousandth in 1.5 seconds whatever the delay: 0.0437
        // seconds gives a factor of about 0.82 per pass.
        const float feedback = std::pow(kSilence, delay / kRingSeconds);
        Samples line(SampleCount(delay));
        float dulled = 0;
        for (std::size_t index = 0; index < mix.size(); ++index)
        {
            // The line is a ring, so this slot still holds what was stored one delay ago. It must
            // be read before it is overwritten below.
            float& slot = line[index % line.size()];
            // Moving only 55% of the way to the new value takes off the highs, a little more on
            // each pass.
            dulled += (slot - dulled) * kBrightness;
            mix[index] += dulled * amount / std::size(kDelays);
            slot = dry[index] + dulled * feedback;
        }
    }
}

void WrapAround(Samples& mix, std::size_t length)
{
    // With a length of 100, sample 230 is added to sample 30. A mix shorter than the loop is
    // filled up with silence by the resize.
    for (std::size_t index = length; index < mix.size(); ++index)
        mix[index % length] += mix[index];
    mix.resize(length);
}

void AppendInteger(std::string& bytes, std::size_t value, int width)
{
    // Lowest byte first, as WAV wants it. Negative samples work too, since the low bytes of their
    // two's complement are kept: -2 gives FE FF.
    for (int index = 0; index < width; ++index)
        bytes += static_cast<char>(value >> 8 * index);
}

std::string EncodeWav(const Samples& samples, float gain)
{
    constexpr int kSampleBytes = 2;
    constexpr int kFormatBytes = 16;
    std::string body = "WAVEfmt ";
    AppendInteger(body, kFormatBytes, 4);
    AppendInteger(body, 1, 2); // Plain integer samples.
    AppendInteger(body, 1, 2); // One channel.
    AppendInteger(body, kSampleRate, 4);
    AppendInteger(body, kSampleRate * kSampleBytes, 4);
    AppendInteger(body, kSampleBytes, 2);
    AppendInteger(body, kSampleBytes * 8, 2);
    body += "data";
    AppendInteger(body, samples.size() * kSampleBytes, 4);
    for (const float sample : samples)
        AppendInteger(body, std::lround(sample * gain * std::numeric_limits<std::int16_t>::max()), kSampleBytes);

    std::string file = "RIFF";
    // Counts what follows this field: 36 bytes of headers and the samples.
    AppendInteger(file, body.size(), 4);
    return file + body;
}
} // namespace

std::string Synthesiser::RenderWav(const Score& score)
{
    Samples mix = MixNotes(score);
    if (score.Room > 0)
        AddRoom(mix, score.Room);
    // A length of 0 means no loop, and the sound keeps its tail.
    if (const std::size_t loopLength = SampleCount(score.LoopSeconds))
        WrapAround(mix, loopLength);

    // Not 0, so that a silent mix does not lead to a division by zero.
    float loudest = std::numeric_limits<float>::epsilon();
    for (const float sample : mix)
        loudest = std::max(loudest, std::abs(sample));
    // With a peak of 0.5 and a loudest sample of 2 the gain is 0.25. `Score::Parse` keeps the peak
    // at 1 or below, so the samples fit into 16 bits.
    return EncodeWav(mix, score.Peak / loudest);
}
