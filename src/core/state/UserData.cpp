/*
 * Keeps the player's account in step with what the server reports, and answers questions about
 * tickets, inventory, souls and passes from it. Each currency setter takes the new total, not a
 * change, compares it with the stored one and reports the difference to analytics, so writing a
 * field directly loses that report. Items are held as stacks by id, and several stacks may share
 * one prototype; the queries differ in whether they add those up or stop at the first. Storing a
 * stack raises a shared event.
 */
#include "core/state/UserData.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/data/enums/StoreEnums.h"
#include "core/state/ArenaData.h"
#include "core/state/ClanData.h"
#include "core/state/ColosseumData.h"
#include "core/state/DataManager.h"

using ProtoData::SystemItemProto;

namespace
{
// Stores the new amount, and returns by how much it dropped; a rise is negative.
int64_t Replace(int& stored, int amount)
{
    // Widening to 64 bits before the subtraction keeps the difference of two extreme amounts from
    // overflowing. Going from 100 to 70 returns 30, and from 70 to 100 returns -30.
    return int64_t{std::exchange(stored, amount)} - amount;
}

void LogIfPositive(std::string event, std::string parameter, int64_t amount)
{
    if (amount > 0)
        AnalyticsHelper::LogCustomEvent(std::move(event), std::move(parameter), amount);
}

void TrackSpending(std::string_view occasion, std::string parameter, int64_t amount)
{
    AttributionService::Instance().Send(
        {.Token = AttributionHelper::TokenOf(occasion), .PartnerParameters = {{parameter, std::to_string(amount)}}});
}

// Adds up every stack of the prototype, whereas GetItemCount reads only the first. With stacks of
// 3 and 4, this gives 7.
int TotalCount(const ItemMap& items, int protoID)
{
    int total = 0;
    for (const auto& [id, item] : items)
        total += item->ProtoID == protoID ? item->Count : 0;
    return total;
}
} // namespace

// The header only declares ClanInfo, so the object has to be created here, where its type is
// complete.
UserData::UserData() : MyClan(MakeShared<ClanInfo>()) {}

void UserData::Apply(DateTime serverNow)
{
    // The countdowns are relative to the moment of the answer, so serverNow has to be the time
    // that belongs to the loaded data.
    if (GachaDailyDungeonInfo)
        GachaDailyDungeonInfo->StartCountdowns(serverNow);
    // An absent list leaves the event manager untouched, while a list that is present but empty is
    // still handed over.
    if (EventDiscountList)
        EventManager::Instance().Initialize(*EventDiscountList);
}

void UserData::Update(float unscaledDeltaTime)
{
    BattlePoint.Update(unscaledDeltaTime);
    ClanRaidTicket.Update(unscaledDeltaTime);
    Booster.Update(unscaledDeltaTime);
}

void UserData::SetGoldCount(int gold)
{
    const int64_t spent = Replace(Gold, gold);
    if (spent > 0)
        TrackSpending("gold_spent", "GoldCount", spent);
    LogIfPositive("Ngold_use", "gold", spent);
}

void UserData::SetBonusGemCount(int gems)
{
    const int64_t spent = Replace(BonusGem, gems);
    if (spent > 0)
        TrackSpending("free_gem_spent", "FreeGemCount", spent);
    // At most one of the two logs is sent: a rise from 100 to 130 makes spent -30, which logs 30
    // gems gained, and an unchanged amount logs nothing.
    LogIfPositive("Ngem_get_free", "bonus_gem", -spent);
    LogIfPositive("Ngem_use_free", "bonus_gem", spent);
}

void UserData::SetCashGemCount(int gems)
{
    const int64_t spent = Replace(CashGem, gems);
    if (spent > 0)
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf("paid_gem_spent"));
    LogIfPositive("Ngem_get_purchase", "paid_gem", -spent);
    LogIfPositive("gem_use_purchase", "paid_gem", spent);
}

void UserData::SetMileageCount(int mileage)
{
    const int64_t spent = Replace(Mileage, mileage);
    LogIfPositive("mileage_get", "mileage", -spent);
    LogIfPositive("Nmileage_use", "mileage", spent);
}

void UserData::SetBattlePointCount(const IntervalPoint& points)
{
    // Has to come before the assignment, which overwrites the old points that the difference is
    // taken from.
    LogIfPositive("Nbp_use", "bp", int64_t{BattlePoint.Current} - points.Current);
    BattlePoint = points;
}

void UserData::SetFriendPointCount(int points)
{
    LogIfPositive("friend_point_use", "friendPoint", Replace(FriendPoint, points));
}

void UserData::SetArenaPointCount(int points)
{
    LogIfPositive("Narena_point_use", "arenaPoint", Replace(ArenaPoint, points));
}

void UserData::SetRaidPointCount(int points)
{
    LogIfPositive("Nraid_point_use", "raidPoint", Replace(CurrentFriendRaidPoint, points));
}

int UserData::ArenaTicket() const
{
    return OriArenaTicket() + ArenaInfo->FreeTicket;
}

// A null ColosseumInfo counts as no free entries here, while HasColosseumFreeTicket needs it to be
// set.
int UserData::ColosseumTicket() const
{
    return OriColosseumTicket() + (ColosseumInfo ? ColosseumInfo->FreeTicket : 0);
}

