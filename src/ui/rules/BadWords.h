#pragma once

#include "core/data/WordFilter.h"

// The checks on what players type.
namespace InterfaceUtility
{
// Offensive words, web addresses, shouting and runs of punctuation.
inline std::vector<std::string> GetBadWords(std::string_view text)
{
    return WordFilter::BuiltIn()->FindAll(text);
}

inline bool ContainsBadWord(std::string_view text)
{
    return !GetBadWords(text).empty();
}

// Masks the offensive words only.
inline std::string GetFilteredBadWord(std::string_view text)
{
    return WordFilter::BuiltIn()->MaskWords(text);
}
} // namespace InterfaceUtility
