#pragma once

#include "tools/packer/SourceFile.h"
#include "tools/packer/sound/Instrument.h"

#include <span>

struct ScoreNote
{
    const Instrument* Player = nullptr;
    float Start = 0; // Seconds.
    float Gain = 0;
    Tone Pitch;
};

// The notes of one sound, as content/README.md describes them.
struct Score
{
    std::vector<ScoreNote> Notes;
    float LoopSeconds = 0; // 0 for a sound that plays once.
    float Room = 0;        // How much reverberation is added.
    float Peak = 0.5f;     // The finished sound's loudest sample.

    // Reads the lines that follow a "sound" line. Throws `ContentError`.
    static Score Parse(std::span<const WordLine> lines);
};
