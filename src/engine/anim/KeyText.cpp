/*
 * Splits written keys into a time and its words, leaving the meaning of the words to the caller.
 * Errors quote the offending entry.
 */
#include "engine/anim/KeyText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace
{
std::vector<std::string> SplitWords(const std::string& text)
{
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}
} // namespace

std::vector<KeyText> KeyText::ParseList(std::string_view text)
{
    std::vector<KeyText> keys;
    std::istringstream stream{std::string(text)};
    // Skipping white space first lets blank text or a trailing comma end the list instead of
    // yielding an empty entry.
    for (std::string entry; std::getline(stream >> std::ws, entry, ',');)
    {
        const std::size_t colon = entry.find(':');
        const std::vector<std::string> time = SplitWords(entry.substr(0, colon));
        // Without a colon, `npos + 1` wraps to 0, so this is still a valid call and the check
        // below rejects the entry.
        std::vector<std::string> words = SplitWords(entry.substr(colon + 1));
        if (colon == std::string::npos || time.size() != 1 || words.empty())
            throw std::invalid_argument(fmt::format("the key \"{}\" is not of the form time: value", entry));

        keys.push_back({ParseNumber(time.front()), std::move(words)});
        if (keys.size() > 1 && keys.back().Time <= keys[keys.size() - 2].Time)
            throw std::invalid_argument(fmt::format("the key \"{}\" is not later than the one before it", entry));
    }
    return keys;
}

float KeyText::ParseNumber(std::string_view word)
{
    float number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be used up, so "1.5s" is refused. `from_chars` also accepts "inf" and
    // "nan", hence the last test.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number))
        throw std::invalid_argument(fmt::format("\"{}\" is not a number", word));
    return number;
}
