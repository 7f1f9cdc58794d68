// The daily temples: three kinds, one temple of each a weekday, a few entries a day of which some are free.

#include "core/data/GameTables.h"
#include "devserver/Calendar.h"
#include "devserver/Route.h"
#include "devserver/account/StageRewards.h"
#include "devserver/account/Wire.h"
#include "devserver/routes/BattleTime.h"
#include "engine/runtime/Format.h"

namespace DevServer
{
struct Temples
{
    static constexpr const char* kName = "temples";

    // By kind (1 to 3, at 0 to 2): entries made today, free entries left today, and by weekday (1 to 7, at 0 to 6) the
    // hardest difficulty cleared, 0 for none.
    std::array<int, 3> Entries{};
    std::array<int, 3> FreeLeft{};
    std::array<std::array<int, 7>, 3> Cleared{};
    // The temple paid for and not yet reported on; a new start forfeits it.
    std::string Token;
    int RunningKey = 0;
    Team Souls{};
    DateTime StartedAt;
};
STORED(Temples, Entries, FreeLeft, Cleared, Token, RunningKey, Souls, StartedAt)

namespace
{
using Enumerations::DailyDungeonType;
using ProtoData::StageProto;
using ProtoData::TempleProto;

constexpr int kKinds = 3;
constexpr int kWin = 1;

// What event missions count of a clear, by kind.
constexpr std::string_view kClearsOfKind[kKinds] = {"DAILY_PIECE_CLEAR", "DAILY_CLASS_CLEAR", "DAILY_ATTRIBUTE_CLEAR"};

int EntriesPerDay(const Call& call, int kind)
{
    const ProtoData::ProtoGameSettings& settings = call.Tables.GameSettings;
    const int limits[] = {settings.TemplePieceMaxCnt, settings.TempleJobMaxCnt, settings.TempleAttrMaxCnt};
    return limits[kind - 1];
}

// A paid entry's price, by how many entries were made today: the free ones come first.
int PaidEntryPrice(const Call& call, int entries)
{
    const ProtoData::ProtoGameSettings& settings = call.Tables.GameSettings;
    const std::vector<int>& prices = settings.DDungeonCashEnterCnt;
    Require(!prices.empty(), "InvalidParameter");
    const size_t paid = static_cast<size_t>(std::max(0, entries - settings.DDungeonFreeEnterCnt));
    return prices[std::min(paid, prices.size() - 1)];
}

Shared<TempleProto> TempleRow(const Call& call, int kind, int weekday, int difficulty)
{
    for (const auto& row : call.Tables.Temples.Values())
    {
        if (static_cast<int>(row->StageType) == kind && static_cast<int>(row->DayOfWeek) == weekday &&
            static_cast<int>(row->Difficulty) == difficulty)
            return row;
    }
    return nullptr;
}

// The progress of one kind, weekday by weekday, all seven of them.
JsonObject Progress(const Temples& temples, int kind)
{
    JsonObject days;
    for (int day = 1; day <= 7; ++day)
        days[ToText(day)] = temples.Cleared[kind - 1][day - 1];
    return days;
}

JsonObject DayDungeon(const Call& call, const Temples& temples)
{
    using enum DailyDungeonType;
    return {{"totalPieceCount", temples.Entries[static_cast<int>(Piece) - 1]},
            {"totalJobCount", temples.Entries[static_cast<int>(Class) - 1]},
            {"totalAttrCount", temples.Entries[static_cast<int>(Attribute) - 1]},
            {"dayOfWeek", Calendar::WeekdayNumber(call.Now)},
            {"pieceProgress", Progress(temples, static_cast<int>(Piece))},
            {"jobProgress", Progress(temples, static_cast<int>(Class))},
            {"attrProgress", Progress(temples, static_cast<int>(Attribute))}};
}

// The temples' members of the daily limit record; the summons' are added by their own file.
void AddFreeEntries(const Temples& temples, JsonObject& state)
{
    JsonNode& record = state["timeLimit"];
    if (!record.is_object())
        record = JsonObject();
    JsonObject& limits = record.as_object();
    limits["temple_piece_left_count"] = temples.FreeLeft[0];
    limits["temple_job_left_count"] = temples.FreeLeft[1];
    limits["temple_attr_left_count"] = temples.FreeLeft[2];
}

bool IsTempleStage(const StageProto& stage)
{
    return stage.StageType == Enumerations::StageType::DAILY || stage.StageType == Enumerations::StageType::DEFENCE;
}

JsonObject Start(Call& call)
{
    Account& player = call.Player();
    Temples& temples = player.State<Temples>();
    const int kind = call.Body["kind"].Int();
    Require(kind >= 1 && kind <= kKinds, "InvalidParameter");
    const ProtoData::ProtoGameSettings& settings = call.Tables.GameSettings;
    Require(player.Level >= settings.ContentsUnlockLevel_DailyDungeon, "LowLevel");
    const std::vector<int>& kindLevels = settings.ContentsUnlockLevel_DailyDungeonContents;
    Require(static_cast<size_t>(kind) > kindLevels.size() || player.Level >= kindLevels[kind - 1], "LowLevel");

    // Only today's temple is open, and a difficulty only once the one below it is cleared.
    const int weekday = Calendar::WeekdayNumber(call.Now);
    Require(call.Body["dayOfWeek"].Int() == weekday, "NotAllowDayType");
    const int difficulty = call.Body["difficulty"].Int();
    Require(difficulty >= 1 && difficulty <= settings.DDungeonMaxDifficulty &&
                difficulty <= temples.Cleared[kind - 1][weekday - 1] + 1,
            "InvalidParameter");
    const auto row = TempleRow(call, kind, weekday, difficulty);
    const auto stage = row ? call.Tables.Stages.Find(row->StageID) : nullptr;
    Require(stage && IsTempleStage(*stage), "InvalidStageId");
    const Team& team = StageRewards::RequireTeam(player, call.Body["teamPos"].Int());

    int& entries = temples.Entries[kind - 1];
    Require(entries < EntriesPerDay(call, kind), "MaxDayDungeonCount");
    int& freeLeft = temples.FreeLeft[kind - 1];
    // Once the free entries are used up, only the difficulties above the free ones can be paid for.
    Require(freeLeft > 0 || difficulty > settings.DDungeonFreeDifficulty, "InvalidParameter");
    if (freeLeft > 0)
    {
        player.Spend(Currency::BattlePoint, stage->BattlePoint);
        --freeLeft;
    }
    else
        player.Spend(Currency::Gem, PaidEntryPrice(call, entries));
    ++entries;

    temples.Token = fmt::format("temple{}-{:x}", row->Key, call.Random.Between(0, std::numeric_limits<int>::max()));
    temples.RunningKey = row->Key;
    temples.Souls = team;
    temples.StartedAt = call.Now;
    JsonObject answer = Wire::WithMoney(player, {{"battleToken", temples.Token}});
    AddFreeEntries(temples, answer);
    return answer;
}

JsonObject End(Call& call)
{
    Account& player = call.Player();
    Temples& temples = player.State<Temples>();
    const std::string token = std::exchange(temples.Token, {});
    const Team team = std::exchange(temples.Souls, {});
    Require(!token.empty() && token == call.Body["battleToken"].Text(), "NotFoundBattle");
    const auto row = call.Tables.Temples.Find(std::exchange(temples.RunningKey, 0));
    const auto stage = row ? call.Tables.Stages.Find(row->StageID) : nullptr;
    Require(stage != nullptr, "InvalidStageId");

    const bool isWon = call.Body["isWinResult"].Int() == kWin;
    const int goldBefore = player.Balance(Currency::Gold);
    if (isWon)
    {
        BattleTime::RequireFought(call, temples.StartedAt, BattleTime::Shortest(call, *stage));
        int& cleared = temples.Cleared[static_cast<int>(row->StageType) - 1][static_cast<int>(row->DayOfWeek) - 1];
        cleared = std::max(cleared, static_cast<int>(row->Difficulty));
        StageRewards::Grant(call, *stage, team);
        OnDeed::Run(call, {"DAILY_DUNGEON_CLEAR", 1, stage->ID});
        OnDeed::Run(call, {kClearsOfKind[static_cast<int>(row->StageType) - 1], 1, stage->ID});
    }
    JsonObject answer = StageRewards::Earnings(player, team);
    answer["reward"] = JsonObject{{"charExp", StageRewards::SoulExp(*stage, team, isWon ? 1 : 0)}};
    answer["dayDungeon"] = DayDungeon(call, temples);
    answer["getGold"] = player.Balance(Currency::Gold) - goldBefore;
    return answer;
}

void RenewDay(Call& call, NewDay)
{
    Temples& temples = call.Player().State<Temples>();
    temples.Entries = {};
    temples.FreeLeft.fill(call.Tables.GameSettings.DDungeonFreeEnterCnt);
}

void ReportTemples(Call& call, JsonObject& state)
{
    const Temples& temples = call.Player().State<Temples>();
    state["dayDungeon"] = DayDungeon(call, temples);
    AddFreeEntries(temples, state);
}

const Route kStart("/day_dungeon/start", Start);
const Route kEnd("/day_dungeon/end", End);
const OnNewDay kRenewDay(RenewDay);
const OnState kReportTemples(ReportTemples);
} // namespace
} // namespace DevServer
