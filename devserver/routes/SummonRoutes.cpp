#include "devserver/routes/SummonRoutes.h"
#include "core/data/GameTables.h"
#include "devserver/Route.h"

namespace DevServer
{
namespace
{
using Enumerations::StoreGoodsType;
using Enumerations::StorePaymentType;

constexpr int kSoulTicket = 600143;
constexpr int kRuneTicket = 222003;
constexpr int kTutorialSummon = 4;
constexpr int kTutorialCards = 10;
// The summon lesson, by the client's number. It is recorded only once its draw is kept.
constexpr int kSummonLesson = 17;
const TimeSpan kFreeSummonEvery = TimeSpan::FromHours(24);
// The share of a summon of some grade that goes to the wished soul of that grade, where there is one.
constexpr double kWishShare = 0.5;

struct Summons
{
    static constexpr const char* kName = "summons";
    DateTime NextFreeSoulAt;
    DateTime NextFreeRuneAt;
    // The wished soul of each class, from the knight on; 0 for none.
    std::array<int, 6> Wishes{};
    // The tutorial's last draw, which grants nothing until it is accepted.
    std::vector<int> TutorialDraw;
    bool TutorialDrawKept = false;
};
STORED(Summons, NextFreeSoulAt, NextFreeRuneAt, Wishes, TutorialDraw, TutorialDrawKept)

constexpr const char* kClassNames[] = {"knight", "assassin", "archer", "wizard", "shaman", "priest"};

int SecondsUntil(const Call& call, DateTime at)
{
    return at > call.Now ? static_cast<int>((at - call.Now).TotalSeconds()) : 0;
}

JsonObject FreeSummons(const Call& call)
{
    const Summons& summons = call.Player().State<Summons>();
    const ProtoData::ProtoGameSettings& settings = call.Tables.GameSettings;
    const int soulWait = SecondsUntil(call, summons.NextFreeSoulAt);
    const int runeWait = SecondsUntil(call, summons.NextFreeRuneAt);
    return {
        {"free_soul_gacha_left_count", soulWait == 0 ? 1 : 0},   {"next_soul_gacha_time", soulWait},
        {"free_rune_gacha_left_count", runeWait == 0 ? 1 : 0},   {"next_rune_gacha_time", runeWait},
        {"temple_piece_left_count", settings.TemplePieceMaxCnt}, {"temple_job_left_count", settings.TempleJobMaxCnt},
        {"temple_attr_left_count", settings.TempleAttrMaxCnt}};
}

// The rates are listed from the lowest grade or star count up.
int RollGrade(Call& call, const std::vector<float>& rates)
{
    Require(!rates.empty(), "InvalidStoreItem");
    return static_cast<int>(call.Random.Weighted({rates.begin(), rates.end()})) + 1;
}

int RollSoul(Call& call)
{
    std::map<int, std::vector<std::pair<int, double>>> byGrade;
    for (const auto& [id, soul] : call.Tables.Souls)
    {
        if (soul->GachaRate > 0)
            byGrade[soul->iDefaultGrade].emplace_back(id, soul->GachaRate);
    }
    Require(!byGrade.empty(), "InvalidStoreItem");
    std::vector<float> rates = call.Tables.GameSettings.SoulGachaPercent;
    for (size_t grade = 1; grade <= rates.size(); ++grade)
    {
        if (!byGrade.contains(static_cast<int>(grade)))
            rates[grade - 1] = 0;
    }
    const auto& souls = byGrade.at(RollGrade(call, rates));

    std::vector<int> wished;
    for (const int wish : call.Player().State<Summons>().Wishes)
    {
        if (std::ranges::any_of(souls, [&](const auto& soul) { return soul.first == wish; }))
            wished.push_back(wish);
    }
    if (!wished.empty() && call.Random.Chance(kWishShare))
        return call.Random.Pick(wished);
    std::vector<double> weights;
    for (const auto& soul : souls)
        weights.push_back(soul.second);
    return souls.at(call.Random.Weighted(weights)).first;
}

int RollRune(Call& call)
{
    std::map<int, std::vector<int>> byLevel;
    for (const int id : call.Tables.Items.Keys())
    {
        if (const auto rune = call.Tables.Items.Find(id).As<ProtoData::RuneItemProto>())
            byLevel[rune->Level].push_back(id);
    }
    std::vector<float> rates = call.Tables.GameSettings.RuneGachaPercent;
    for (size_t level = 1; level <= rates.size(); ++level)
    {
        if (!byLevel.contains(static_cast<int>(level)))
            rates[level - 1] = 0;
    }
    Require(std::ranges::any_of(rates, [](float rate) { return rate > 0; }), "InvalidStoreItem");
    return call.Random.Pick(byLevel.at(RollGrade(call, rates)));
}

// Takes what the row costs, or refuses. A free summon waits a day before the next one.
void Pay(Call& call, const ProtoData::StoreProto& row)
{
    Account& player = call.Player();
    Summons& summons = player.State<Summons>();
    const bool souls = row.Goods_Type == StoreGoodsType::GACHA_SOUL;
    switch (row.Payment_Type)
    {
    case StorePaymentType::Gem: player.Spend(Currency::Gem, std::stoi(row.Goods_Price)); break;
    case StorePaymentType::FreeTicket:
        player.SpendItem(souls ? kSoulTicket : kRuneTicket, std::stoi(row.Goods_Price));
        break;
    case StorePaymentType::Free: {
        DateTime& next = souls ? summons.NextFreeSoulAt : summons.NextFreeRuneAt;
        Require(next <= call.Now, "InvalidStoreItem");
        next = call.Now + kFreeSummonEvery;
        break;
    }
    default: throw Refusal("InvalidStoreItem");
    }
}

// Each card is one entry of "cardPieces", with the pieces that it brought; a soul that was new brings none.
JsonArray DrawSouls(Call& call, const std::vector<int>& souls, JsonObject& newSouls)
{
    Account& player = call.Player();
    JsonArray cards;
    for (const int soulId : souls)
    {
        const int before = ValueOr(player.Pieces, soulId);
        const bool isNew = !player.Souls.contains(soulId);
        player.GrantSoul(soulId);
        if (isNew)
            newSouls[ToText(soulId)] = Wire::Of(player.Souls.at(soulId));
        cards.push_back({{"skinId", soulId}, {"count", 0}, {"getCount", ValueOr(player.Pieces, soulId) - before}});
    }
    for (JsonNode& card : cards)
        card.as_object()["count"] = ValueOr(player.Pieces, static_cast<int>(card.at("skinId").as_int64()));
    return cards;
}

// Each rune is one entry of "items", so that the reveal has a card for each.
JsonArray DrawRunes(Call& call, int count)
{
    Account& player = call.Player();
    JsonArray items;
    for (int card = 0; card < count; ++card)
    {
        const int runeId = RollRune(call);
        player.GrantItem(runeId, 1);
        const auto stack =
            std::ranges::find_if(player.Items, [&](const auto& item) { return item.second.ProtoId == runeId; });
        items.push_back(Wire::Of(stack->second, 1));
    }
    return items;
}

} // namespace

bool IsSummon(const ProtoData::StoreProto& row)
{
    return row.Goods_Type == StoreGoodsType::GACHA_SOUL || row.Goods_Type == StoreGoodsType::GACHA_RUNE;
}

JsonObject PurchaseBalances(Call& call, JsonObject others)
{
    const Account& player = call.Player();
    others["mileage"] = player.Balance(Currency::Mileage);
    others["friendPoint"] = player.Balance(Currency::FriendPoint);
    others["friendRaidPoint"] = player.Balance(Currency::FriendRaidPoint);
    others["arenaPoint"] = player.Balance(Currency::ArenaPoint);
    others["clanPoint"] = player.Balance(Currency::ClanPoint);
    others["rune_free_count"] = 0;
    others["card_free_count"] = 0;
    others["timeLimit"] = FreeSummons(call);
    return Wire::WithMoney(player, std::move(others));
}

JsonObject BuySummon(Call& call, const ProtoData::StoreProto& summon)
{
    const ProtoData::StoreProto* row = &summon;
    const bool souls = row->Goods_Type == StoreGoodsType::GACHA_SOUL;
    Require(IsSummon(*row) && row->Goods_Count > 0, "InvalidStoreItem");
    Pay(call, *row);

    JsonObject newSouls;
    JsonArray pieces;
    JsonArray runes;
    if (souls)
    {
        std::vector<int> drawn;
        for (int card = 0; card < row->Goods_Count; ++card)
            drawn.push_back(RollSoul(call));
        pieces = DrawSouls(call, drawn, newSouls);
    }
    else
        runes = DrawRunes(call, row->Goods_Count);
    OnDeed::Run(call, {souls ? "SUMMON" : "DO_RUNE_GACHA", 1});
    // The spent tickets, after the cards.
    JsonArray items = std::move(runes);
    for (const auto& [id, gained] : call.Player().ItemGains())
    {
        if (gained == 0)
            items.push_back(Wire::Of(call.Player().ChangedItem(id)));
    }
    return PurchaseBalances(call, {{"items", items}, {"cardPieces", pieces}, {"getCharacterInfo", newSouls}});
}

namespace
{

// The lesson's summon is free, so it is drawn only while that lesson is open, as often as the lesson asks, and kept
// once.
Summons& RequireSummonLesson(Call& call)
{
    Summons& summons = call.Player().State<Summons>();
    Require(!summons.TutorialDrawKept && !call.Player().TutorialsDone.contains(kSummonLesson), "InvalidStoreItem");
    return summons;
}

// The draw that waits to be kept is shown again, whether the player closed the reveal or the game ended during it: what
// was shown is either kept or never drawn. Only the player's own ask for other souls rolls new ones.
JsonObject TutorialDraw(Call& call)
{
    Require(call.Body["itemId"].Int() == kTutorialSummon, "InvalidStoreItem");
    Summons& summons = RequireSummonLesson(call);
    if (summons.TutorialDraw.empty() || (call.Body["redraw"] && call.Body["redraw"].Bool()))
    {
        summons.TutorialDraw.clear();
        for (int card = 0; card < kTutorialCards; ++card)
            summons.TutorialDraw.push_back(RollSoul(call));
    }
    JsonArray cards;
    std::set<int> seen;
    for (const int soulId : summons.TutorialDraw)
    {
        const bool owned = call.Player().Souls.contains(soulId) || !seen.insert(soulId).second;
        cards.push_back({{"proto_id", soulId}, {"count", owned ? call.Tables.Souls[soulId]->InitialCardPiece() : 0}});
    }
    return {{"list", cards}};
}

// Grants the last draw, once.
JsonObject TutorialAccept(Call& call)
{
    Summons& summons = RequireSummonLesson(call);
    Require(!summons.TutorialDraw.empty(), "InvalidStoreItem");
    summons.TutorialDrawKept = true;
    // The lesson ends with its gift: a game that ends before its own record of the lesson reaches the server must not
    // offer the lesson, and with it a summon that the server refuses, again.
    call.Player().TutorialsDone.insert(kSummonLesson);
    JsonObject newSouls;
    const JsonArray pieces = DrawSouls(call, std::exchange(summons.TutorialDraw, {}), newSouls);
    return {{"result", 0}, {"items", JsonArray()}, {"cardPieces", pieces}, {"getCharacterInfo", newSouls}};
}

JsonObject WishList(Call& call)
{
    const Summons& summons = call.Player().State<Summons>();
    JsonObject wishes;
    for (size_t job = 0; job < summons.Wishes.size(); ++job)
        wishes[kClassNames[job]] = summons.Wishes[job];
    return wishes;
}

// A wish names a soul of its class that summons can give, or 0.
JsonObject WishUpdate(Call& call)
{
    std::array<int, 6> wishes{};
    for (size_t job = 0; job < wishes.size(); ++job)
    {
        const int soulId = call.Body[kClassNames[job]].Int();
        if (soulId != 0)
        {
            const auto soul = call.Tables.Souls.Find(soulId);
            Require(soul && soul->GachaRate > 0 && static_cast<size_t>(soul->eClassType) == job + 1, "InvalidSkinId");
        }
        wishes[job] = soulId;
    }
    call.Player().State<Summons>().Wishes = wishes;
    return {};
}

// Only the summons' part: the daily dungeons report their own entries in the same record.
void ReportFreeSummons(Call& call, JsonObject& state)
{
    JsonNode& record = state["timeLimit"];
    if (!record.is_object())
        record = JsonObject();
    JsonObject& limits = record.as_object();
    for (const auto& [key, value] : FreeSummons(call))
    {
        if (key.starts_with("free_") || key.starts_with("next_"))
            limits[key] = value;
    }
}

const Route kTutorialDraw("/shop/t_gacha_request", TutorialDraw);
const Route kTutorialAccept("/shop/t_gacha_accept", TutorialAccept);
const Route kWishList("/user/wishList", WishList);
const Route kWishUpdate("/user/wishUpdate", WishUpdate);
const OnState kReportFreeSummons(ReportFreeSummons);
} // namespace
} // namespace DevServer
