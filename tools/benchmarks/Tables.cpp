/*
 * Times loading tables from serialized rows and finding one row by its key. The loading benchmark
 * first reads the installed tables, grows four of them into large assets in memory, then times
 * only the repeated loads. The lookup benchmark builds its own table and needs no content.
 */
#include "core/data/GameTables.h"
#include "core/data/TableAsset.h"
#include "engine/io/Assets.h"
#include "engine/io/PackedContent.h"
#include "engine/reflect/Binary.h"

#include <benchmark/benchmark.h>

namespace
{
// An asset of `count` copies of a real row.
template <class Record>
std::string Inflate(const Table<int, Record>& table, int count)
{
    std::vector<Shared<Record>> rows;
    // Only the ID differs between copies, running from 1 to `count`, so no two rows share a key.
    // The table must already hold a row.
    for (int id = 1; id <= count; ++id)
        rows.emplace_back(MakeShared<Record>(*table.Values().at(0)))->ID = id;
    return Binary::Write(rows);
}

// Goal: 50,000 rows in 200 ms or less. These four kinds of row are the widest.
void LoadFiftyThousandRows(benchmark::State& state)
{
    // Four tables of 12,500 make the 50,000.
    constexpr int kRowsPerTable = 12'500;
    PackedContent::Installed().OpenAll();
    const std::shared_ptr<Package> bundle = Assets::Named(TableAsset::kBundle);
    GameTables tables;
    tables.Load(*bundle);
    const std::map<std::string_view, std::string> large = {{"skill", Inflate(tables.Skills, kRowsPerTable)},
                                                           {"passive", Inflate(tables.Passives, kRowsPerTable)},
                                                           {"monster", Inflate(tables.Monsters, kRowsPerTable)},
                                                           {"world", Inflate(tables.Stages, kRowsPerTable)}};
    for (auto _ : state)
        tables.Load([&](std::string_view name) {
            // Other tables still come from the bundle at their installed size, and their cost
            // counts too.
            return large.contains(name) ? large.at(name) : bundle->Read(TableAsset::FileName(name));
        });
}
BENCHMARK(LoadFiftyThousandRows)->Unit(benchmark::kMillisecond);

// Goal: the same cost at both sizes, within three times.
void LookUpARow(benchmark::State& state)
{
    // Shares no factor with 100 or 50,000, so every id comes up before one repeats: at 100, 19,
    // 38, 57, 76, 95, 14.
    constexpr int kStride = 7919;
    const int count = static_cast<int>(state.range(0));
    Table<int, ProtoData::SkillProto> skills;
    for (int id = 0; id < count; ++id)
        skills.Add(id, {.ID = id});

    int id = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(skills[id = (id + kStride) % count].get());
}
BENCHMARK(LookUpARow)->Arg(100)->Arg(50'000);
} // namespace
