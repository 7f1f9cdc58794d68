/*
 * Holds one complete set of game data, the ways to fill it, and the rule for which set is in
 * force. A set starts with its tables unfilled, so Load comes before any lookup; LoadCsv can then
 * swap single tables in it. Records follow their links through Current() and not through the set
 * they came from, so code that works on a set other than the process's own has to keep a Scope
 * open meanwhile. The set has no lock of its own: finish loading before other threads read it.
 */
#pragma once

#include "core/data/ItemTable.h"
#include "core/data/records/AccountProtos.h"
#include "core/data/records/DispatchProto.h"
#include "core/data/records/EnchantEquipmentProto.h"
#include "core/data/records/EquipmentStatProtos.h"
#include "core/data/records/GuideProtos.h"
#include "core/data/records/ItemDropProto.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/MissionProtos.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/PromotionProtos.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/RecipeProto.h"
#include "core/data/records/SkillProto.h"
#include "core/data/records/SoulProto.h"
#include "core/data/records/StageProto.h"
#include "core/data/records/StoreProto.h"
#include "core/data/records/StoryProto.h"
#include "core/data/records/SweepProto.h"
#include "core/data/records/TierFourProtos.h"

// A declaration is enough here, since Load takes the package by reference.
class Package;

// The tables looked up by id.
using AccountStatTable = Table<int, ProtoData::AccountStatProto>;
using AchievementTable = Table<int, ProtoData::AchievementProto>;
using BattleEffectTable = Table<int, ProtoData::BattleEffectProto>;
using DailyRewardTable = Table<int, ProtoData::DailyRewardProto>;
using DispatchTable = Table<int, ProtoData::DispatchProto>;
using EventStatTable = Table<int, ProtoData::EventStat>;
using MonsterProtoTable = Table<int, ProtoData::MonsterProto>;
using PassiveProtoTable = Table<int, ProtoData::PassiveProto>;
using QuestProtoTable = Table<int, ProtoData::QuestProto>;
using RaidProtoTable = Table<int, ProtoData::RaidProto>;
using RecipeProtoTable = Table<int, ProtoData::RecipeProto>;
using SKillProtoTable = Table<int, ProtoData::SkillProto>;
using StatProtoTable = Table<int, ProtoData::StatProto>;
using StoreProtoTable = Table<int, ProtoData::StoreProto>;
using PackageProtoTable = Table<int, ProtoData::PackageProto>;
using SweepProtoTable = Table<int, ProtoData::SweepProto>;
using SynergyProtoTable = Table<int, ProtoData::SynergyProto>;
using TempleProtoTable = Table<int, ProtoData::TempleProto>;
using StageProtoTable = Table<int, ProtoData::StageProto>;
using LeaderSkillProtoTable = Table<int, ProtoData::LeaderSkillProto>;
using AdsRewardProtoTable = Table<uint64_t, ProtoData::AdsRewardProto>;
using AdsRewardProtoGroupTable = Table<uint64_t, ProtoData::AdsRewardGroupProto>;
using UpgradeEquipmentProtoTable = Table<uint64_t, ProtoData::UpgradeEquipmentProto>;
using PropertyT4ProtoTable = Table<uint64_t, ProtoData::PropertyT4Proto>;
using PropertyPackage_buff = Table<uint64_t, ProtoData::Package_buff>;
using PropertyPackagebuff_master = Table<uint64_t, ProtoData::Packagebuff_master>;
using PropertyIngameGuide = Table<uint64_t, ProtoData::IngameGuideProto>;
using MileageTable = Table<uint64_t, ProtoData::MileageProto>;
using RollingBannerTable = Table<int, ProtoData::RollingBannerProto>;
using EventMissionTable = Table<int, ProtoData::EventMissionProto>;
using StageTDProtoTable = Table<int, ProtoData::StageTDProto>;
using MonsterTDProtoTable = Table<int, ProtoData::MonsterTDProto>;
using MonsterCDProtoTable = Table<int, ProtoData::MonsterCDProto>;

