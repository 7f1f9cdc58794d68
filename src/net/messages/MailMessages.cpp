/*
 * Turns the answers to mail claims into changes of the player's data and into lists of what to
 * show. The two `Apply` methods take different paths: the one for ordinary mail merges currencies,
 * card pieces, items and booster times, while the one for a selection mail merges souls, card
 * pieces and items. Both write to the shared `UserData` and lean on `Merges` for the common steps.
 * The `Describe` methods tie the fields to their JSON keys, so the merges see what was sent under
 * those keys.
 */
#include "net/messages/MailMessages.h"

#include "core/containers/CollectionExtensions.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"

using namespace NetworkMessages;

namespace
{
void MergeCurrencies(const ReceiveMailResponse& mail, RewardList& shown)
{
    using Currency = ProtoData::SystemItemProto;
    UserData& user = *DataManager::UserData();
    // Appends the gain to the list and reports whether there was one, so an `if` that calls it
    // both shows the reward and guards its merge. A gain of 0 is neither listed nor merged.
    const auto gained = [&shown](int currency, int amount) {
        if (amount > 0)
            shown.push_back(ItemRepresentation::Prototype(currency, amount));
        return amount > 0;
    };
    // With a gain of 500 and a total of 12500, the list shows 500 and the stored gold becomes
    // 12500. The total is taken as sent and the gain is never added to it.
    if (gained(Currency::GOLD, mail.GetGolds))
        Merges::Gold(mail.TotalGolds);
    // Paid and bonus gems share one currency id but are separate balances, so a mail with both
    // adds two entries. The empty argument leaves the other balance as it is.
    if (gained(Currency::GEM, mail.GetPaidGem))
        Merges::Gems(mail.PaidGem, {});
    if (gained(Currency::GEM, mail.GetBonusGem))
        Merges::Gems({}, mail.TotalBonusGem);
    // The answer has a gain but no total for this currency, so the gain is added to the stored
    // amount. Merging the same answer twice would count it twice.
    if (gained(Currency::ARENA_POINT, mail.GetArenaPoint))
        user.SetArenaPointCount(user.ArenaPoint + mail.GetArenaPoint);
    if (gained(Currency::FRIENDRAID_POINT, mail.GetFriendRaidPoints))
    {
        user.SetRaidPointCount(user.CurrentFriendRaidPoint + mail.GetFriendRaidPoints);
        user.TotalFriendRaidPoint += mail.GetFriendRaidPoints;
    }
    if (gained(Currency::FRIEND_POINT, mail.GetFriendPoint))
        user.FriendPoint += mail.GetFriendPoint;
    // Here the stored value is the total that was sent; without one the current mileage is written
    // back, even though the gain is shown.
    if (gained(Currency::MILEAGE, mail.GetMileage))
        user.SetMileageCount(mail.Mileage.value_or(user.Mileage));
    // No gain is sent for battle points, so it is the difference from the stored value: 50 sent
    // against 30 stored shows 20. This must come before the merge below, after which the
    // difference would be 0.
    if (mail.BattlePoint)
        shown.push_back(ItemRepresentation::Prototype(Currency::BATTLE_POINT,
                                                      mail.BattlePoint->Current - user.BattlePoint.Current));
    Merges::BattlePoints(mail.BattlePoint);
    if (gained(Currency::CLAN_POINT, mail.GetClanPoints))
    {
        user.clanPoint += mail.GetClanPoints;
        user.TotalClanRaidPoint += mail.GetClanPoints;
    }
}

// A time that has already passed leaves the stored one alone. A time still ahead replaces it
// outright, even when the stored one is later.
void ExtendBooster(DateTime& stored, DateTime sent)
{
    if (sent > DateTime::UtcNow())
        stored = sent;
}
} // namespace

ReceiveMailResponse::ApplyResult ReceiveMailResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    ApplyResult result;
    ResponseUtility::ApplyToUserData(ModifiedQuests);
    for (const auto& [id, soul] : ReceivedSouls)
    {
        user.UpdateNewlyAddedSoul(soul);
        result.List_NewSouls.push_back(soul);
    }
    // The calls from here on append to one list, so their order is the order of the rewards:
    // currencies, card pieces, then items. Souls go into their own list.
    MergeCurrencies(*this, result.Items);
    Merges::GrantCardPieces(ModifiedCardPieces, result.Items);
    Merges::GrantItems(ReceivedItems, result.Items);
    ExtendBooster(user.Booster.ExpBoosterTime, ExpBoosterTime);
    ExtendBooster(user.Booster.ItemBoosterTime, ItemBoosterTime);
    ExtendBooster(user.Booster.CardBoosterTime, CardBoosterTime);
    return result;
}

