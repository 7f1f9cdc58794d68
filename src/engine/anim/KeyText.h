#pragma once

#include <string>
#include <string_view>
#include <vector>

// One entry of a written list of keys: "0.25: 1 0" is the time 0.25 with the words "1" and "0".
struct KeyText
{
    float Time = 0;
    std::vector<std::string> Words;

    // Splits a list at its commas. Throws `std::invalid_argument` when a key is malformed or out of order.
    static std::vector<KeyText> ParseList(std::string_view text);
    static float ParseNumber(std::string_view word);
};
