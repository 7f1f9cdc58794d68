/*
 * Drives the battle test scene: from the component's settings it loads the game data, builds or
 * fetches the teams and starts the kind of battle that BattleType names. OnCreate puts the
 * component into sInstance, and the start, the updates and the log act only for the component held
 * there. While the scene runs, the component listens to the battles and writes their events to the
 * log file. Failures go through Fail or straight to the log, and the routine that meets one
 * returns without starting a battle.
 */
#include "battle/flows/TestBattleManager.h"

#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/state/RaidData.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Input.h"
#include "engine/platform/Profile.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Strings.h"
#include "engine/scene/Scenes.h"
#include "net/NetworkManager.h"
#include "net/messages/TeamInfoMessages.h"

#include <charconv>
#include <fstream>

REGISTER_COMPONENT(TestBattleManager);

using Enumerations::StageType;
using TestProto = TestBattleManager::TestProto;

namespace
{
// The lengths of the slot lists that SoulOf gives a test soul.
constexpr size_t kEquipmentSlots = 6;
constexpr size_t kRuneSlots = 6;
constexpr size_t kCostumeSlots = 3;

// Follows the chain of upgrades from a skill, one record for each step, and stops early at the
// last one it can reach. With a chain of 10, 11, 12, two steps from 10 give 12, and so do five. An
// id of 0 stays 0.
int RaisedSkill(int id, int steps)
{
    for (int step = 0; step < steps && id; ++step)
    {
        const auto record = DataManager::Skills().Find(id);
        const auto upgrade = record ? record->UpgradeProto() : nullptr;
        if (!upgrade)
            break;
        id = upgrade->ID;
    }
    return id;
}

// The same walk through the table of passives, with the same early stop.
int RaisedPassive(int id, int steps)
{
    for (int step = 0; step < steps && id; ++step)
    {
        const auto record = DataManager::Passives().Find(id);
        const auto upgrade = record ? record->UpgradeProto() : nullptr;
        if (!upgrade)
            break;
        id = upgrade->ID;
    }
    return id;
}
} // namespace

void TestProto::Describe(Members<TestProto>& m)
{
    m.Optional(NAMED(JobID)).Optional(NAMED(ID)).Optional(NAMED(Level)).Optional(NAMED(Grade));
    m.Optional(NAMED(SkillLevel)).Optional(NAMED(InitHP));
}

void TestBattleManager::Describe(Members<TestBattleManager>& m)
{
    m.Base<Component>().Optional(NAMED(Mode)).Optional(NAMED(BattleType)).Optional(NAMED(UseBattleLog));
    m.Optional(NAMED(InvincibleMode)).Optional(NAMED(CooldownRatio)).Optional(NAMED(TestSouls));
    m.Optional(NAMED(TestEnemies)).Optional(NAMED(TeamA_UserID)).Optional(NAMED(TeamA_TeamNumber));
    m.Optional(NAMED(TeamB_UserID)).Optional(NAMED(TeamB_TeamNumber)).Optional(NAMED(DamageMultiplier));
    m.Optional(NAMED(TestChapter)).Optional(NAMED(TestStage)).Optional(NAMED(TestStageDifficulty));
    m.Optional(NAMED(TestFloor)).Optional(NAMED(TestDailyWeek)).Optional(NAMED(TestDailyDifficulty));
    m.Optional(NAMED(TestStageIndex))
        .Optional(NAMED(TestSoul))
        .Optional(NAMED(TestMonster))
        .Optional(NAMED(SpawnCount));
    m.Optional(NAMED(TestEventBonus)).Optional(NAMED(RaidProtoID));
    m.Optional(NAMED(PracticeMonsterLevel)).Optional(NAMED(PracticeMonsterElemental));
}

std::filesystem::path TestBattleManager::BattleLogFile()
{
    return Profile::Directory() / "battle_log.txt";
}

// Static, so that code without the component at hand can log; without a live instance, or with the
// log turned off, it does nothing. The file is opened to append and closed again for each message,
// so earlier lines are already written if the test breaks off.
void TestBattleManager::BattleLog(std::string_view message)
{
    if (!sInstance || !sInstance->UseBattleLog)
        return;
    std::ofstream(BattleLogFile(), std::ios::app) << message << '\n';
}

