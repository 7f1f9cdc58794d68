/*
 * Reads insets from text, filling in the sides that are left out.
 */
#include "engine/ui/Insets.h"

Insets TextForm<Insets>::Parse(std::string_view text)
{
    const std::vector<float> n = ParseNumbers(text);
    switch (n.size())
    {
    case 1: return {n[0], n[0], n[0], n[0]};
    // "4 8" gives left 4, top 8, right 4, bottom 8.
    case 2: return {n[0], n[1], n[0], n[1]};
    case 4: return {n[0], n[1], n[2], n[3]};
    default: throw std::runtime_error(fmt::format("\"{}\" is not one, two or four numbers", text));
    }
}
