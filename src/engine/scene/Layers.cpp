/*
 * Hands out layer numbers in order of first use from one list, which naming and masking share.
 */
#include "engine/scene/Layers.h"

int Layers::Named(std::string_view name)
{
    constexpr size_t kCount = 32;
    static std::vector<std::string> names{"Default"};
    const size_t index = std::ranges::find(names, name) - names.begin();
    // A name that is not found gives the list's size, so this is reached only when all 32 are
    // taken; known names still resolve.
    if (index == kCount)
        throw std::length_error(fmt::format("No layer is left for \"{}\"", name));
    if (index == names.size())
        names.emplace_back(name);
    return static_cast<int>(index);
}

uint32_t Layers::Mask(std::string_view names)
{
    uint32_t mask = 0;
    for (const auto name : std::views::split(names, ' '))
    {
        // Repeated blanks give empty pieces, which must not become layers. Layers 0 and 1 together
        // give the mask 3.
        if (!name.empty())
            mask |= 1u << Named({name.begin(), name.end()});
    }
    return mask;
}