// Builds a soul from a test entry and the game's tables, without an account. Null when the entry's
// key has no record; callers check this and give up.
Shared<BaseSoulData> TestBattleManager::SoulOf(const TestProto& entry)
{
    const auto record = DataManager::Souls().Find(entry.Key());
    if (!record)
        return nullptr;
    // Skill level 1 is the skill as recorded, so level 3 takes two upgrades. Level 0 or less
    // counts as 1.
    const int steps = std::max(0, entry.SkillLevel - 1);
    // The passive and both skills are raised by the same number of steps. The equipment, rune and
    // costume lists have their full length but hold zeros.
    return MakeShared<BaseSoulData>(
        BaseSoulData{.Level = entry.Level,
                     .Grade = entry.Grade,
                     .ProtoID = record->ID,
                     .PassiveProtoID = RaisedPassive(record->iPassive, steps),
                     .Skills = {RaisedSkill(record->iSkillID01, steps), RaisedSkill(record->iSkillID02, steps)},
                     .Equipments = std::vector<uint64_t>(kEquipmentSlots),
                     .Runes = std::vector<uint64_t>(kRuneSlots),
                     .Costumes = std::vector<uint64_t>(kCostumeSlots)});
}

// Puts the listed ids into the side's entries in order, changing only JobID, so level, grade and
// hit points stay. For a side of two, the ids 5, x, 7, 8 set the entries to 5 and 7 and add a
// third with 8; x is logged and uses up no entry.
void TestBattleManager::OverwriteSouls(std::vector<TestProto>& side, std::string_view ids)
{
    if (ids.empty())
        return;
    // Read before the loop, since adding an entry would change the answer. A side that starts
    // empty stays empty.
    const bool mayGrow = !side.empty();
    size_t index = 0;
    for (const std::string& part : Strings::Split(ids, ','))
    {
        const std::string text = Strings::Trim(part);
        int id = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), id).ec != std::errc())
        {
            Debug::LogError("TestFailed : Not a soul id : " + std::string(text));
            continue;
        }
        if (index == side.size())
        {
            if (!mayGrow)
                break;
            // The new entry has default settings apart from the id it gets below.
            side.emplace_back();
        }
        side[index++].JobID = static_cast<SoulJobID>(id);
    }
}

void TestBattleManager::OnCreate()
{
    if (!DataManager::Instance())
        return;
    // User data means that a player's session is already there, so the component removes itself
    // before it can change the data mode.
    if (DataManager::UserData())
    {
        DestroyComponent();
        return;
    }
    DataManager::SetDataMode(Mode == PROTO_DATA_MODE::WORLD ? "global" : "original");
    mTestServerURL = Settings::Get("developer.test_battle_server");
    Debug::Log("The test game server is " + mTestServerURL);
    // Set only after the early exits, so a component that gave up is passed over by OnStart and
    // OnUpdate.
    sInstance = this;
    // Empties the log and writes its heading; BattleLog then adds to it.
    if (UseBattleLog)
        std::ofstream(BattleLogFile(), std::ios::trunc) << EnumName(BattleType) << " test\n";
}

void TestBattleManager::OnStart()
{
    if (sInstance == this)
        Start(CoStart());
}

void TestBattleManager::OnDestroy()
{
    // The check keeps a component that is going away from clearing a newer one's entry.
    if (sInstance == this)
        sInstance = nullptr;
}

// Battles can appear at any time after the start, so the list is gone through on each update. The
// search before adding keeps the component from listening twice to one battle, which would double
// its log lines.
void TestBattleManager::OnUpdate()
{
    if (sInstance != this)
        return;
    // The root's scene change passes over the scene that is showing, so this loads it again itself.
    if (Input::Instance().IsKeyPressed(Key::F10))
        return Scenes::Load("TestBattleScene");
    // The log follows every battle that the scene starts.
    if (const Ref<BattleManager> battles = BattleManager::Instance())
        for (const Shared<BattleGroup>& battle : battles->BattleGroups())
            if (std::ranges::find(battle->Listeners, Ref<IBattleGroupReceiver>(this)) == battle->Listeners.end())
                battle->Listeners.push_back(this);
}

void TestBattleManager::OnControllerAdd(BattleControllerBase& fighter, bool isPlayer)
{
    BattleLog(fmt::format("{} joins the {} side with {} hit points", fighter.Owner().Name(),
                          isPlayer ? "player's" : "enemy", fighter.CurrentHp));
}

void TestBattleManager::OnControllerRemove(BattleControllerBase& fighter, bool isPlayer)
{
    BattleLog(fmt::format("{} leaves the {} side", fighter.Owner().Name(), isPlayer ? "player's" : "enemy"));
}

