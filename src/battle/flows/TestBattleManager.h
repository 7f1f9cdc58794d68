#pragma once

#include "battle/flows/BattleTeam.h"
#include "battle/model/BattleGroup.h"
#include "core/data/enums/BattleEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/state/DataManager.h"

#include <filesystem>

// A developer's scene, "TestBattleScene", that starts any kind of battle without a login or the lobby: its template
// sets what to fight, the manager loads the tables and, where a test needs players' teams, fetches them from the
// test game server. It removes itself when a player's game is loaded, so it can never touch a real battle.
class TestBattleManager : public Component, public IBattleGroupReceiver
{
public:
    enum class BattleTestType
    {
        Pvp = 0,
        Stage = 1,
        Infinity = 2,
        Daily = 3,
        Skill = 4,
        Raid = 5,
        WorldTable = 6,
        Practice = 7,
    };

    // The souls of the table by name.
    enum class SoulJobID
    {
        None = 0,
        brand = 104100201,
        rowan = 103200401,
        dunmar = 102300301,
        marina = 104300701,
        cinder = 203100402,
        thistle = 203100501,
        sable = 202300601,
        rill = 201400501,
        flint = 301100301,
        fern = 302200201,
        clover = 303300401,
        corsa = 304400601,
        ember = 403100401,
        morel = 404200206,
        azar = 402300501,
        neve = 401400701,
        pyra = 503100601,
        bramble = 501200301,
        tor = 502300201,
        kai = 504400401,
        solenne = 603100701,
        posy = 602200301,
        bede = 601300401,
        pearl = 604400501,
    };

    // One fighter of a side: a soul or a monster.
    struct TestProto
    {
        // A soul; `ID` counts when it is None.
        SoulJobID JobID = SoulJobID::None;
        int ID = 0;
        int Level = 1;
        int Grade = 1;
        // The skills rise this many steps less one along their upgrades.
        int SkillLevel = 1;
        // Replaces the fighter's hit points when above 0.
        float InitHP = 0;

        // Above 100000000 it names a soul, else a monster.
        int Key() const { return JobID != SoulJobID::None ? static_cast<int>(JobID) : ID; }
        bool IsSoul() const { return Key() > kSoulKeys; }

        static constexpr int kSoulKeys = 100'000'000;
        static void Describe(Members<TestProto>& m);
    };

    // The texts of the device's store that overwrite the two sides of a skill test.
    static constexpr const char* kAllySoulKey = "AllySoul";
    static constexpr const char* kEnemySoulKey = "EnemySoul";

    static void Describe(Members<TestBattleManager>& m);

    static Ref<TestBattleManager> Instance() { return sInstance; }
    // No battle rule asks these; they are there for a developer's own.
    static bool IsInvincibleMode() { return sInstance && sInstance->InvincibleMode; }
    static float TestCooldownRatio() { return sInstance ? sInstance->CooldownRatio : 1; }
    // A line of the battle log, when it is switched on.
    static void BattleLog(std::string_view message);
    // Where the battle log goes: the profile's folder.
    static std::filesystem::path BattleLogFile();

    // A soul that the player need not own: empty slots, the record's passive and two skills, each raised
    // `SkillLevel` - 1 steps while an upgrade exists. Null when the key names no soul.
    static Shared<BaseSoulData> SoulOf(const TestProto& entry);
    // Applies a comma-separated list of soul ids to a side, as the store's texts do.
    static void OverwriteSouls(std::vector<TestProto>& side, std::string_view ids);

    PROTO_DATA_MODE Mode = PROTO_DATA_MODE::WORLD;
    BattleTestType BattleType = BattleTestType::Stage;
    bool UseBattleLog = false;
    bool InvincibleMode = false;
    float CooldownRatio = 1;
    std::vector<TestProto> TestSouls;
    std::vector<TestProto> TestEnemies;
    uint64_t TeamA_UserID = 0;
    int TeamA_TeamNumber = 0;
    uint64_t TeamB_UserID = 0;
    int TeamB_TeamNumber = 0;
    float DamageMultiplier = 1;
    int TestChapter = 1;
    int TestStage = 1;
    Enumerations::StageDifficulty TestStageDifficulty = Enumerations::StageDifficulty::Easy;
    int TestFloor = 1;
    int TestDailyWeek = 0;
    Enumerations::StageDifficulty TestDailyDifficulty = Enumerations::StageDifficulty::Easy;
    int TestStageIndex = 10101011;
    // Kept for the developer's own notes; no test reads them.
    int TestSoul = 10101011;
    int TestMonster = 10101011;
    int SpawnCount = 1;
    Enumerations::StageType TestEventBonus = Enumerations::StageType::NONE;
    int RaidProtoID = 10001;
    int PracticeMonsterLevel = 100;
    Enumerations::ElementalType PracticeMonsterElemental = Enumerations::ElementalType::Earth;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnControllerAdd(BattleControllerBase& fighter, bool isPlayer) override;
    void OnControllerRemove(BattleControllerBase& fighter, bool isPlayer) override;
    void OnBattleStart(int wave) override;
    void OnBattleEnd(int wave) override;

private:
    Routine CoStart();
    // Null, after the failure's log line, when the request fails.
    RoutineOf<std::optional<BattleTeam>> CoFetchTeam(uint64_t userId, int teamNumber);
    // The first unlocked stage that the test's settings pick, or null.
    Shared<ProtoData::StageProto> PickStage() const;
    Routine CoStartStageTest();
    Routine CoStartRaidTest();
    void Fail(std::string_view message) const;

    static inline Ref<TestBattleManager> sInstance;
    std::string mTestServerURL;
};
ENUM_NAMES(TestBattleManager::BattleTestType, Pvp, Stage, Infinity, Daily, Skill, Raid, WorldTable, Practice)
ENUM_NAMES(TestBattleManager::SoulJobID, None, brand, rowan, dunmar, marina, cinder, thistle, sable, rill, flint, fern,
           clover, corsa, ember, morel, azar, neve, pyra, bramble, tor, kai, solenne, posy, bede, pearl)
