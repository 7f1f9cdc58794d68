#pragma once

#include "engine/scene/Object.h"

// What the clan war setting's lists share.
namespace ClanWarSettingParts
{
// The first `count` markers, at most all of them.
void ShowFirst(const std::vector<Ref<Object>>& markers, int count);
} // namespace ClanWarSettingParts
