/*
 * Decides which rune stacks may be upgraded or mixed, sets the automatic button to match, and
 * books the result of the processing. `FreeRune` is the common filter; it needs the set from
 * `WornRuneIds`, which the two checks build once per call rather than once per stack.
 */
#include "ui/rules/ItemDataExtensions.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "net/messages/ItemMessages.h"

using Enumerations::ItemType;

namespace
{
} // namespace

std::set<uint64_t> ItemDataExtensions::WornRuneIds()
{
    std::set<uint64_t> worn;
    // The map can hold souls that the player does not own, so `HasSoul` is asked first; 0 marks a
    // slot without a rune.
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul())
            for (const uint64_t rune : soul->Runes)
                if (rune != 0)
                    worn.insert(rune);
    return worn;
}

Shared<ProtoData::RuneItemProto> ItemDataExtensions::FreeRune(const ItemData& item, const std::set<uint64_t>& worn)
{
    // A rune is held back if its own data names a soul or, further down, if a soul lists its id;
    // either is enough.
    if (item.EquippedSoulID != 0)
        return nullptr;
    const auto proto = item.Proto();
    if (!proto || proto->eType != ItemType::RUNE)
        return nullptr;
    const auto rune = item.ProtoAs<ProtoData::RuneItemProto>();
    if (!rune || rune->Level >= DataManager::GameSettings().RuneUpGradeMaxLv || worn.contains(item.ID))
        return nullptr;
    return rune;
}

bool ItemDataExtensions::HasUpgradableRune(const ItemMap& items)
{
    const std::set<uint64_t> worn = WornRuneIds();
    return std::ranges::any_of(items, [&](const auto& entry) {
        return FreeRune(*entry.second, worn) && entry.second->Count >= kProcessingCopies;
    });
}

bool ItemDataExtensions::HasMixableRune(const ItemMap& items)
{
    const std::set<uint64_t> worn = WornRuneIds();
    std::map<int, int> stacksByLevel;
    // Each free stack adds one, whatever its `Count`: four stacks of level 2 can be mixed, while
    // three of level 2 and a single level 3 stack of nine copies cannot.
    for (const auto& [id, item] : items)
        if (const auto rune = FreeRune(*item, worn))
            ++stacksByLevel[rune->Level];
    return std::ranges::any_of(stacksByLevel, [](const auto& level) { return level.second >= kProcessingCopies; });
}

Shared<ProtoData::RuneItemProto> ItemDataExtensions::NextLevelRune(const ProtoData::RuneItemProto& rune)
{
    for (const auto& candidate : DataManager::Items().rune.Values())
        if (candidate->eType == ItemType::RUNE && candidate->eSubType == rune.eSubType &&
            candidate->Level == rune.Level + 1)
            return candidate;
    return nullptr;
}

void ItemDataExtensions::SetupAutoRuneButton(Selectable& button, Label* caption)
{
    const ItemMap& items = DataManager::UserData()->Items;
    button.Interactable = true;
    // Upgrading goes first. When neither is possible the caption still names mixing, and the
    // button is off.
    const bool upgrade = HasUpgradableRune(items);
    if (caption)
        caption->SetTextId(upgrade ? StringConstants::RUNE_UPGRADE_AUTO : StringConstants::RUNE_MIX_RECOMMEND);
    if (!upgrade && !HasMixableRune(items))
        button.Interactable = false;
}

void ItemDataExtensions::ApplyProcessing(const NetworkMessages::RuneUpgradeOrMixResponse& answer,
                                         const OrderedMap<uint64_t, int>& consumed)
{
    // The copies come off before `Apply` runs, so that it works on stacks already lowered; an id
    // without a stack is skipped.
    for (const auto& [id, copies] : consumed)
        if (const auto stack = DataManager::UserData()->GetItemData(id))
        {
            auto lowered = stack->Copy();
            lowered->Count -= copies;
            DataManager::UserData()->UpdateItem(id, lowered);
        }
    answer.Apply(consumed);
}
