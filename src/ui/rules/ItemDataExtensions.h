#pragma once

#include "core/data/records/ItemProto.h"
#include "core/state/ItemData.h"
#include "engine/runtime/OrderedMap.h"

#include <set>

class Label;
class Selectable;

namespace NetworkMessages
{
struct RuneUpgradeOrMixResponse;
}

// The rules that the rune screens share. A rune is one stack per prototype; several souls may each wear a copy.
class ItemDataExtensions
{
public:
    // The copies that one upgrade, or one mix, consumes.
    static constexpr int kProcessingCopies = 4;

    // Whether a free stack holds enough copies of one rune for an upgrade.
    static bool HasUpgradableRune(const ItemMap& items);
    // Whether enough free stacks of one level could be mixed; stacks count, not copies.
    static bool HasMixableRune(const ItemMap& items);
    // The ids that the player's owned souls wear.
    static std::set<uint64_t> WornRuneIds();
    // The rune of the same kind one level up, or null.
    static Shared<ProtoData::RuneItemProto> NextLevelRune(const ProtoData::RuneItemProto& rune);
    // The automatic rune button: upgrading where it can, else mixing, else off.
    static void SetupAutoRuneButton(Selectable& button, Label* caption);
    // After a successful answer: takes the sent copies off their stacks, then merges.
    static void ApplyProcessing(const NetworkMessages::RuneUpgradeOrMixResponse& answer,
                                const OrderedMap<uint64_t, int>& consumed);

private:
    // Free for processing: a rune below the level cap that nobody wears.
    static Shared<ProtoData::RuneItemProto> FreeRune(const ItemData& item, const std::set<uint64_t>& worn);
};
