/*
 * Declares the messages that open an adventure stage, a daily dungeon, a tower floor and a raid.
 * Each request names its address and the type of its answer, so a sender needs only the request
 * type. Once an answer has come, Apply merges it into the user data, and a To...Info method makes
 * the battle's hand-off from it. What the answer does not repeat, such as the stage, the caller
 * passes to that method.
 */
#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/NavigationEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "core/state/StoreData.h"
#include "core/text/SupportedCountry.h"
#include "net/Message.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"

// Declared outside the namespace on purpose: inside it, this would name a new type and not the
// global one. The declaration is enough while the type is only named through Shared in a
// signature.
struct RaidData;

// Hand-offs to the battle, which builds them from these answers.
struct DailyDungeonBattleInfo;
struct DefenceBattleInfo;
struct InfinityTowerBattleInfo;
struct RaidBattleInfo;
struct StageBattleInfo;

namespace NetworkMessages
{
// Each start answer builds its battle's hand-off from the screen's team index, which counts from 0.
struct AdventureStartResponse
{
    // Optional, so that an answer without the field can be told from one that sends 0.
    std::optional<IntervalPoint> BattlePoint;
    std::optional<int> Gold;
    std::string BattleToken;
    Shared<FriendSoulData> FriendSoul;
    ResponseUtility::QuestMap ModifiedQuests;
    ResponseUtility::AchievementMap ModifiedAchievements;

    void Apply() const;
    // The answer does not say which stage or team it is for, so the caller must pass those that it
    // asked with.
    Shared<StageBattleInfo> ToStageInfo(int teamIndex, int stageId, Shared<FriendSoulData> friendSoul) const;
    static void Describe(Members<AdventureStartResponse>& m);
};

struct AdventureStartRequest
{
    static constexpr ServerUri kUri{"/adventure/start"};
    using Response = AdventureStartResponse;

    int StageID = 0;
    int TeamNumber = 0;
    SupportedCountry FriendNationId{};
    uint64_t FriendUserID = 0;
    int FriendSoulProtoID = 0;

    static void Describe(Members<AdventureStartRequest>& m);
};

struct DailyDungeonStartResponse
{
    std::string BattleToken;
    std::optional<int> PaidGem;
    std::optional<int> BonusGem;
    Shared<GachaDailyLimitInfo> GachaDailyDungeonInfo;

    void Apply() const;
    // One answer serves two kinds of battle. This method and ToDefenceInfo take the same
    // arguments, and the caller chooses between them.
    Shared<DailyDungeonBattleInfo> ToDailyInfo(int teamIndex, int stageId, Enumerations::DailyDungeonType kind,
                                               Enumerations::DayOfWeek day,
                                               Enumerations::StageDifficulty difficulty) const;
    Shared<DefenceBattleInfo> ToDefenceInfo(int teamIndex, int stageId, Enumerations::DailyDungeonType kind,
                                            Enumerations::DayOfWeek day,
                                            Enumerations::StageDifficulty difficulty) const;
    static void Describe(Members<DailyDungeonStartResponse>& m);
};

// In these requests the team index counts from 1.
struct DailyDungeonStartRequest
{
    static constexpr ServerUri kUri{"/day_dungeon/start"};
    using Response = DailyDungeonStartResponse;

    // The screen's first team, index 0, is therefore sent as 1, while the hand-off methods still
    // take the 0.
    int TeamIndex = 0;
    // The day, the difficulty and the kind travel as plain numbers, while ToDailyInfo and
    // ToDefenceInfo take them as enumerations.
    int DayOfWeek = 0;
    int DifficultyType = 0;
    int Kind = 0;

    static void Describe(Members<DailyDungeonStartRequest>& m);
};

struct InfinityTowerStartResponse
{
    std::string BattleToken;
    uint64_t Time = 0;
    ResponseUtility::QuestMap Dic_Quest;

    void Apply() const;
    Shared<InfinityTowerBattleInfo> ToTowerInfo(int teamIndex, int stageId) const;
    static void Describe(Members<InfinityTowerStartResponse>& m);
};

struct InfinityTowerStartRequest
{
    static constexpr ServerUri kUri{"/adventure/tower_start"};
    using Response = InfinityTowerStartResponse;

    int TeamIndex = 0;
    int CurrentFloor = 0;

    static void Describe(Members<InfinityTowerStartRequest>& m);
};

struct RaidStartResponse
{
    std::string BattleToken;
    ResponseUtility::QuestMap ModifiedQuests;
    // The entry counts for missions of both kinds.
    ResponseUtility::AchievementMap ModifiedAchievements;
    // Null when the answer holds no item; Apply then leaves the items as they are.
    Shared<ItemData> TicketItem;

    void Apply() const;
    // The stage type and the raid come from the caller, as the answer holds only the token, the
    // missions and the ticket.
    Shared<RaidBattleInfo> ToRaidInfo(Enumerations::StageType kind, int teamIndex, Shared<RaidData> raid) const;
    static void Describe(Members<RaidStartResponse>& m);
};

struct RaidStartRequest
{
    static constexpr ServerUri kUri{"/raid/start"};
    using Response = RaidStartResponse;

    int TeamIndex = 0;
    uint64_t RaidID = 0;
    uint64_t RaidFinderID = 0;

    static void Describe(Members<RaidStartRequest>& m);
};
} // namespace NetworkMessages
