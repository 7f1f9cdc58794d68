#include "engine/ui/Anchor.h"

namespace
{
[[noreturn]] void Reject(std::string_view text)
{
    throw std::runtime_error(fmt::format("\"{}\" is not a place such as center, top-left, fill or bottom-fill", text));
}

Anchor FromNumbers(std::string_view text)
{
    const std::vector<float> n = ParseNumbers(text);
    if (n.size() != 2 && n.size() != 4)
        Reject(text);
    return {{n[0], n[1]}, {n[n.size() - 2], n.back()}};
}
} // namespace

Anchor TextForm<Anchor>::Parse(std::string_view text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front())))
        return FromNumbers(text);

    std::optional<float> x, y;
    bool fill = false;
    for (const auto part : std::views::split(text, '-'))
    {
        const std::string_view word(part.begin(), part.end());
        if (word == "left" || word == "right")
            x = word == "right";
        else if (word == "bottom" || word == "top")
            y = word == "top";
        else if (word == "fill")
            fill = true;
        else if (word != "center")
            Reject(text);
    }
    const float low = fill ? 0 : 0.5f;
    return {{x.value_or(low), y.value_or(low)}, {x.value_or(1 - low), y.value_or(1 - low)}};
}
