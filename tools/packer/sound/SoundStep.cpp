/*
 * Produces a WAV file for each "sound" heading in the score files. `ReadSounds` first gathers the
 * headings with the lines below them, then the sounds are parsed, rendered through the cache and
 * emitted in parallel, independently of each other.
 */
#include "engine/runtime/Strings.h"
#include "tools/packer/PackContext.h"
#include "tools/packer/PackStep.h"
#include "tools/packer/sound/Score.h"
#include "tools/packer/sound/Synthesiser.h"

namespace
{
struct WrittenSound
{
    Destination Target;
    WordLine Heading;
    std::vector<WordLine> Lines;
};

std::vector<WrittenSound> ReadSounds(PackContext& context)
{
    std::vector<WrittenSound> sounds;
    for (const SourceFile& source : context.Sources("sounds", ".score"))
        for (const WordLine& line : source.ReadWordLines())
        {
            // A "sound" line with any other number of words counts as an ordinary line.
            if (line.Words.front() == "sound" && line.Words.size() == 2)
                sounds.push_back({source.Target, line, {}});
            else if (sounds.empty() || sounds.back().Heading.Where.File != source.Path)
                context.Error(line.Where, "expected \"sound NAME\"");
            else
                sounds.back().Lines.push_back(line);
        }
    return sounds;
}

void PackSound(PackContext& context, const WrittenSound& sound)
{
    // Parsed before the cache is asked, so mistakes are reported on each run.
    const Score score = Score::Parse(sound.Lines);
    if (score.Notes.empty())
        throw ContentError(sound.Heading.Where, "the sound has no notes");

    // The heading is left out of the key, so a renamed sound can reuse its result.
    std::string text;
    for (const WordLine& line : sound.Lines)
        text += Strings::Join(line.Words, " ") + '\n';
    const std::string wav = context.Cached("sound", {text}, [&] { return Synthesiser::RenderWav(score); });
    context.Emit(sound.Target, sound.Heading.Words.back() + ".wav", wav, sound.Heading.Where);
}

void PackSounds(PackContext& context)
{
    const std::vector<WrittenSound> sounds = ReadSounds(context);
    context.InParallel(sounds.size(), [&](size_t index) { PackSound(context, sounds[index]); });
}

const PackStep kStep("sounds", PackPhase::Produce, PackSounds);
} // namespace
