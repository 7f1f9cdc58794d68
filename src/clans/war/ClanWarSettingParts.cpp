#include "clans/war/ClanWarSettingParts.h"

#include "ui/parts/OptionalParts.h"

using OptionalParts::Show;

namespace ClanWarSettingParts
{
// The first `count` markers, at most all of them.
void ShowFirst(const std::vector<Ref<Object>>& markers, int count)
{
    for (size_t index = 0; index < markers.size(); ++index)
        Show(markers[index], static_cast<int>(index) < count);
}
} // namespace ClanWarSettingParts
