/*
 * Holds the steps by which server answers change the one shared `UserData`. Totals replace the
 * stored values, and a missing total keeps what is there. Steps that grant something also append
 * to a list owned by the caller, which they never clear, so several steps can build one list.
 * Changes to records that the player already holds are made on copies, and two events let other
 * code react without being known here.
 */
#include "net/messages/Merges.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "net/NetworkManager.h"

namespace
{
UserData& User()
{
    return *DataManager::UserData();
}

// The server's lists can hold nulls.
auto Present(const ItemList& items)
{
    // The view is lazy and refers to the caller's list, so that list must outlive the loop over
    // it.
    return items | std::views::filter([](const Shared<ItemData>& item) { return item != nullptr; });
}
} // namespace

void Merges::Gold(std::optional<int> total)
{
    // Without a total the current amount is written back, so the setter runs either way.
    User().SetGoldCount(total.value_or(User().Gold));
}

void Merges::Gems(std::optional<int> paid, std::optional<int> bonus)
{
    User().SetCashGemCount(paid.value_or(User().CashGem));
    User().SetBonusGemCount(bonus.value_or(User().BonusGem));
}

void Merges::BattlePoints(const std::optional<IntervalPoint>& points)
{
    User().SetBattlePointCount(points.value_or(User().BattlePoint));
}

void Merges::DailyLimits(const Shared<GachaDailyLimitInfo>& limits)
{
    if (!limits)
        return;
    // The countdowns are started on the sent record before it is stored, so readers of the user
    // data never find it without them.
    limits->StartCountdowns(NetworkManager::Now());
    User().GachaDailyDungeonInfo = limits;
}

bool Merges::IsLevelUp(std::optional<int> level)
{
    // An empty optional compares less than any number, so a missing level is no rise, and neither
    // is an equal one.
    return level > User().AccountLevel;
}

void Merges::AccountLevel(std::optional<int> level, std::optional<int> exp)
{
    // Must run before the level is stored. Going from 9 to 10, the log gets 9 and 10 and the
    // event's handlers still find 9 in the user data; afterwards the comparison would be false.
    if (IsLevelUp(level))
    {
        AnalyticsHelper::LogAccountLevelUp(User().AccountLevel, *level);
        AccountLevelRose()(*level);
    }
    IfSent(User().AccountLevel, level);
    IfSent(User().Exp, exp);
}

void Merges::GrantItems(const ItemList& items, RewardList& shown)
{
    for (const Shared<ItemData>& item : Present(items))
    {
        // The flag is set on the sent record itself, which then becomes the stored one.
        item->IsNewlyAdded = true;
        User().Items[item->ID] = item;
        shown.push_back(ItemRepresentation::Owned(item->ID, item->GetCount));
    }
}

void Merges::UpdateItems(const ItemList& items, RewardList& shown)
{
    for (const Shared<ItemData>& item : Present(items))
    {
        shown.push_back(ItemRepresentation::Owned(item->ID, item->GetCount));
        User().UpdateItem(item->ID, item);
    }
}

void Merges::StoreOrRemove(const ItemList& items)
{
    for (const Shared<ItemData>& item : Present(items))
    {
        if (item->Count == 0)
            User().RemoveItem(item->ID);
        else
            User().Items[item->ID] = item;
    }
}

void Merges::SetStackCount(uint64_t itemId, int count)
{
    // For a stack of 8, a count of 5 stores a copy holding 5, and a count of 0 removes the stack.
    // A positive count for an unknown id does nothing.
    if (count < 1)
        User().RemoveItem(itemId);
    else if (const Shared<ItemData> stack = User().GetItemData(itemId))
        User().Items[itemId] = Changed(stack, [count](ItemData& changed) { changed.Count = count; });
}

void Merges::GrantCardPieces(const std::vector<CardData>& cards, RewardList& shown)
{
    for (const CardData& card : cards)
    {
        // The sent count replaces the stored one, while the list shows the gain: a `Count` of 40
        // with a `GetCount` of 5 stores 40 and shows 5.
        User().OwnedCardPieces[card.SkinID] = card.Count;
        shown.push_back(ItemRepresentation::CardPieces(card.SkinID, card.GetCount));
    }
}

void Merges::GrantSouls(const SoulMap& souls, SoulList& shown)
{
    for (const auto& [id, soul] : souls)
    {
        User().UpdateNewlyAddedSoul(soul);
        shown.push_back(soul);
    }
}

void Merges::UpdateSouls(const SoulMap& souls, const std::function<void(BaseSoulData&, const BaseSoulData&)>& update)
{
    for (const auto& [id, sent] : souls)
    {
        // Souls without a stored record are skipped, so this step never adds one.
        if (const Shared<BaseSoulData> owned = ValueOr(User().AvailableSouls, id))
            User().AvailableSouls[id] =
                Changed(owned, [&update, &sent](BaseSoulData& changed) { update(changed, *sent); });
    }
}

void Merges::SoulExperience(const SoulMap& souls)
{
    // Only these two fields are taken over; the rest of the copy keeps the owned soul's values.
    UpdateSouls(souls, [](BaseSoulData& owned, const BaseSoulData& sent) {
        owned.Level = sent.Level;
        owned.Exp = sent.Exp;
    });
}

Event<int>& Merges::AccountLevelRose()
{
    // Created on the first call and shared by all later ones, so subscribers and senders meet at
    // the same event.
    static Event<int> event;
    return event;
}

Event<>& Merges::BattlePointsFilled()
{
    static Event<> event;
    return event;
}
