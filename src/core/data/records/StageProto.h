/*
 * Holds the plain data records for stages, tower-defence waves, chapter star rewards and daily
 * dungeons. Links to other tables stay as ids, and names and tips are int references to texts.
 * StageTDProto and TempleProto point at their stage by id, while StageProto offers lookups for its
 * own neighbours. Each record's static Describe ties its fields to table columns, so a field that
 * is added or renamed needs its entry there changed too.
 */
#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// A stage of any game mode.
struct StageProto
{
    struct FirstReward
    {
        Enumerations::RewardType Type{};
        int ID = 0;
        int Count = 0;

        static void Describe(Members<FirstReward>& m);
    };

    struct SweepReward
    {
        int Reward1ID = 0;
        int Reward1Count = 0;
        int Reward2ID = 0;
        int Reward2Count = 0;

        static void Describe(Members<SweepReward>& m);
    };

    int ID = 0;
    Enumerations::StageType StageType{};
    Enumerations::SubStageType SubStageType{};
    int Name = 0;
    std::string ResourceGround;
    std::string ResourceSound;
    std::string ResourceImage;
    int Chapter = 0;
    int Stage = 0;
    int UnlockStage = 0;
    int BattlePoint = 0;
    Enumerations::StageDifficulty Difficulty{};
    Enumerations::ElementalType ElementalType{};
    int DropGroupID = 0;
    int RewardExp = 0;
    int RewardGold = 0;
    // Filled from the column battle_power_multplier, whose name differs from the field's.
    float RecommendedBattlePower = 0;
    std::vector<int> ShowMonsterIndexes;
    std::vector<float> ShowMonsterSizes;
    // What these ids refer to depends on SubStageType, so the two must be read together.
    std::vector<int> UsingMonsterIDs;
    std::vector<std::string> WaveFormationNames;
    std::vector<int> WaveGrades;
    std::string StoryName;
    // Ids of other stages, resolved by the four lookups below.
    int PrevStageID = 0;
    int NextStageID = 0;
    int PrevChapterID = 0;
    int NextChapterID = 0;
    FirstReward FirstClearReward;
    SweepReward SweepClearReward;
    Enumerations::ProtoLockType LockType{};
    // Refers to a story group, not to a single page.
    int StoryLink = 0;
    int SoulPiececharacterId = 0;
    int SoulPieceDailyLimit = 0;
    int SoulPieceVipAdd = 0;
    int SoulPieceVVipAdd = 0;
    int cd_max_cost = 0;

    // Each is null where the stage has no such link.
    Shared<StageProto> PrevStage() const;
    Shared<StageProto> NextStage() const;
    Shared<StageProto> PrevChapter() const;
    Shared<StageProto> NextChapter() const;

    static void Describe(Members<StageProto>& m);
};

// The waves of a tower-defence stage.
struct StageTDProto
{
    struct WaveSetInfo
    {
        // One wave can list several rows of monster_td, all split from a single column.
        std::vector<int> monsterSetID;
        float spawnInterval = 0; // Seconds.

        static void Describe(Members<WaveSetInfo>& m);
    };

    // Also a reference to a world row, so a stage and its wave data are joined by an equal ID.
    int ID = 0;
    int monsterGoalCount = 0;
    int formationGroup = 0;
    int pathEffectGroup = 0;
    std::vector<WaveSetInfo> waveSetInfos;

    static void Describe(Members<StageTDProto>& m);
};

// What the stars collected in a chapter earn.
struct ChapterClearRewardProto
{
    struct ChapterClearRewardInfo
    {
        int StarCount = 0;
        Enumerations::RewardType RewardType{};
        // RewardType decides what this value refers to.
        int RewardValue = 0;
        int RewardCount = 0;

        static void Describe(Members<ChapterClearRewardInfo>& m);
    };

    int Chapter = 0;
    Enumerations::StageDifficulty Difficulty{};
    // Filled from the columns numbered 1 to 3, while the vector counts from 0.
    std::vector<ChapterClearRewardInfo> Values;

    static void Describe(Members<ChapterClearRewardProto>& m);
};

// A daily dungeon stage.
struct TempleProto
{
    int Key = 0;
    Enumerations::DailyDungeonType StageType{};
    Enumerations::StageDifficulty Difficulty{};
    int AttackPower = 0;
    std::string ResourcesName;
    int Tip = 0;
    // The link to the stage record; Key carries no such reference.
    int StageID = 0;
    Enumerations::DayOfWeek DayOfWeek{};

    static void Describe(Members<TempleProto>& m);
};

} // namespace ProtoData