// Waves count from 0 in the code and from 1 in the log.
void TestBattleManager::OnBattleStart(int wave)
{
    BattleLog(fmt::format("Wave {} starts", wave + 1));
}

void TestBattleManager::OnBattleEnd(int wave)
{
    const Ref<BattleManager> battles = BattleManager::Instance();
    // With no battle group to ask, only the wave's end is logged, without time or winner.
    if (!battles || battles->BattleGroups().empty())
        return BattleLog(fmt::format("Wave {} ends", wave + 1));
    const BattleGroup& battle = *battles->BattleGroups().back();
    // Nobody wins when both sides still have fighters, as after a battle that was cut short, and
    // also when neither has.
    const bool playerStands = battle.GetGroup(true).HasRemainder();
    const bool enemyStands = battle.GetGroup(false).HasRemainder();
    BattleLog(fmt::format("Wave {} ends after {:.1f} seconds: {}", wave + 1, battle.BattleTime,
                          playerStands == enemyStands ? "nobody wins"
                          : playerStands              ? "the player's side wins"
                                                      : "the enemy side wins"));
}

// Only reports; the caller has to return by itself.
void TestBattleManager::Fail(std::string_view message) const
{
    Debug::LogError(message);
    BattleLog(message);
}

Routine TestBattleManager::CoStart()
{
    co_await NextFrame();
    // Has to come before the switch, since every kind of test below looks up records or starts a
    // battle that needs them.
    DataManager::StaticLoadProtoData(Mode);
    const Ref<BattleManager> battles = BattleManager::Instance();
    if (!battles)
        co_return Fail("TestFailed : The scene has no battle manager");

    switch (BattleType)
    {
    case BattleTestType::Pvp: {
        // The teams are fetched one after the other. CoFetchTeam has already reported a failure,
        // so the routine just ends.
        const std::optional<BattleTeam> left = co_await CoFetchTeam(TeamA_UserID, TeamA_TeamNumber);
        if (!left)
            co_return;
        const std::optional<BattleTeam> right = co_await CoFetchTeam(TeamB_UserID, TeamB_TeamNumber);
        if (!right)
            co_return;
        battles->StartPvPBattle(*left, *right, StageType::ARENA, DamageMultiplier, false);
        break;
    }
    // These four differ only in how PickStage finds the stage and in whether the team runs in
    // first.
    case BattleTestType::Stage:
    case BattleTestType::Infinity:
    case BattleTestType::Daily:
    case BattleTestType::WorldTable: co_await CoStartStageTest(); break;
    case BattleTestType::Practice: {
        const std::optional<BattleTeam> team = co_await CoFetchTeam(TeamA_UserID, TeamA_TeamNumber);
        if (team)
            battles->StartPracticeBattle(*team, PracticeMonsterLevel, PracticeMonsterElemental);
        break;
    }
    case BattleTestType::Skill:
        // Ids saved in the key-value store take the place of those set in the scene; an empty
        // value leaves the scene's lists alone.
        OverwriteSouls(TestSouls, KeyValueStore::Instance().GetString(kAllySoulKey));
        OverwriteSouls(TestEnemies, KeyValueStore::Instance().GetString(kEnemySoulKey));
        battles->StartTestBattle(TestSouls, TestEnemies, TestEventBonus);
        break;
    case BattleTestType::Raid: co_await CoStartRaidTest(); break;
    }
}

// Finds the stage that the settings describe. The search by settings takes the first unlocked
// match in the table's order and gives null when there is none.
Shared<ProtoData::StageProto> TestBattleManager::PickStage() const
{
    const auto first = [](auto picks) -> Shared<ProtoData::StageProto> {
        for (const auto& stage : DataManager::Stages().Values())
            if (stage->LockType == Enumerations::ProtoLockType::Unlocked && picks(*stage))
                return stage;
        return nullptr;
    };
    switch (BattleType)
    {
    case BattleTestType::Stage:
        return first([this](const ProtoData::StageProto& stage) {
            return (stage.StageType == StageType::DUNGEON || stage.StageType == StageType::BOSS) &&
                   stage.Chapter == TestChapter && stage.Stage == TestStage && stage.Difficulty == TestStageDifficulty;
        });
    case BattleTestType::Infinity:
        return first([this](const ProtoData::StageProto& stage) {
            return stage.StageType == StageType::INFINITY_ && stage.Stage == TestFloor;
        });
    case BattleTestType::Daily:
        return first([this](const ProtoData::StageProto& stage) {
            return stage.StageType == StageType::DAILY && stage.Difficulty == TestDailyDifficulty &&
                   stage.Stage == TestDailyWeek;
        });
    // Looked up directly by id, so here a locked stage is accepted too.
    default: return DataManager::Stages().Find(TestStageIndex);
    }
}

