/*
 * Lists a player's mails, pays out what they hold and fills the mailbox of a new veteran account.
 * A mail moves one way, from Mailbox::Waiting to Mailbox::Received: it is taken out, its reward is
 * granted to the account, and Archive stamps it. The answer is built last, because it reports what
 * the account gained during the request. Tickets that need a choice are refused by the single
 * receive and passed over by the bulk one; SelectReceive pays them out once the player's pick is
 * found among the ticket's offers.
 */
#include "core/data/GameTables.h"
#include "core/data/records/ItemProto.h"
#include "devserver/Route.h"
#include "devserver/account/Mailbox.h"
#include "devserver/routes/Bag.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/OrderedMap.h"

namespace DevServer
{
namespace
{
using Enumerations::ItemType;
using Enumerations::RewardType;
using Enumerations::UsableItemType;
using ProtoData::SystemItemProto;

// How a currency's item travels as a reward kind; any other item is an ITEM.
constexpr std::pair<int, RewardType> kRewardKinds[] = {
    {SystemItemProto::GOLD, RewardType::GOLD},
    {SystemItemProto::GEM, RewardType::BONUS_GEM},
    {SystemItemProto::MILEAGE, RewardType::MILEAGE},
    {SystemItemProto::FRIEND_POINT, RewardType::FRIEND_POINT},
    {SystemItemProto::ARENA_POINT, RewardType::ARENA_POINT},
    {SystemItemProto::CLAN_POINT, RewardType::CLAN_POINT},
    {SystemItemProto::FRIENDRAID_POINT, RewardType::FRIEND_RAID_POINT},
    {SystemItemProto::BATTLE_POINT, RewardType::BATTLE_POINT},
    {SystemItemProto::ARENA_TICKET, RewardType::ARENA_TICKET},
    {SystemItemProto::FRIENDRAID_TICKET, RewardType::FRIEND_RAID_TICKET},
};

// The entry found is used without a test, so every kind passed in must be listed in the enum's
// info.
std::string_view WireName(RewardType kind)
{
    return EnumInfoOf<RewardType>().FindValue(static_cast<int64_t>(kind))->WireName;
}

// A mail of GEM goes out as BONUS_GEM, while a sword or a ticket goes out as ITEM. The item's own
// id still travels beside the kind as rewardProtoId.
RewardType KindOf(int itemId)
{
    const auto* found = std::ranges::find(kRewardKinds, itemId, &std::pair<int, RewardType>::first);
    return found != std::end(kRewardKinds) ? found->second : RewardType::ITEM;
}

// Builds the wire form for both lists. A mail counts as read only once it is received, so the two
// flags move together. The title is a text number behind a "$", as 700126 becomes "$700126",
// unless TitleKey is set; that one goes out unchanged and must bring its own "$".
JsonObject Of(const Mail& mail, bool received)
{
    JsonObject wire{{"id", mail.Id},
                    {"sender", mail.SenderId},
                    {"title", mail.TitleKey.empty() ? "$" + std::to_string(mail.Title) : mail.TitleKey},
                    {"content", mail.Content},
                    {"isRecv", received ? 1 : 0},
                    {"isRead", received ? 1 : 0},
                    {"isDeleted", 0},
                    {"rewardType", std::string(WireName(KindOf(mail.ItemId)))},
                    {"rewardProtoId", mail.ItemId},
                    {"rewardId", 0},
                    {"rewardCount", mail.Count},
                    {"bonusId", 0},
                    {"createdAt", Wire::Date(mail.SentAt)},
                    {"senderName", mail.SenderName}};
    // Archive sets ReceivedAt, so a waiting mail has no meaningful date to send.
    if (received)
        wire["recvDate"] = Wire::Date(mail.ReceivedAt);
    return wire;
}

// A selection ticket is claimed through "/mail/select_recv" unless it may be received as it is.
bool NeedsAChoice(const Call& call, int itemId)
{
    // Two things let an item through without a choice: it is no usable item at all, or its
    // prototype allows receiving it straight from the mailbox. The second wins over the ticket
    // kinds listed below.
    const auto usable = call.Tables.Items.Find(itemId).As<ProtoData::UsableItemProto>();
    if (!usable || usable->CanReceiveAllAtMailBox())
        return false;
    using enum UsableItemType;
    constexpr UsableItemType kChoices[] = {RUNESELECTTICKET, SOULSELECTTICKET, SKILLBOOKSELECT, JOBTOKENSELECT,
                                           EQUIPMENTSELECT};
    return std::ranges::count(kChoices, usable->eSubType) > 0;
}

// Copies the mail before erasing it, as the erase invalidates what was found. From then on the
// mail is in neither list until the caller passes it to Archive.
Mail TakeWaiting(Call& call, uint64_t mailId)
{
    std::vector<Mail>& waiting = call.Player().State<Mailbox>().Waiting;
    const auto found = std::ranges::find(waiting, mailId, &Mail::Id);
    Require(found != waiting.end(), "InvalidMail");
    Mail mail = *found;
    waiting.erase(found);
    return mail;
}

// Appends at the back and drops from the front, so the log stays in order of receipt and loses its
// oldest entry first once it grows past kMaxReceived.
void Archive(Call& call, Mail mail)
{
    Mailbox& mailbox = call.Player().State<Mailbox>();
    mail.ReceivedAt = call.Now;
    mailbox.Received.push_back(std::move(mail));
    if (mailbox.Received.size() > Mailbox::kMaxReceived)
        mailbox.Received.erase(mailbox.Received.begin());
}

// What one or more receives granted, as the client merges it.
JsonObject Gains(Call& call, const std::vector<uint64_t>& mailIds, std::string_view result)
{
    // Call this after the grants: the gains and changed items are read from the account as it
    // stands now. "mileage" is the new balance, while "getMileage" is only what was added.
    const Account& player = call.Player();
    JsonObject answer = Wire::WithMoney(player, {{"mailResult", result},
                                                 {"mailIds", JsonArray(mailIds.begin(), mailIds.end())},
                                                 {"items", Wire::ChangedItems(player)},
                                                 {"cardPieces", Wire::ChangedPieces(player)},
                                                 {"getCharacterInfo", JsonObject()},
                                                 {"getGold", player.Gained(Currency::Gold)},
                                                 {"getBonusGem", player.Gained(Currency::Gem)},
                                                 {"getFriendPoint", player.Gained(Currency::FriendPoint)},
                                                 {"getArenaPoint", player.Gained(Currency::ArenaPoint)},
                                                 {"getClanRaidPoint", player.Gained(Currency::ClanPoint)},
                                                 {"getFriendRaidPoint", player.Gained(Currency::FriendRaidPoint)},
                                                 {"mileage", player.Balance(Currency::Mileage)},
                                                 {"getMileage", player.Gained(Currency::Mileage)}});
    // Battle points are left out altogether when none were gained, unlike the other currencies,
    // which are sent as 0.
    if (player.Gained(Currency::BattlePoint) > 0)
        answer["battlePoint"] = Wire::BattlePoint(player);
    return answer;
}

JsonObject LoadMail(Call& call)
{
    JsonArray mails;
    const Mailbox& mailbox = call.Player().State<Mailbox>();
    for (const Mail& mail : mailbox.Waiting)
        mails.push_back(Of(mail, false));
    // lastMaxId comes from the mailbox and not from the list, so it is filled in even when no mail
    // waits.
    return {{"mails", std::move(mails)}, {"lastMaxId", mailbox.LastId}};
}

JsonObject MailLog(Call& call)
{
    JsonArray mails;
    const Mailbox& mailbox = call.Player().State<Mailbox>();
    // Archive appends, so reading backwards puts the latest receipt first.
    for (const Mail& mail : mailbox.Received | std::views::reverse)
        mails.push_back(Of(mail, true));
    return {{"mails", std::move(mails)}, {"lastMaxId", mailbox.LastId}};
}

// Tests the ticket rule and the bag before granting, so a refused mail grants nothing. The bag
// matters only for items that take a slot: gold can be received with a full bag.
JsonObject Receive(Call& call)
{
    Mail mail = TakeWaiting(call, call.Body["mailId"].Id());
    Require(!NeedsAChoice(call, mail.ItemId), "InvalidMailRewardInfo");
    Require(!TakesASlot(call, mail.ItemId) || !BagIsFull(call), "MaxInventoryCount");
    call.Player().GrantItem(mail.ItemId, mail.Count);
    // Kept aside because the mail is moved into the archive before the answer needs its id.
    const uint64_t id = mail.Id;
    Archive(call, std::move(mail));
    return Gains(call, {id}, "OK");
}

// Takes every mail that needs no choice, in order, until the bag fills.
JsonObject ReceiveAll(Call& call)
{
    std::vector<Mail>& waiting = call.Player().State<Mailbox>().Waiting;
    std::vector<uint64_t> taken;
    bool bagFull = false;
    // The index moves on only past a mail that stays. With gold, a ticket and a rune waiting, the
    // gold is taken at 0, the ticket slides to 0 and is skipped, and the rune is then found at 1.
    for (size_t index = 0; index < waiting.size();)
    {
        // A copy, as the erase below removes the element while its id and contents are still
        // needed.
        const Mail mail = waiting[index];
        // The bag is asked again for each mail that takes a slot, because earlier grants in this
        // loop may have filled it. A full bag skips that mail but does not end the loop, so
        // currencies further back are still received.
        if (NeedsAChoice(call, mail.ItemId) || (TakesASlot(call, mail.ItemId) && (bagFull = BagIsFull(call))))
        {
            ++index;
            continue;
        }
        call.Player().GrantItem(mail.ItemId, mail.Count);
        waiting.erase(waiting.begin() + static_cast<ptrdiff_t>(index));
        taken.push_back(mail.Id);
        Archive(call, mail);
    }
    // With nothing taken the answer carries the result alone, without balances or lists. A full
    // bag is named as the cause only if it held back a mail; otherwise the rest were tickets or
    // there was no mail.
    if (taken.empty())
        return {{"mailResult", bagFull ? "MaxInventoryCount" : "NotGetMail"}};
    return Gains(call, taken, bagFull ? "MaxInventoryCount" : "OK");
}

// The prototypes that a ticket lets the player pick, with how many of each.
std::vector<ProtoData::ItemOffer> Offers(const Call& call, const ProtoData::UsableItemProto& ticket)
{
    std::vector<ProtoData::ItemOffer> offers;
    // Rune and soul tickets are matched against the tables, one copy per pick: runes by level
    // against parameter 1, souls by default grade against parameter 0. The other tickets bring
    // their own list with counts.
    switch (ticket.eSubType)
    {
    case UsableItemType::RUNESELECTTICKET:
        for (const auto& item : call.Tables.Items.Values())
            if (const auto rune = item.As<ProtoData::RuneItemProto>(); rune && rune->Level == ticket.IntParameter(1))
                offers.push_back({rune->ID, 1});
        break;
    case UsableItemType::SOULSELECTTICKET:
        for (const auto& soul : call.Tables.Souls.Values())
            if (soul->iDefaultGrade == ticket.IntParameter(0))
                offers.push_back({soul->ID, 1});
        break;
    case UsableItemType::SKILLBOOKSELECT: offers = ticket.GetSkillBookList(); break;
    case UsableItemType::JOBTOKENSELECT: offers = ticket.GetJobTokenList(); break;
    case UsableItemType::EQUIPMENTSELECT: offers = ticket.GetEquipmentList(); break;
    // Any other usable item offers nothing, so SelectReceive finds no match and refuses it.
    default: break;
    }
    return offers;
}

// Pays out one pick from a ticket. It does not ask NeedsAChoice, so a ticket that may also be
// received directly can be claimed here as well, provided it has offers.
JsonObject SelectReceive(Call& call)
{
    Account& player = call.Player();
    Mail mail = TakeWaiting(call, call.Body["mailId"].Id());
    const auto ticket = call.Tables.Items.Find(mail.ItemId).As<ProtoData::UsableItemProto>();
    Require(ticket != nullptr, "InvalidMailRewardInfo");
    const int picked = call.Body["selectId"].Int();
    const std::vector<ProtoData::ItemOffer> offers = Offers(call, *ticket);
    // The pick comes from the client, so it is granted only if this very ticket offers it.
    const auto offer = std::ranges::find(offers, picked, &ProtoData::ItemOffer::ProtoID);
    Require(offer != offers.end(), "InvalidMailRewardInfo");

    JsonObject souls;
    if (ticket->eSubType == UsableItemType::SOULSELECTTICKET)
        for (int copy = 0; copy < mail.Count; ++copy)
        {
            // Ownership is read before each grant, so a soul is sent only for a copy that found it
            // missing. If a mail of three copies brings a new soul, the first copy reports it and
            // the later ones do not.
            const bool owned = player.Souls.contains(picked);
            const Soul& soul = player.GrantSoul(picked);
            if (!owned)
                souls[std::to_string(picked)] = Wire::Of(soul);
        }
    else
    {
        Require(!TakesASlot(call, picked) || !BagIsFull(call), "MaxInventoryCount");
        // The counts multiply: an offer of 5 in a mail of 2 tickets grants 10.
        player.GrantItem(picked, offer->Count * mail.Count);
    }
    JsonObject pieces;
    // PieceGains only selects the souls; the number sent is the player's total after the grant,
    // not the amount gained.
    for (const auto& [soulId, gained] : player.PieceGains())
        pieces[std::to_string(soulId)] = ValueOr(player.Pieces, soulId);
    Archive(call, std::move(mail));
    return {{"cardPieces", std::move(pieces)},
            {"getCharacterInfo", std::move(souls)},
            {"achievements", JsonObject()},
            {"showItemInfos", Wire::ChangedItemsById(player)}};
}

// The veteran finds a mail of every reward kind, selection tickets of each kind among them.
void VeteranMail(Call& call)
{
    // Register applies the preset and then runs this once, when the account is created, so the
    // gifts are not delivered again at later logins.
    if (call.AccountPreset != Preset::Veteran)
        return;
    constexpr int kTitleGift = 700126;
    const std::pair<int, int> gifts[] = {
        {SystemItemProto::GOLD, 5'000},          {SystemItemProto::GEM, 50},
        {SystemItemProto::FRIEND_POINT, 20},     {SystemItemProto::MILEAGE, 10},
        {SystemItemProto::ARENA_POINT, 30},      {SystemItemProto::CLAN_POINT, 40},
        {SystemItemProto::FRIENDRAID_POINT, 25}, {SystemItemProto::BATTLE_POINT, 5},
        {SystemItemProto::ARENA_TICKET, 2},
    };
    Mailbox& mailbox = call.Player().State<Mailbox>();
    for (const auto& [itemId, count] : gifts)
        mailbox.Deliver({.Title = kTitleGift, .ItemId = itemId, .Count = count, .SentAt = call.Now});
    // The first of each kind that the tables hold: an equipment piece, a rune, a consumable and every ticket.
    std::vector<int> firsts;
    bool equipment = false, rune = false, consumable = false;
    std::set<UsableItemType> tickets;
    for (const auto& item : call.Tables.Items.Values())
    {
        // std::exchange returns the old flag and sets it, so each of these branches succeeds only
        // for the first row of its type. Later rows fall through to the ticket test, where the set
        // admits one per subtype. A row taken by an earlier branch is not noted in that set.
        if (item->eType == ItemType::EQUIPMENT && !std::exchange(equipment, true))
            firsts.push_back(item->ID);
        else if (item->eType == ItemType::RUNE && !std::exchange(rune, true))
            firsts.push_back(item->ID);
        else if (item->eType == ItemType::CONSUMABLE && !std::exchange(consumable, true))
            firsts.push_back(item->ID);
        else if (const auto usable = item.As<ProtoData::UsableItemProto>();
                 usable && NeedsAChoice(call, usable->ID) && tickets.insert(usable->eSubType).second)
            firsts.push_back(item->ID);
    }
    // These mails carry a TitleKey, so Of sends that in place of a text number.
    for (const int itemId : firsts)
        mailbox.Deliver({.ItemId = itemId, .Count = 1, .SentAt = call.Now, .TitleKey = "$QUEST_REWARD_TITLE"});
}

const Route kLoadMail("/user/load_mail", LoadMail);
const Route kMailLog("/user/mail_log", MailLog);
const Route kReceive("/mail/recv", Receive);
const Route kReceiveAll("/mail/all_recv", ReceiveAll);
const Route kSelectReceive("/mail/select_recv", SelectReceive);
const OnNewAccount kVeteranMail(VeteranMail);
} // namespace
} // namespace DevServer
