#pragma once

#include <functional>

#include "core/state/ItemData.h"
#include "ui/window/WindowResult.h"

// The popups that upgrade and mix runes, for the screens that list runes. Each is made once, the first time it is
// asked for, and each answers when it has closed.
namespace RuneProcessing
{
// What the soul window's rune tab lends the popups; a popup opened from the inventory gets none.
struct RuneTab
{
    std::function<void()> CloseDialogs;
    // Rebuilds the tab's list on a kind tab; -1 keeps the last one.
    std::function<void(int)> Rebuild;
    std::function<void()> RelabelAutoButton;
};

WindowResult<> OpenUpgrade(const Shared<ItemData>& rune, RuneTab tab = {});
// The rune goes into the first material slot at once.
WindowResult<> OpenMix(const Shared<ItemData>& rune, RuneTab tab = {});
// Upgrades every free stack of four copies or more once, or else mixes free runes four at a time.
WindowResult<> OpenAutomatic(RuneTab tab = {});

// A rune stack's copies that no owned soul wears, by stack id.
OrderedMap<uint64_t, int> RunesInUse();
} // namespace RuneProcessing