SelectReceiveMailResponse::MailResult SelectReceiveMailResponse::Apply() const
{
    UserData& user = *DataManager::UserData();
    // The result starts with the sent items, and its soul list is empty until `GrantSouls` fills
    // it.
    MailResult result{.Items = Items};
    ResponseUtility::ApplyToUserData(ModifiedAchievements);
    Merges::GrantSouls(ReceivedSouls, result.List_BaseSoul);
    GenericDictionaryExtensions::ApplyModifications(user.OwnedCardPieces, ModifiedCardPieces);
    for (const auto& [id, item] : Items)
        user.UpdateItem(id, item);
    return result;
}

void LoadMailResponse::Describe(Members<LoadMailResponse>& m)
{
    m.Json("mails", &LoadMailResponse::Mails).Json("lastMaxId", &LoadMailResponse::LastReceivedMailID);
}

// The keys come in pairs that are easy to mix up: "gold" is the new balance and "getGold" the
// gain. Swapping the two would store a gain as the balance.
void ReceiveMailResponse::Describe(Members<ReceiveMailResponse>& m)
{
    m.Json("mailResult", &ReceiveMailResponse::ReceiveResult)
        .Json("showRunes", &ReceiveMailResponse::ShowRunes)
        .Json("items", &ReceiveMailResponse::ReceivedItems)
        .Json("quests", &ReceiveMailResponse::ModifiedQuests)
        .Json("mailIds", &ReceiveMailResponse::ReceivedMails)
        .Json("cardPieces", &ReceiveMailResponse::ModifiedCardPieces)
        .Json("getCharacterInfo", &ReceiveMailResponse::ReceivedSouls)
        .Json("gold", &ReceiveMailResponse::TotalGolds)
        .Json("getGold", &ReceiveMailResponse::GetGolds)
        .Json("getFriendPoint", &ReceiveMailResponse::GetFriendPoint)
        .Json("paidGem", &ReceiveMailResponse::PaidGem)
        .Json("getPaidGem", &ReceiveMailResponse::GetPaidGem)
        .Json("bonusGem", &ReceiveMailResponse::TotalBonusGem)
        .Json("getBonusGem", &ReceiveMailResponse::GetBonusGem)
        .Json("getColosseumPoint", &ReceiveMailResponse::GetColosseumPoints)
        .Json("getFriendRaidPoint", &ReceiveMailResponse::GetFriendRaidPoints)
        .Json("getClanRaidPoint", &ReceiveMailResponse::GetClanPoints)
        .Json("battlePoint", &ReceiveMailResponse::BattlePoint)
        .Json("getArenaPoint", &ReceiveMailResponse::GetArenaPoint)
        .Json("arenaTicket", &ReceiveMailResponse::ArenaTicket)
        .Json("expBoosterTime", &ReceiveMailResponse::ExpBoosterTime)
        .Json("itemBoosterTime", &ReceiveMailResponse::ItemBoosterTime)
        .Json("cardBoosterTime", &ReceiveMailResponse::CardBoosterTime)
        .Json("mileage", &ReceiveMailResponse::Mileage)
        .Json("getMileage", &ReceiveMailResponse::GetMileage)
        .Json("getAdReward", &ReceiveMailResponse::GetAdReward);
}

void ReceiveMailRequest::Describe(Members<ReceiveMailRequest>& m)
{
    m.Json("mailId", &ReceiveMailRequest::MailID);
}

void SelectReceiveMailResponse::Describe(Members<SelectReceiveMailResponse>& m)
{
    m.Json("cardPieces", &SelectReceiveMailResponse::ModifiedCardPieces)
        .Json("getCharacterInfo", &SelectReceiveMailResponse::ReceivedSouls)
        .Json("achievements", &SelectReceiveMailResponse::ModifiedAchievements)
        .Json("showItemInfos", &SelectReceiveMailResponse::Items);
}

void SelectReceiveMailRequest::Describe(Members<SelectReceiveMailRequest>& m)
{
    m.Json("mailId", &SelectReceiveMailRequest::MailID).Json("selectId", &SelectReceiveMailRequest::SelectID);
}
