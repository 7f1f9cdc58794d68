/*
 * Builds one large JSON answer in memory and times four ways of handling it: a plain tree parse, a
 * typed read into UserData, the request pipeline's read, and the unwrapping of the encoded body.
 * Three helpers each write a part of the text, and LoadAnswer joins them behind a fixed head. Each
 * benchmark builds the text before its timed loop and reports throughput over the plain text's
 * size, so the bytes-per-second figures compare directly.
 */
#include "core/state/UserData.h"
#include "engine/io/Base64.h"
#include "engine/io/Zlib.h"
#include "engine/reflect/Json.h"
#include "net/WireFormat.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

namespace
{
// Also the count that both decoding benchmarks expect back, so the ids written below must stay
// distinct.
constexpr int kItems = 5000;
constexpr int kSouls = 120;
constexpr int kQuests = 200;

// Returns a bare member, key and object, without outer braces or a trailing comma; the caller
// supplies both. Souls and Quests keep to the same form.
std::string Items()
{
    std::string text = R"("items":{)";
    for (int id = 1; id <= kItems; ++id)
    {
        // Ends in a comma because the slot fields follow. Doubled braces come out of the
        // formatting as single ones.
        text += fmt::format(R"({}"{}":{{"id":{},"proto_id":100101,"grade":3,"enchant_level":7,"count":1,)",
                            id == 1 ? "" : ",", id, id);
        // The index {0} is used three times for one argument: slot 2 gives property_type_02,
        // property_level_02 and property_lock_02.
        for (int slot = 0; slot < 4; ++slot)
            text += fmt::format(
                R"("property_type_0{0}":"CRITICAL_PCT","property_level_0{0}":2,"property_lock_0{0}":0,)", slot);
        // Appended without formatting, so the single brace at its end is literal and closes the
        // record.
        text += R"("expire_day":"0000-00-00 00:00:00","equip_char_id":0,"main_value":25,"sub_property_type":"DODGE",)"
                R"("sub_property_level":1,"getCount":0})";
    }
    return text + "}";
}

std::string Souls()
{
    std::string text = R"("characters":{)";
    for (int id = 1; id <= kSouls; ++id)
        text += fmt::format(
            R"({}"{}":{{"skinId":{},"level":40,"exp":120,"grade":4,"grade_step":2,)"
            R"("getTime":1711965600,"passive0":3001,"skill":{{"0":11,"1":12}},)"
            R"("equip_items":{{"0":0,"1":0,"2":0,"3":0}},"equip_runes":{{"1":0,"2":0,"3":0,"4":0,"5":0}},)"
            R"("equip_parts":{{"0":0,"1":0,"2":0}},"grade_property":{{"1":{{"type1":"CRITICAL_PCT","type2":"DODGE"}},"2":{{"type1":"HP_ABS_BONUS","type2":"DODGE"}}}},)"
            R"("property_change_count":[0,0,0,0,0,0]}})",
            id == 1 ? "" : ",", id, id);
    // Closes the characters before opening a second member, so this helper yields two.
    text += R"(},"cardPieces":{)";
    for (int id = 1; id <= kSouls; ++id)
        text += fmt::format(R"({}"{}":{})", id == 1 ? "" : ",", id, id % 7);
    return text + "}";
}

std::string Quests()
{
    std::string quests = R"("quests":{)";
    std::string achievements = R"("achievements":{)";
    for (int id = 1; id <= kQuests; ++id)
    {
        quests += fmt::format(R"({}"{}":{{"status":"IN_PROGRESS","progress":{}}})", id == 1 ? "" : ",", id, id % 5);
        achievements += fmt::format(R"({}"{}":{{"status":"COMPLETE","progress":3}})", id == 1 ? "" : ",", id);
    }
    // Both objects are still open here; each gets its closing brace, with a comma between them.
    return quests + "}," + achievements + "}";
}

// A load answer of a long-standing player: the account's totals, its souls, teams, missions and 5,000 item stacks.
std::string LoadAnswer()
{
    return R"({"id":1000042,"name":"Ada","level":60,"exp":1234,"gold":987654,"paidGem":120,"bonusGem":4500,)"
           R"("mileage":30,"teamPos":1,"lastPlayedStage":10105081,)"
           R"("battlePoint":{"cur":17,"max":120,"interval":300,"remainTime":200,"produce":1},)"
           R"("initAt":"2024-05-02 00:00:00","initWeek":"2024-05-06 00:00:00","initMonth":"2024-06-01 00:00:00",)"
           R"("party":{"1":{"charId_0":"1","charId_1":"2","charId_2":"3","charId_3":"4","charId_4":"5"}},)"
           R"("chapters":{"10101011":{"stageId":10101011,"isCleared":true,"star":3}},)"
           R"("tutorialComplete":{"1":1,"25":1},"stores":{},"timeLimit":{},)" +
           Souls() + "," + Quests() + "," + Items() + "}";
}

// The fastest plain parse: into a tree on a monotonic arena, as the client's own parser does.
void ParseLoadAnswerBare(benchmark::State& state)
{
    const std::string text = LoadAnswer();
    // Each pass makes a new arena, which the parsed value keeps alive. Both are released within
    // the pass, so that cost is timed too.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            boost::json::parse(text, boost::json::make_shared_resource<boost::json::monotonic_resource>()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseLoadAnswerBare)->Unit(benchmark::kMillisecond);

// The records alone, read as the text is parsed.
void DecodeLoadAnswer(benchmark::State& state)
{
    const std::string text = LoadAnswer();
    // Checked once ahead of the timing; after an error here the loop runs no pass.
    if (Json::Read<UserData>(text).Items.size() != kItems)
        state.SkipWithError("the load answer did not decode whole");
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::Read<UserData>(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DecodeLoadAnswer)->Unit(benchmark::kMillisecond);

// Goal: at most 1.3 times the bare parse. The game's own way from the answer's text: the pipeline reads it into the
// player's state, as the login does.
void DecodeLoadAnswerInPipeline(benchmark::State& state)
{
    const std::string text = LoadAnswer();
    for (auto _ : state)
    {
        // The read consumes its text, so each pass needs a fresh copy, made off the clock.
        state.PauseTiming();
        std::string answer = text;
        NetworkRequestBase::State request;
        // The cast of the result below relies on this type.
        request.AnswerType = &TypeOf<UserData>();
        state.ResumeTiming();
        WireFormat::ReadAnswerText(std::move(answer), request);
        // Success is tested first, so a failed request's result is never dereferenced.
        if (!request.IsSucceeded || static_cast<const UserData*>(request.Result.get())->Items.size() != kItems)
            state.SkipWithError("the load answer did not decode whole");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DecodeLoadAnswerInPipeline)->Unit(benchmark::kMillisecond);

// What comes before: the envelope of the load answer as the server sends it, compressed.
void UnwrapLoadAnswer(benchmark::State& state)
{
    const std::string text = LoadAnswer();
    // Compressed first, then encoded, with the six-character prefix left outside the encoding.
    const std::string body = "100000" + Base64::Encode(Zlib::Deflate(text));
    for (auto _ : state)
        benchmark::DoNotOptimize(WireFormat::GetDecodedString(body));
    // Counts the unwrapped text, not the shorter body that is read.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(UnwrapLoadAnswer)->Unit(benchmark::kMillisecond);
} // namespace