// The forty-five game-data tables. The client reads its set through DataManager; the development server and the
// packer each load their own.
struct GameTables
{
    // A single record, not a table by id. ArenaRules takes its score thresholds, season rewards
    // and free ticket counts from it.
    ProtoData::ProtoGameSettings GameSettings;
    // Rows can be of different record types, so a caller that needs one kind casts what Find
    // returns, as ArenaRules does with UsableItemProto for a reward box.
    ItemTable Items;
    ProtoData::ItemDropProtoSet ItemDrops;
    // Has the same type as ItemDrops, so the compiler will not notice when one is passed for the
    // other.
    ProtoData::ItemDropProtoSet AdventureItemDrops;
    // Takes two key types, a number and then a property type, where the tables by id take one.
    GroupedTable<int, Enumerations::ItemPropertyType, ProtoData::ItemPropertyProto> ItemProperties;
    ProtoData::EnchantEquipmentProtoSet EnchantEquipments;
    AccountStatTable AccountStats;
    AchievementTable Achievements;
    BattleEffectTable BattleEffects;
    MapTable<int, ProtoData::SoulProto> Souls; // Without the locked ones.
    DailyRewardTable DailyRewards;
    DispatchTable Dispatchs;
    EventStatTable EventStats;
    MonsterProtoTable Monsters;
    PassiveProtoTable Passives;
    QuestProtoTable Quests;
    RaidProtoTable Raids;
    RecipeProtoTable Recipes;
    SKillProtoTable Skills;
    StatProtoTable Stats;
    StoreProtoTable Stores;
    PackageProtoTable Packages;
    SweepProtoTable Sweeps;
    SynergyProtoTable Synergies;
    TempleProtoTable Temples;
    StageProtoTable Stages;
    ProtoData::StoryProtoDataSet Stories;
    ProtoData::EquipGradeStatProtoSet EquipMainStatAdd;
    // Both of its keys are enumerations, so no plain id leads to a row here.
    GroupedTable<Enumerations::ESoulAttributionCategory, Enumerations::ItemPropertyType,
                 ProtoData::SoulAttributionProto>
        SoulAttributionProtos;
    LeaderSkillProtoTable LeaderSkills;
    // Keyed by a number together with a stage difficulty, so the number alone does not name one
    // reward.
    GroupedTable<int, Enumerations::StageDifficulty, ProtoData::ChapterClearRewardProto> ChapterClearRewards;
    MapTable<int, ProtoData::LoadingProto> LoadingProtos;
    // From here through MileageProtos the keys are unsigned 64-bit numbers, and after that int
    // again. A negative int used as a key in these eight tables turns into a huge number: -1
    // becomes the largest one there is.
    AdsRewardProtoTable AdsRewardProtos;
    AdsRewardProtoGroupTable AdsRewardGroupProtos;
    UpgradeEquipmentProtoTable UpgradeEquipmentProtos;
    PropertyT4ProtoTable PropertyT4Protos;
    PropertyPackage_buff Package_buffs;
    PropertyPackagebuff_master Packagebuff_masters;
    PropertyIngameGuide IngameGuideProtos;
    MileageTable MileageProtos;
    RollingBannerTable RollingBannerProtos;
    EventMissionTable EventMissions;
    StageTDProtoTable StageTDProtos;
    MonsterTDProtoTable MonsterTDProtos;
    MonsterCDProtoTable MonsterCDProtos;

    // The set in which records look up their links: the process's own, unless a Scope on this thread names another.
    static GameTables& Current();

    // Makes another set current on this thread for as long as the object lives; other threads keep
    // theirs. Scopes nest: with A open and then B, Current() gives B, then A again once B ends,
    // and the process's own set after A. This works only when they end in reverse order on the
    // thread that opened them, so keep a Scope as a local variable.
    class Scope
    {
    public:
        // Keeps only the address of the set, which therefore has to outlive the Scope.
        explicit Scope(GameTables& tables);
        ~Scope();
        // A copy would put the previous set back a second time, perhaps after that set is gone.
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        // Null for the outermost Scope of a thread, which brings Current() back to the process's
        // own set.
        GameTables* mPrevious;
    };

    // Gives the bytes of the table asset of that name, if there is one.
    using AssetSource = std::function<std::optional<std::string>(std::string_view name)>;

    // Replaces the tables one by one. A missing or corrupt asset throws AssetError and leaves the later ones alone.
    void Load(const AssetSource& source);
    // Looks up each table under the file name that TableAsset derives from its name, and fails in
    // the same way as the overload above.
    void Load(const Package& bundle);

    // Replaces one table from a sheet, which may leave out any columns: LoadCsv("skill", "ID,cool_time\n7,2.5").
    void LoadCsv(std::string_view name, std::string_view sheet);
};
