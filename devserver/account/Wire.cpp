/*
 * Turns account data into the JSON members that answers carry. The Of overloads each describe one
 * item, soul, team or stage, and the collection functions run them over the account's maps, mostly
 * through ById, which keys an object by id. Where a function takes a storage, it hands it down to
 * the nested objects, so that a large answer lives in one memory resource. The functions named
 * Changed read the account's record of gains instead of the whole collection.
 */
#include "devserver/account/Wire.h"

#include "core/data/GameTables.h"
#include "devserver/Calendar.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/OrderedMap.h"

#include <array>
#include <charconv>

namespace DevServer::Wire
{
namespace
{
// The type has to be one that the enum's info lists, because the entry found is used directly.
std::string_view NameOf(Enumerations::ItemPropertyType type)
{
    return EnumInfoOf<Enumerations::ItemPropertyType>().FindValue(static_cast<int>(type))->WireName;
}

// A number as a member's name, in the caller's buffer.
using KeyBuffer = std::array<char, 48>;
// The returned view points into the buffer, which has to live until the name has been used. An
// object copies its keys, so a buffer that is local to a loop is enough. The longest 64-bit number
// takes 20 characters, well within 48.
template <class Number>
std::string_view NumberKey(KeyBuffer& buffer, Number number)
{
    return {buffer.data(),
            static_cast<size_t>(std::to_chars(buffer.begin(), buffer.end(), number).ptr - buffer.data())};
}

// An array that travels as an object with numbered members.
template <class Slots>
JsonObject Numbered(const Slots& slots, int first, const boost::json::storage_ptr& storage = {})
{
    // Room for all members is reserved at once. The first number is the caller's choice: three
    // slots from 1 become "1", "2" and "3".
    JsonObject members(std::size(slots), storage);
    for (const auto& slot : slots)
    {
        KeyBuffer key;
        members.emplace(NumberKey(key, first++), slot);
    }
    return members;
}

// The storage covers only the outer object. A conversion that returns objects should build them in
// the same storage, since Boost.JSON copies a value instead of moving it when the storages differ.
template <class Map, class Convert>
JsonObject ById(const Map& map, Convert convert, const boost::json::storage_ptr& storage = {})
{
    JsonObject members(map.size(), storage);
    for (const auto& [id, value] : map)
    {
        KeyBuffer key;
        members.emplace(NumberKey(key, id), convert(id, value));
    }
    return members;
}

// A member's name numbered with at least two digits, such as "property_type_00", made in the caller's buffer: the
// whole account's items name thousands of them.
std::string_view TwoDigitKey(KeyBuffer& buffer, std::string_view prefix, size_t index)
{
    // Index 7 after "property_type_" gives "property_type_07", and 12 gives "property_type_12".
    char* end = std::ranges::copy(prefix, buffer.begin()).out;
    if (index < 10)
        *end++ = '0';
    end = std::to_chars(end, buffer.data() + buffer.size(), index).ptr;
    return {buffer.data(), static_cast<size_t>(end - buffer.data())};
}

JsonObject Attributions(const Soul& soul, const boost::json::storage_ptr& storage)
{
    // Slots without an attribution are left out but still count, so the names can have gaps: slots
    // 0 and 2 alone give "1" and "3".
    JsonObject members(storage);
    for (size_t slot = 0; slot < soul.Attributions.size(); ++slot)
        if (const auto& attribution = soul.Attributions[slot])
        {
            KeyBuffer key;
            members.emplace(
                NumberKey(key, slot + 1),
                JsonObject({{"type1", NameOf(attribution->Attack)}, {"type2", NameOf(attribution->Defence)}}, storage));
        }
    return members;
}
} // namespace

// The smallest date stands for none and goes out as zeros. It is tested before the zone is added,
// as the shifted value would no longer match.
std::string Date(DateTime utc)
{
    return utc == DateTime::Min() ? "0000-00-00 00:00:00" : (utc + Calendar::kZone).ToString();
}

// The gained amount is what this request added; the listing of the whole inventory passes 0.
JsonObject Of(const Item& item, int gained, const boost::json::storage_ptr& storage)
{
    // The capacity counts the nine members here, one for the expiry date and three for each
    // option, so four options reserve 22 and the object need not grow.
    JsonObject members({{"id", item.Id},
                        {"proto_id", item.ProtoId},
                        {"count", item.Count},
                        {"getCount", gained},
                        {"grade", item.Grade},
                        {"enchant_level", item.EnchantLevel},
                        {"equip_char_id", item.WornBy},
                        {"sub_property_type", NameOf(item.SubProperty.Type)},
                        {"sub_property_level", item.SubProperty.Level}},
                       10 + 3 * item.Options.size(), storage);
    // An item that does not expire has no such member at all.
    if (item.ExpiresAt)
        members["expire_day"] = Date(*item.ExpiresAt);
    for (size_t index = 0; index < item.Options.size(); ++index)
    {
        const ItemOption& option = item.Options[index];
        // One buffer serves all three names, because each assignment has copied its key before the
        // next name is written.
        KeyBuffer key;
        members[TwoDigitKey(key, "property_type_", index)] = NameOf(option.Type);
        members[TwoDigitKey(key, "property_level_", index)] = option.Level;
        members[TwoDigitKey(key, "property_lock_", index)] = option.Locked ? 1 : 0;
    }
    return members;
}

JsonObject Of(const Soul& soul, const boost::json::storage_ptr& storage)
{
    // Runes are numbered from 1, while skills, equipment and costumes start at 0.
    return JsonObject({{"skinId", soul.Id},
                       {"level", soul.Level},
                       {"exp", soul.Exp},
                       {"grade", soul.Grade},
                       {"grade_step", soul.GradeStep},
                       {"getTime", soul.ObtainedAt.UnixSeconds()},
                       {"passive0", soul.Passive},
                       {"skill", Numbered(soul.Skills, 0, storage)},
                       {"equip_items", Numbered(soul.Equipment, 0, storage)},
                       {"equip_runes", Numbered(soul.Runes, 1, storage)},
                       {"equip_parts", Numbered(soul.Costumes, 0, storage)},
                       {"grade_property", Attributions(soul, storage)},
                       {"property_change_count", Stored::Write(soul.AttributionChanges, storage)}},
                      storage);
}

JsonObject Of(int teamNumber, const Team& team, std::string_view partyType)
{
    JsonObject members{{"partyType", partyType}, {"teamId", teamNumber}};
    for (size_t place = 0; place < team.size(); ++place)
        members[Format("charId_{0}", place)] = team[place];
    return members;
}

JsonObject Of(int stageId, const Stage& stage)
{
    // Read from the current tables, as no call is passed in. With a daily maximum of 10 and 3
    // sweeps done, 7 are left; a stage without a sweep row reports 0.
    const auto sweeps = GameTables::Current().Sweeps.Find(stageId);
    return {{"stageId", stageId},
            {"isCleared", stage.Cleared},
            {"starCount", stage.Stars},
            {"limitCount", stage.PlaysToday},
            {"sweepCount", sweeps ? sweeps->SweepMaxCount - stage.SweepsToday : 0},
            {"recvPieceCount", stage.PiecesToday}};
}

JsonObject Summary(const Soul& soul)
{
    return {{"skinId", soul.Id}, {"level", soul.Level}, {"grade", soul.Grade}};
}

// Points that refill over time, one per interval as "produce" says. The times are in seconds.
JsonObject IntervalPoint(int current, int max, int intervalSeconds, int secondsToNext)
{
    return {
        {"cur", current}, {"max", max}, {"interval", intervalSeconds}, {"remainTime", secondsToNext}, {"produce", 1}};
}

JsonObject BattlePoint(const Account& account)
{
    return IntervalPoint(account.Balance(Currency::BattlePoint), account.MaxBattlePoints(),
                         Account::kBattlePointSeconds, account.SecondsToNextBattlePoint());
}

// The sale window opens with the account and closes 365 days after its next monthly reset, so the
// end moves on each time that date does.
JsonObject Product(const Account& account, int purchasesLeft, DateTime resetsAt)
{
    return {{"limit_count", purchasesLeft},
            {"init_time", Date(resetsAt)},
            {"allow_start", Date(account.CreatedAt)},
            {"allow_end", Date(account.NextMonthAt + TimeSpan::FromDays(365))},
            {"isBlock", static_cast<int>(Enumerations::LockingType::UNLOCK)}};
}

DateTime PurchasesResetAt(const Account& account, Enumerations::StorePurchaseType type)
{
    switch (type)
    {
    case Enumerations::StorePurchaseType::Weekly: return account.NextWeekAt;
    case Enumerations::StorePurchaseType::Monthly: return account.NextMonthAt;
    // Types other than weekly and monthly count as daily.
    default: return account.NextDayAt;
    }
}

// The other members are written last, so one that is also called "gold" would replace the balance.
// The object is taken by value so that its members can be moved out.
JsonObject WithMoney(const Account& account, JsonObject others)
{
    JsonObject members{{"gold", account.Balance(Currency::Gold)},
                       {"paidGem", account.Balance(Currency::PaidGem)},
                       {"bonusGem", account.Balance(Currency::Gem)}};
    for (auto& other : others)
        members[other.key()] = std::move(other.value());
    return members;
}

JsonArray ChangedItems(const Account& account)
{
    JsonArray items;
    // Each entry carries the item's present count along with what this request gained.
    for (const auto& [id, gained] : account.ItemGains())
        items.push_back(Of(account.ChangedItem(id), gained));
    return items;
}

JsonObject ChangedItemsById(const Account& account)
{
    return ById(account.ItemGains(), [&](uint64_t id, int gained) { return Of(account.ChangedItem(id), gained); });
}

JsonArray ChangedPieces(const Account& account)
{
    JsonArray pieces;
    // A soul whose pieces are all used up has no count to find and is reported with 0, so the gain
    // is still listed.
    for (const auto& [soulId, gained] : account.PieceGains())
        pieces.push_back({{"skinId", soulId}, {"count", ValueOr(account.Pieces, soulId)}, {"getCount", gained}});
    return pieces;
}

JsonObject Souls(const Account& account, const boost::json::storage_ptr& storage)
{
    return ById(account.Souls, [&](int, const Soul& soul) { return Of(soul, storage); }, storage);
}
JsonObject Items(const Account& account, const boost::json::storage_ptr& storage)
{
    // Nothing counts as gained here, so getCount is 0 throughout.
    return ById(account.Items, [&](uint64_t, const Item& item) { return Of(item, 0, storage); }, storage);
}
JsonObject Pieces(const Account& account, const boost::json::storage_ptr& storage)
{
    return ById(account.Pieces, [](int, int count) { return count; }, storage);
}
JsonObject Stages(const Account& account)
{
    return ById(account.Stages, [](int id, const Stage& stage) { return Of(id, stage); });
}

JsonObject Teams(const std::map<int, Team>& teams, std::string_view partyType)
{
    return ById(teams, [&](int number, const Team& team) { return Of(number, team, partyType); });
}

JsonObject ItemsWornBy(const Account& account, const std::vector<int>& soulIds)
{
    JsonObject items;
    // An empty slot, or an id that the account no longer holds, finds no item and is skipped.
    const auto add = [&](std::span<const uint64_t> slots) {
        for (const uint64_t id : slots)
            if (const Item* item = FindValue(account.Items, id))
                items[ToText(id)] = Of(*item);
    };
    for (const int soulId : soulIds)
    {
        // Souls that the account does not own add nothing. A soul listed twice does no harm, as
        // its items are written again under the same ids.
        if (const Soul* soul = FindValue(account.Souls, soulId))
        {
            add(soul->Equipment);
            add(soul->Runes);
            add(soul->Costumes);
        }
    }
    return items;
}
} // namespace DevServer::Wire
