/*
 * Searches text for listed words and either reports or masks them. Both operations rely on
 * FindWords, which matches in a lowercased copy but returns views into the original; this works
 * because lowercasing moves no byte. FindAll adds the regex patterns, whereas MaskWords covers
 * listed words alone.
 */
#include "core/data/WordFilter.h"

#include "engine/io/Assets.h"

#include <regex>
#include <sstream>

namespace
{
constexpr char kWildcard = '*';
constexpr char kMask = '*';

// Compiled once, on first use. Thirteen capitals in a row match, twelve do not.
const std::vector<std::regex>& Nuisances()
{
    static const std::vector<std::regex> sPatterns = {
        std::regex(R"(\b[a-z0-9-]{1,63}\.(com|net|org|io|gg|xyz|ru|cn|kr)\b)", std::regex::icase),
        std::regex(R"([A-Z]{13,64})"), std::regex(R"([!?]{6,64})")};
    return sPatterns;
}

// Digits, punctuation and non-ASCII bytes count as word boundaries, as does a position past the
// end.
bool IsLetterAt(std::string_view lowerText, size_t position)
{
    return position < lowerText.size() && lowerText[position] >= 'a' && lowerText[position] <= 'z';
}

// Keeps every byte in its place.
std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// UTF-8 continuation bytes have the form 10xxxxxx.
bool ContinuesCharacter(char byte)
{
    return (byte & 0xC0) == 0x80;
}
} // namespace

WordFilter::WordFilter(std::string_view list)
{
    std::istringstream lines(LowerAscii(list));
    for (std::string line; std::getline(lines, line);)
    {
        // Reads the flags before the asterisks are erased: "*pear" becomes "pear" with OpenStart
        // set.
        Entry entry{line, line.starts_with(kWildcard), line.ends_with(kWildcard)};
        // A line of asterisks alone ends up empty and is skipped; an empty word would keep the
        // loop in FindWords from advancing.
        std::erase(entry.Word, kWildcard);
        if (!entry.Word.empty() && !line.starts_with('#'))
            mEntries.push_back(std::move(entry));
    }
}

std::shared_ptr<WordFilter> WordFilter::Decode(const AssetFile& file)
{
    return std::make_shared<WordFilter>(file.Bytes);
}

Shared<WordFilter> WordFilter::BuiltIn()
{
    return Assets::Find<WordFilter>("offensive");
}

std::vector<std::string_view> WordFilter::FindWords(std::string_view text) const
{
    const std::string lower = LowerAscii(text);
    std::vector<std::string_view> found;
    for (const auto& [word, openStart, openEnd] : mEntries)
    {
        for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + word.size()))
        {
            // "pear" in "spear" is rejected because of the "s", unless OpenStart is set.
            const bool starts = openStart || at == 0 || !IsLetterAt(lower, at - 1);
            if (starts && (openEnd || !IsLetterAt(lower, at + word.size())))
                found.push_back(text.substr(at, word.size()));
        }
    }
    return found;
}

std::vector<std::string> WordFilter::FindAll(std::string_view text) const
{
    const std::vector<std::string_view> words = FindWords(text);
    std::vector<std::string> found(words.begin(), words.end());
    for (const std::regex& pattern : Nuisances())
    {
        // Uses the original text, since the capitals pattern depends on case.
        for (std::cregex_iterator match(text.data(), text.data() + text.size(), pattern), end; match != end; ++match)
            found.push_back(match->str());
    }
    return found;
}

std::string WordFilter::MaskWords(std::string_view text) const
{
    // One flag per byte, so overlapping words merge.
    std::vector<bool> isMasked(text.size());
    for (const std::string_view word : FindWords(text))
        std::fill_n(isMasked.begin() + (word.data() - text.data()), word.size(), true);

    std::string masked;
    // A masked two-byte character gives one asterisk: its lead byte adds it, its continuation byte
    // adds nothing.
    for (size_t at = 0; at < text.size(); ++at)
    {
        if (!isMasked[at])
            masked += text[at];
        else if (!ContinuesCharacter(text[at]))
            masked += kMask;
    }
    return masked;
}
