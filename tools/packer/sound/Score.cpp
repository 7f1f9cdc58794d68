/*
 * Turns the word lines of one sound into timed notes. A single `ScoreReader` takes the lines in
 * order, each starting with a command that decides how its other words are read. Order matters:
 * `tempo` sets the beat for the lines after it, and `chords` sets the loop that later voices fill
 * and the harmony they can follow. The reader's errors carry no position, so `Parse` adds that of
 * the line.
 */
#include "tools/packer/sound/Score.h"

#include "engine/runtime/Strings.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
constexpr int kOctave = 12;
constexpr float kSecondsPerMinute = 60;
// Slack, in steps or chords, for float divisions that land just beside a whole number.
constexpr float kRounding = 0.001f;

// Semitones above C of the note that `word` starts with, which is taken off it.
int TakeNoteName(std::string_view& word)
{
    // A letter's place in the string is its semitone: C is 0, E 4, F 5 and B 11. The blanks stand
    // for the black keys, so a blank must be refused before the search.
    const std::size_t letter =
        word.empty() || word[0] == ' ' ? word.npos : std::string_view("C D EF G A B").find(word[0]);
    if (letter == word.npos)
        throw std::invalid_argument("\"" + std::string(word) + "\" is not a note");
    word.remove_prefix(1);
    // "Bb3" gives 11 - 1 = 10 and leaves "3". "Cb" gives -1, which `Hertz` takes as the B of the
    // octave below.
    const int accidental = word.starts_with('#') - word.starts_with('b');
    word.remove_prefix(accidental != 0);
    return static_cast<int>(letter) + accidental;
}

float Hertz(int semitone, int octave)
{
    constexpr float kMiddleC = 261.6256f;
    constexpr int kMiddleOctave = 4;
    // A4 is semitone 9, 9/12 of an octave above middle C, which gives 440 Hz.
    return kMiddleC * std::exp2(static_cast<float>(semitone + (octave - kMiddleOctave) * kOctave) / kOctave);
}

float ParsePitch(std::string_view word)
{
    constexpr int kHighestOctave = 8;
    const int semitone = TakeNoteName(word);
    const int octave = Strings::Parse<int>(word);
    if (octave < 0 || octave > kHighestOctave)
        throw std::invalid_argument("octaves run from 0 to 8");
    return Hertz(semitone, octave);
}

using Triad = std::array<int, 3>;

Triad ParseChord(std::string_view word)
{
    constexpr int kMinorThird = 3, kMajorThird = 4, kFifth = 7;
    const int root = TakeNoteName(word);
    if (!word.empty() && word != "m")
        throw std::invalid_argument("a chord is a note name, followed by m when it is minor");
    // Notes may pass 11 and so reach the next octave: "Am" gives 9, 12 and 16.
    return {root, root + (word.empty() ? kMajorThird : kMinorThird), root + kFifth};
}

// Keeps what one line leaves for the next: the beat, the chords and the score so far. `mWords`
// only borrows the line being read and shrinks as words are taken.
class ScoreReader
{
public:
    void Read(const std::vector<std::string>& words)
    {
        mWords = words;
        const std::string command = Take();
        if (command == "tempo")
            mSecondsPerBeat = kSecondsPerMinute / TakeNumber();
        else if (command == "room")
            mScore.Room = TakeNumber();
        else if (command == "peak")
            mScore.Peak = std::min(TakeNumber(), 1.0f);
        else if (command == "chords")
            ReadChords();
        else if (command == "play" || command == "follow")
            ReadVoice(command == "follow");
        else
            throw std::invalid_argument("unknown command \"" + command + "\"");
    }

    const Score& Result() const { return mScore; }

private:
    std::string Take()
    {
        if (mWords.empty())
            throw std::invalid_argument("the line ends too early");
        // `exchange` moves the view past the first word and hands back the old view, whose front
        // is that word.
        return std::exchange(mWords, mWords.subspan(1)).front();
    }

    float TakeNumber()
    {
        const float number = Strings::Parse<float>(Take());
        // Written this way round so that NaN is refused too. Tempo and step length are divided by,
        // so they must not be 0.
        if (!(number > 0))
            throw std::invalid_argument("numbers must be above 0");
        return number;
    }