int UserData::RaidTicket() const
{
    return OriRaidTicket() + (RaidInfo ? RaidInfo->FreeTicket : 0);
}

int UserData::OriArenaTicket() const
{
    return TotalCount(Items, SystemItemProto::ARENA_TICKET);
}

int UserData::OriRaidTicket() const
{
    return TotalCount(Items, SystemItemProto::FRIENDRAID_TICKET);
}

bool UserData::HasArenaFreeTicket() const
{
    return ArenaInfo->FreeTicket > 0;
}

bool UserData::HasColosseumFreeTicket() const
{
    return ColosseumInfo->FreeTicket > 0;
}

int UserData::GetSoulTicketCount() const
{
    return GetItemCount(SystemItemProto::SOUL_TICKET);
}

int UserData::GetRuneTicketCount() const
{
    return GetItemCount(SystemItemProto::RUNE_TICKET);
}

int UserData::TotalExpRequired() const
{
    return DataManager::AccountStats()[AccountLevel]->Exp;
}

bool UserData::IsInventoryItem(Enumerations::ItemType type)
{
    return type != Enumerations::ItemType::SYSTEM && type != Enumerations::ItemType::COSTUME;
}

// Counts stacks, not units: a stack of 50 takes one place. Emptied stacks and items of the system
// and costume types take none.
int UserData::GetCurrentInventoryCount() const
{
    return static_cast<int>(std::ranges::count_if(Items, [](const auto& entry) {
        return entry.second->Count > 0 && IsInventoryItem(entry.second->Proto()->eType);
    }));
}

int UserData::MaxInventoryCount() const
{
    const auto& settings = DataManager::GameSettings();
    const int expansions = InventoryExpansionCount;
    // The slot size is looked up by the number of expansions bought, and the last step reuses the
    // entry before it. With a maximum of 5, 2 expansions read entry 2 and 5 read entry 4. The size
    // found applies to all expansions, not just the newest.
    const int sizeIndex = expansions >= settings.MaxInventoryExpansionCount ? expansions - 1 : expansions;
    return settings.MaxInventoryCount + expansions * settings.InventoryExpansionSlot.at(sizeIndex);
}

Shared<ItemData> UserData::GetItemDataByProtoID(int protoID) const
{
    const auto found = std::ranges::find_if(Items, [=](const auto& entry) { return entry.second->ProtoID == protoID; });
    return found == Items.end() ? nullptr : found->second;
}

int UserData::GetItemCount(int protoID) const
{
    const Shared<ItemData> stack = GetItemDataByProtoID(protoID);
    return stack ? stack->Count : 0;
}

// Replaces a stack that already has this id. The event is raised after the write, so listeners
// find the new stack in Items.
void UserData::AddNewItem(uint64_t id, Shared<ItemData> value)
{
    Items[id] = std::move(value);
    ItemStored()();
}

// A null value is dropped without raising the event, which keeps null entries out of Items; the
// searches above read through each entry without a test.
void UserData::UpdateItem(uint64_t id, Shared<ItemData> value)
{
    if (value)
        AddNewItem(id, std::move(value));
}

// One event serves all UserData objects, so listeners stay subscribed when the account object is
// replaced.
Event<>& UserData::ItemStored()
{
    static Event<> event;
    return event;
}

// Only the prototype id of the argument counts; level and grade come from the owned record. Both
// the soul and the character type must already have an entry. The leader record is replaced, not
// edited, so holders of the old one keep its values.
void UserData::UpdateLeaderSoulInfos(Enumerations::CharacterType type, const BaseSoulData& soulData)
{
    const BaseSoulData& owned = *AvailableSouls.at(soulData.ProtoID);
    LeaderSoulInfos.at(type) = MakeShared<SimpleSoulData>(
        SimpleSoulData{.Level = owned.Level, .Grade = owned.Grade, .ProtoID = soulData.ProtoID});
}

// Souls are keyed by prototype id, so a second one with the same id takes the place of the first.
// The flag is set on the shared object and therefore shows in the map too.
void UserData::UpdateNewlyAddedSoul(Shared<BaseSoulData> soulData)
{
    AvailableSouls[soulData->ProtoID] = soulData;
    soulData->SetIsNewlyAdded(true);
}

std::vector<Shared<BaseSoulData>> UserData::SoulsOf(const PartyData& party) const
{
    std::vector<Shared<BaseSoulData>> souls;
    for (const int id : party.SoulIDs)
    {
        // Ids that the player does not own are left out as well, so a position in the result need
        // not match the slot number.
        if (Shared<BaseSoulData> soul = ValueOr(AvailableSouls, id))
            souls.push_back(std::move(soul));
    }
    return souls;
}

UserData::MonthBuyType UserData::GetMontyType() const
{
    // A pass counts as held as soon as its package has an entry in StoreProducts; the dates in
    // that entry are not looked at here.
    return StatRules::HeldPasses(GameTables::Current(), [&](int package) { return StoreProducts.contains(package); });
}

std::vector<Shared<ProtoData::Package_buff>> UserData::MonthBuffList(MonthBuyType type) const
{
    return StatRules::PassBuffs(GameTables::Current(), type);
}