Routine TestBattleManager::CoStartStageTest()
{
    // TestStageIndex has to name a stage for every test that comes here, including those for which
    // PickStage goes by other settings.
    if (!DataManager::Stages().Find(TestStageIndex))
        co_return Fail("TestFailed : No Stage");
    const Shared<ProtoData::StageProto> stage = PickStage();
    if (!stage)
        co_return Fail("TestFailed : No stage matches the test's settings");
    const std::optional<BattleTeam> team = co_await CoFetchTeam(TeamA_UserID, TeamA_TeamNumber);
    if (!team)
        co_return;
    // A Stage test runs in first, while Infinity and Daily tests do not. For WorldTable the
    // stage's own type decides: a DUNGEON stage runs in, a DEFENCE stage does not.
    bool runInitial = BattleType == BattleTestType::Stage;
    if (BattleType == BattleTestType::WorldTable)
        runInitial = stage->StageType != StageType::DAILY && stage->StageType != StageType::INFINITY_ &&
                     stage->StageType != StageType::DEFENCE;
    BattleManager::Instance()->StartStageBattle(stage, *team, runInitial, nullptr);
}

// Builds the raid locally: the team comes from TestSouls instead of the server, and the boss from
// the raid's row.
Routine TestBattleManager::CoStartRaidTest()
{
    if (!DataManager::Stages().Find(TestStageIndex))
        co_return Fail("TestFailed : No Stage");
    BattleTeam team{.HasLeader = true, .Items = ItemMap()};
    // One entry without a record ends the whole test rather than leaving a smaller team.
    for (const TestProto& entry : TestSouls)
    {
        const Shared<BaseSoulData> soul = SoulOf(entry);
        if (!soul)
            co_return Fail(fmt::format("TestFailed : Can't fetch souls ID : {}", static_cast<int>(entry.JobID)));
        team.Souls.push_back(soul);
    }
    const auto raidRow = DataManager::Raids().Find(RaidProtoID);
    if (!raidRow)
        co_return Fail(fmt::format("TestFailed : No raid {}", RaidProtoID));
    // The boss starts with all its hit points.
    const auto raid = MakeShared<RaidData>(RaidData{.ProtoID = RaidProtoID, .CurrentBossHp = raidRow->MaxHp});
    // Set before the battle starts. It shares one RaidData with the battle, so both see the same
    // boss.
    GameInstance::SetBattleInfo(MakeShared<RaidBattleInfo>(StageType::FRIENDRAID, 1, "", raid));
    BattleManager::Instance()->StartRaidBattle(raid, std::move(team), StageType::FRIENDRAID);
}

// Asks the test server for a player's team. An empty result means the reason is already logged, so
// callers only need to stop.
RoutineOf<std::optional<BattleTeam>> TestBattleManager::CoFetchTeam(uint64_t userId, int teamNumber)
{
    // Has to be set before the request is sent, so that it goes to the address that OnCreate read
    // from the settings.
    auto server = MakeShared<ServerList::ServerInfo>();
    server->GameServer = mTestServerURL;
    NetworkManager::Instance().SetServerInformation(server);
    // The request leaves its errors to this routine, which reports them itself just below.
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::TeamInfoRequestDev{.UserID = userId, .TeamNumber = teamNumber},
        {.Background = true, .HandleErrors = false});
    co_await request;
    if (!request.IsSucceeded())
    {
        Fail("TestFailed : Can't fetch souls");
        co_return std::nullopt;
    }
    const NetworkMessages::TeamInfoResponse& answer = request.Result();
    BattleTeam team = BattleTeam::Of(answer.Souls, answer.Items);
    // A successful answer can still hold no souls; such a team is refused here, before a battle is
    // built on it.
    if (team.Souls.empty())
    {
        Fail(fmt::format("TestFailed : Team {} of the player {} has no souls", teamNumber, userId));
        co_return std::nullopt;
    }
    // Not a failure: the team is still returned, and the log only explains the weaker result.
    if (!team.HasLeader)
        BattleLog("The team has no soul in the leader's place, so it fights without a leader skill");
    co_return team;
}
