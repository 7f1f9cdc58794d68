#pragma once

#include "core/state/BaseSoulData.h"
#include "core/state/IntervalPoint.h"
#include "core/state/ItemRepresentation.h"

struct GachaDailyLimitInfo;

using ItemList = std::vector<Shared<ItemData>>;
using RewardList = std::vector<ItemRepresentation>;
using SoulList = std::vector<Shared<BaseSoulData>>;

// The steps that the merges of many answers share. A total that an answer leaves out changes nothing, and the steps
// that grant something append what the player must be shown.
namespace Merges
{
void Gold(std::optional<int> total);
void Gems(std::optional<int> paid, std::optional<int> bonus);
void BattlePoints(const std::optional<IntervalPoint>& points);
void DailyLimits(const Shared<GachaDailyLimitInfo>& limits);
bool IsLevelUp(std::optional<int> level);
void AccountLevel(std::optional<int> level, std::optional<int> exp);

template <class T>
void IfSent(T& stored, const std::optional<T>& sent)
{
    if (sent)
        stored = *sent;
}

// A merge replaces a stored record by a changed copy: screens keep the old one as their "before".
template <class T, class Change>
Shared<T> Changed(const Shared<T>& record, Change change)
{
    auto copy = MakeShared<T>(*record);
    change(*copy);
    return copy;
}
template <class Change>
Shared<ItemData> Changed(const Shared<ItemData>& record, Change change)
{
    auto copy = record->Copy();
    change(*copy);
    return copy;
}

// Stores the stacks, marked as new.
void GrantItems(const ItemList& items, RewardList& shown);
// Stores the stacks through `UserData::UpdateItem`, which the play guide watches.
void UpdateItems(const ItemList& items, RewardList& shown);
// A stack of count 0 is removed.
void StoreOrRemove(const ItemList& items);
// For a stack that the player holds: a copy of it with its new size, or nothing below 1.
void SetStackCount(uint64_t itemId, int count);
void GrantCardPieces(const std::vector<CardData>& cards, RewardList& shown);
void GrantSouls(const SoulMap& souls, SoulList& shown);
// Replaces each of the souls that the player has a record of by a copy changed with `update(copy, sent)`.
void UpdateSouls(const SoulMap& souls, const std::function<void(BaseSoulData&, const BaseSoulData&)>& update);
void SoulExperience(const SoulMap& souls);

// With the new level, before it is stored; the play guide looks at its hints.
Event<int>& AccountLevelRose();
// A used item has filled the battle points, so their reminder is no longer due.
Event<>& BattlePointsFilled();
} // namespace Merges
