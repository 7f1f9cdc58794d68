#include "core/state/ItemData.h"
#include "engine/reflect/Json.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

namespace
{
std::string FiveThousandItems()
{
    std::string text;
    for (int id = 1; id <= 5000; ++id)
    {
        text += fmt::format(R"({}"{}":{{"id":{},"proto_id":100101,"grade":3,"enchant_level":7,"count":1,)",
                            id == 1 ? "{" : ",", id, id);
        for (int slot = 0; slot < 4; ++slot)
            text += fmt::format(
                R"("property_type_0{0}":"CRITICAL_PCT","property_level_0{0}":2,"property_lock_0{0}":0,)", slot);
        text += R"("expire_day":"0000-00-00 00:00:00","equip_char_id":0,"main_value":25,"sub_property_type":"DODGE",)"
                R"("sub_property_level":1,"getCount":0})";
    }
    return text + "}";
}

void ParseItemsBare(benchmark::State& state)
{
    const std::string text = FiveThousandItems();
    for (auto _ : state)
        benchmark::DoNotOptimize(boost::json::parse(text));
}
BENCHMARK(ParseItemsBare)->Unit(benchmark::kMillisecond);

// Goal: at most four times the bare parse.
void DecodeItems(benchmark::State& state)
{
    const std::string text = FiveThousandItems();
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::Read<ItemMap>(text));
}
BENCHMARK(DecodeItems)->Unit(benchmark::kMillisecond);
} // namespace
