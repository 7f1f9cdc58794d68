/*
 * Works out what a summon costs, which store row pays for it and whether the player agrees, and
 * puts new souls into the first team. A price starts as the row's text and may be replaced by a
 * running discount: PriceOf gives the number for the gem check, ConfirmedPrice the text for the
 * popup. Nothing is stored here; player, store and event data are read from their managers on each
 * call. The Co functions are routines, so a caller has their outcome only after awaiting them.
 */
#include "store/summon/SummonRules.h"

#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "engine/runtime/DateTime.h"
#include "net/NetworkManager.h"
#include "net/messages/Merges.h"
#include "net/messages/SoulMessages.h"
#include "ui/format/NumberFormats.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"

using Enumerations::StoreGoodsType;
using Enumerations::StorePaymentType;

namespace
{
constexpr const char* kFirstTeam = "1";
} // namespace

// Goods types other than GACHA_SOUL are counted as rune summons, so pass only summon rows.
int SummonRules::TicketCount(const ProtoData::StoreProto& row)
{
    const UserData& user = *DataManager::UserData();
    return row.Goods_Type == StoreGoodsType::GACHA_SOUL ? user.GetSoulTicketCount() : user.GetRuneTicketCount();
}

// Rows match on goods type and count. The row itself is not excluded, so the gem twin of a gem row
// is that same row.
Shared<ProtoData::StoreProto> SummonRules::TwinOf(const ProtoData::StoreProto& row, StorePaymentType payType)
{
    Shared<ProtoData::StoreProto> twin;
    for (const auto& [id, other] : DataManager::Stores())
    {
        if (other->Goods_Type != row.Goods_Type || other->Goods_Count != row.Goods_Count ||
            other->Payment_Type != payType)
            continue;
        // The loop runs through the whole table instead of stopping at the first match, so a
        // duplicate is noticed rather than settled by table order.
        if (twin)
            throw std::logic_error(Format("Two store rows sell summon {0} for the same payment", row.ID));
        twin = other;
    }
    return twin;
}

Shared<ProtoData::StoreProto> SummonRules::RetryProduct(const ProtoData::StoreProto& row)
{
    // For a summon of 10, 10 tickets choose the ticket row and 9 the gem row. If no ticket row
    // exists, the gem row is used even with enough tickets.
    if (TicketCount(row) >= row.Goods_Count)
    {
        if (auto ticketTwin = TwinOf(row, StorePaymentType::FreeTicket))
            return ticketTwin;
    }
    auto gemTwin = TwinOf(row, StorePaymentType::Gem);
    // A missing ticket twin is tolerated, but a missing gem twin throws, since nothing is left to
    // fall back on.
    if (!gemTwin)
        throw std::logic_error(Format("Store row {0} has no gem-paid twin", row.ID));
    return gemTwin;
}

bool SummonRules::IsRunning(const EventDiscount& discount)
{
    // The end is exclusive: at endDate itself the discount is over.
    return discount.type != EventDiscount::Type::Unknown && DateTime::UtcNow() < discount.endDate;
}

EventDiscount SummonRules::RunningDiscount(int productId)
{
    const EventDiscount discount = EventManager::Instance().GetRuneAndSoulSummonItemInfo(productId);
    return IsRunning(discount) ? discount : EventDiscount::Empty();
}

int SummonRules::PriceOf(const ProtoData::StoreProto& row)
{
    // Comes first so that the price text of a free row is never parsed.
    if (row.Payment_Type == StorePaymentType::Free)
        return 0;
    const EventDiscount discount = RunningDiscount(row.ID);
    // The price text must be plain digits. std::stoi throws on text that does not start with a
    // number and stops at a separator, so "1,200" would count as 1.
    return IsRunning(discount) ? discount.changedPrice : std::stoi(row.Goods_Price);
}

std::string SummonRules::ConfirmedPrice(const ProtoData::StoreProto& row)
{
    // Ticket rows show their table price and skip the discount lookup.
    if (row.Payment_Type == StorePaymentType::FreeTicket)
        return row.Goods_Price;
    const EventDiscount discount = RunningDiscount(row.ID);
    return IsRunning(discount) ? Format("{0}", discount.changedPrice) : row.Goods_Price;
}

RoutineOf<bool> SummonRules::CoConfirm(Shared<ProtoData::StoreProto> row)
{
    if (row->Payment_Type == StorePaymentType::Free)
        co_return true;
    const int subType = row->Goods_Type == StoreGoodsType::GACHA_SOUL ? 0 : 1;
    // Taken before the popup opens, so a discount that ends while the player decides does not
    // change the amount checked below.
    const int price = PriceOf(*row);
    PopupBase& popup = PopupManager::Instance()
                           ->Open()
                           .SetSampleYesNo(row->NameID, StringConstants::POPUP_BUY_PREMIER_SUMMONS_DESCRIPTION)
                           .SetYes(StringConstants::SUMMON);
    popup.SetPrice(row->Payment_Type, ConfirmedPrice(*row), subType);
    const auto answer = popup.AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return false;
    // Checked only after a yes, so a player short of gems still sees the price first. Ticket rows
    // skip this check, as their price is not in gems.
    if (row->Payment_Type != StorePaymentType::FreeTicket && InterfaceUtility::IsNotEnoughGem(price))
    {
        PopupManager::Instance()->OpenLackGem();
        co_return false;
    }
    co_return true;
}

Routine SummonRules::CoFillFirstTeam(std::vector<Shared<BaseSoulData>> queue)
{
    UserData& user = *DataManager::UserData();
    const Shared<PartyData> team = ValueOr(user.Parties, kFirstTeam);
    if (!team)
        throw std::logic_error("The player has no team 1 for new souls to join");
    std::vector<int> places = team->SoulIDs;
    for (int& place : places)
    {
        if (place != 0)
            continue;
        // Compares with places, which already holds the souls placed by earlier turns, so repeats
        // within the queue are dropped too. Places 5, 0, 0 with queue 5, 7, 7, 9 become 5, 7, 9.
        while (!queue.empty() && std::ranges::count(places, queue.front()->ProtoID) > 0)
            queue.erase(queue.begin());
        if (queue.empty())
            break;
        place = queue.front()->ProtoID;
        queue.erase(queue.begin());
    }
    // Stays true only while the team still has an empty place.
    GameInstance::GameSave().AutoTeamSetting = std::ranges::count(places, 0) != 0;
    user.Parties[kFirstTeam] = Merges::Changed(team, [&](PartyData& changed) { changed.SoulIDs = places; });
    co_await SavePartyToServer({{kFirstTeam, places}});
}

Routine SummonRules::SavePartyToServer(std::map<std::string, std::vector<int>> parties)
{
    NetworkMessages::SetPartyRequest request{.PartyType = "DEFAULT_PARTY"};
    for (const auto& [key, ids] : parties)
        request.Parties[key] = ids;
    const auto sent = NetworkManager::Instance().SendRequest(request);
    co_await sent;
    // On failure the routine ends without telling its caller; the parties are merged into the
    // player's data only after a success.
    if (!sent.IsSucceeded())
        co_return;
    request.Apply(DataManager::UserData()->Parties);
}

int SummonRules::SoulGrade(int soulId)
{
    return DataManager::Souls()[soulId]->iDefaultGrade;
}

int SummonRules::RuneLevel(int runeId)
{
    const auto rune = DataManager::Items()[runeId].As<ProtoData::RuneItemProto>();
    // An id of another kind of item is an error, not a rune of level 0.
    if (!rune)
        throw std::logic_error(Format("Item {0} is no rune", runeId));
    return rune->Level;
}
