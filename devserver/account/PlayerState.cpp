/*
 * Rolls an account over to a new day and builds the JSON that describes it. StartDay moves the
 * stored reset dates on, and Counters sends those same dates, so it has to run first for them to
 * lie ahead. Counters lays down the account's own figures, then plain defaults for the features,
 * then lets the OnState handlers work on the same object. Whole adds the souls, pieces and items,
 * which do not go into the returned object but into the call's WrittenMembers as finished text.
 */
#include "devserver/account/PlayerState.h"

#include "core/data/GameTables.h"
#include "devserver/Calendar.h"
#include "devserver/Route.h"
#include "engine/runtime/Format.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/serialize.hpp>

namespace DevServer::PlayerState
{
namespace
{
// Keyed by job index. A leader that is not among the owned souls still gets a member, with level
// and grade 0, so no job is missing from the answer.
JsonObject Leaders(const Account& player)
{
    JsonObject leaders;
    for (size_t job = 0; job < player.Leaders.size(); ++job)
        leaders[ToText(job)] = Wire::Summary(ValueOr(player.Souls, player.Leaders[job], {.Level = 0, .Grade = 0}));
    return leaders;
}

JsonObject Tutorials(const Account& player)
{
    JsonObject done;
    for (const int tutorial : player.TutorialsDone)
        done[ToText(tutorial)] = 1;
    return done;
}

// What the client expects of a feature that has not added its own state.
void AddFeatureDefaults(const Call& call, JsonObject& state)
{
    // The members are assigned, not merged: one of the same name that is already in the state
    // would be replaced.
    const ProtoData::ProtoGameSettings& settings = call.Tables.GameSettings;
    for (const char* map : {"payInfo", "chapterRewards", "achievements", "quests", "stores", "bonus"})
        state[map] = JsonObject();
    for (const char* list : {"clanEvent", "eventDiscountList", "adRewardInfo"})
        state[list] = JsonArray();
    for (const char* counter : {"connectStayReward", "dayCount", "attendCount", "rune_free_count", "card_free_count",
                                "tower_count", "tower_max_sweep_count", "tower_sweep_count", "tower_sweep_free_count",
                                "dispatchGemCount", "instanceStoreResetCount"})
        state[counter] = 0;
    // The limit is passed as both the current and the highest value, so the tickets show as full.
    state["clanRaidTicket"] = Wire::IntervalPoint(settings.LimitClanRaidPoint, settings.LimitClanRaidPoint, 0, -1);
    state["dayDungeon"] = {{"totalJobCount", 0},           {"totalAttrCount", 0},
                           {"totalPieceCount", 0},         {"dayOfWeek", Calendar::WeekdayNumber(call.Now)},
                           {"jobProgress", JsonObject()},  {"attrProgress", JsonObject()},
                           {"pieceProgress", JsonObject()}};
    state["timeLimit"] = {{"free_soul_gacha_left_count", 0},
                          {"next_soul_gacha_time", 0},
                          {"free_rune_gacha_left_count", 0},
                          {"next_rune_gacha_time", 0},
                          {"temple_piece_left_count", settings.TemplePieceMaxCnt},
                          {"temple_job_left_count", settings.TempleJobMaxCnt},
                          {"temple_attr_left_count", settings.TempleAttrMaxCnt}};
}
} // namespace

void StartDay(Call& call)
{
    Account& player = call.Player();
    // A call at exactly NextDayAt already belongs to the new day.
    if (call.Now < player.NextDayAt)
        return;
    // Both flags have to be read before the dates below move on; afterwards neither comparison
    // would hold.
    const NewDay day{.NewWeek = call.Now >= player.NextWeekAt, .NewMonth = call.Now >= player.NextMonthAt};
    // The next dates are counted from now, not from the old ones, so an account that was away for
    // ten days gets one reset and not ten.
    player.NextDayAt = Calendar::NextDay(call.Now);
    player.NextWeekAt = Calendar::NextWeek(call.Now);
    player.NextMonthAt = Calendar::NextMonth(call.Now);
    // Only Cleared and Stars are carried over. Every other field falls back to its default, which
    // is how the day's plays, sweeps and pieces return to zero; a new field that must outlast the
    // day has to be named here.
    for (auto& [id, stage] : player.Stages)
        stage = {.Cleared = stage.Cleared, .Stars = stage.Stars};
    // The handlers run last and so find the dates and stages already reset.
    OnNewDay::Run(call, day);
}

JsonObject Counters(Call& call)
{
    const Account& player = call.Player();
    JsonObject state = Wire::WithMoney(player, {{"id", player.Id},
                                                {"name", player.Name},
                                                {"level", player.Level},
                                                {"exp", player.Exp},
                                                {"mileage", player.Balance(Currency::Mileage)},
                                                {"friendPoint", player.Balance(Currency::FriendPoint)},
                                                {"arenaPoint", player.Balance(Currency::ArenaPoint)},
                                                {"clanPoint", player.Balance(Currency::ClanPoint)},
                                                {"friendRaidPoint", player.Balance(Currency::FriendRaidPoint)},
                                                {"adReward", player.Balance(Currency::AdReward)},
                                                {"battlePoint", Wire::BattlePoint(player)},
                                                {"initAt", Wire::Date(player.NextDayAt)},
                                                {"initWeek", Wire::Date(player.NextWeekAt)},
                                                {"initMonth", Wire::Date(player.NextMonthAt)},
                                                {"teamPos", 1},
                                                {"party", Wire::Teams(player.Teams)},
                                                {"soulInfos", Leaders(player)},
                                                {"lastPlayedStage", player.LastPlayedStage},
                                                {"chapters", Wire::Stages(player)},
                                                {"inventoryExpansionCount", player.InventoryExpansions},
                                                {"changeNameCount", player.NameChanges},
                                                {"readStory", player.ReadStory ? 1 : 0},
                                                {"tutorialComplete", Tutorials(player)},
                                                {"isBroadcaster", "OFF"}});
    // The defaults go in before the handlers run, so that a feature with state of its own can
    // overwrite them. The other way round they would wipe it.
    AddFeatureDefaults(call, state);
    OnState::Run(call, state);
    return state;
}

JsonObject Whole(Call& call)
{
    // Built first, so that whatever an OnState handler changes on the account still shows in the
    // lists written below.
    JsonObject state = Counters(call);
    // The souls and the items are most of the answer, and of a rich account thousands of members: each is made in
    // memory that is freed whole, and is written at once.
    const Account& player = call.Player();
    // The object that make returns is a temporary and is gone by the end of the statement, before
    // the memory it lives in. Only the serialized string outlasts the lambda.
    const auto write = [&](const char* name, const auto& make) {
        boost::json::monotonic_resource memory;
        call.WrittenMembers.emplace_back(name, boost::json::serialize(make(player, &memory)));
    };
    write("characters", Wire::Souls);
    write("cardPieces", Wire::Pieces);
    write("items", Wire::Items);
    return state;
}
} // namespace DevServer::PlayerState
