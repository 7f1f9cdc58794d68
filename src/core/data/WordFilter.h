#pragma once

#include "engine/runtime/Shared.h"

#include <string>
#include <string_view>
#include <vector>

struct AssetFile;

// Finds what players should not show to one another.
class WordFilter
{
public:
    // One entry a line. It matches whole words, in any case; a `*` at either end lets the word go on there.
    explicit WordFilter(std::string_view list);

    static constexpr std::string_view kExtensions[] = {".words"};
    static std::shared_ptr<WordFilter> Decode(const AssetFile& file);
    static Shared<WordFilter> BuiltIn();

    // Listed words, then web addresses, shouting and runs of punctuation, as they were typed.
    std::vector<std::string> FindAll(std::string_view text) const;
    // With an asterisk for each character of a listed word.
    std::string MaskWords(std::string_view text) const;

private:
    struct Entry
    {
        std::string Word;
        bool OpenStart;
        bool OpenEnd;
    };

    // Views into `text`.
    std::vector<std::string_view> FindWords(std::string_view text) const;

    std::vector<Entry> mEntries;
};