    void ReadChords()
    {
        // At tempo 120 a beat lasts 0.5 seconds, so four chords of 4 beats last 2 seconds each and
        // loop after 8.
        mChordSeconds = TakeNumber() * mSecondsPerBeat;
        do
            mChords.push_back(ParseChord(Take()));
        while (!mWords.empty());
        mScore.LoopSeconds = mChordSeconds * static_cast<float>(mChords.size());
    }

    // The words are the instrument, the gain, the beats per step, the octave if chords are
    // followed, and then the steps.
    void ReadVoice(bool followsChords)
    {
        ScoreNote note{.Player = Instrument::Find(Take())};
        if (!note.Player)
            throw std::invalid_argument("unknown instrument");
        if (followsChords && mChords.empty())
            throw std::invalid_argument("there are no chords to follow");
        note.Gain = TakeNumber();
        const float stepSeconds = TakeNumber() * mSecondsPerBeat;
        const int octave = followsChords ? static_cast<int>(TakeNumber()) : 0;

        // `Take` fails on a line without steps, so the list is never empty and the remainders
        // below are defined. Bars after the first step only help the eye and are dropped.
        std::vector<std::string> steps{Take()};
        std::ranges::copy_if(mWords, std::back_inserter(steps), [](const std::string& word) { return word != "|"; });
        // In a loop the steps repeat until it is full: 8 seconds at 0.25 make 32 steps, and the
        // slack keeps a quotient just above 32 from becoming 33. Without a loop they are played
        // once.
        const std::size_t count = mScore.LoopSeconds > 0 ? std::ceil(mScore.LoopSeconds / stepSeconds - kRounding)
                                                         : static_cast<float>(steps.size());
        for (std::size_t index = 0; index < count; ++index)
        {
            const std::string& step = steps[index % steps.size()];
            // A "-" that gets here is silent: it follows a rest or belongs to a note that has
            // already counted it.
            if (step == "." || step == "-")
                continue;
            // "C4 - - ." holds C4 for 3 steps. The count runs on into the next repeat of the steps
            // but stops at the end of the loop.
            std::size_t length = 1;
            while (index + length < count && steps[(index + length) % steps.size()] == "-")
                ++length;
            note.Start = static_cast<float>(index) * stepSeconds;
            note.Pitch.Seconds = static_cast<float>(length) * stepSeconds;
            // "C4+E4" makes two notes that start together.
            for (const std::string& word : Strings::Split(step, '+'))
                Add(note, word, followsChords ? std::optional(octave) : std::nullopt);
        }
    }

    // The note is a copy, so each word sets its own pitch. "A4>A5" glides; without a ">" front and
    // back are the same word and the pitch stays level.
    void Add(ScoreNote note, const std::string& word, std::optional<int> chordOctave)
    {
        const auto pitch = [&](const std::string& name) {
            return chordOctave ? ChordPitch(name, note.Start, *chordOctave) : ParsePitch(name);
        };
        const std::vector<std::string> glide = Strings::Split(word, '>');
        note.Pitch.FromHertz = pitch(glide.front());
        note.Pitch.ToHertz = pitch(glide.back());
        mScore.Notes.push_back(note);
    }

    float ChordPitch(const std::string& word, float time, int octave) const
    {
        // Positions past the triad climb by octaves: 4 becomes position 3, the root one octave up.
        const int position = Strings::Parse<int>(word) - 1;
        if (position < 0)
            throw std::invalid_argument("a chord's notes are counted from 1");
        // The chord is the one sounding when the note starts: with chords of 2 seconds, a note at
        // 4 seconds takes the third.
        const Triad& chord = mChords[static_cast<std::size_t>(time / mChordSeconds + kRounding) % mChords.size()];
        return Hertz(chord[position % chord.size()], octave + position / static_cast<int>(chord.size()));
    }

    Score mScore;
    std::span<const std::string> mWords;
    float mSecondsPerBeat = 1;
    float mChordSeconds = 0;
    std::vector<Triad> mChords;
};
} // namespace

Score Score::Parse(std::span<const WordLine> lines)
{
    ScoreReader reader;
    for (const WordLine& line : lines)
    {
        try
        {
            reader.Read(line.Words);
        }
        catch (const std::invalid_argument& error)
        {
            throw ContentError(line.Where, error.what());
        }
    }
    return reader.Result();
}
