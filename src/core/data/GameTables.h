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

class Package;

// The forty-five game-data tables. The client reads its set through DataManager; the development server and the
// packer each load their own.
struct GameTables
{
    ProtoData::ProtoGameSettings GameSettings;
    ItemTable Items;
    ProtoData::ItemDropProtoSet ItemDrops;
    ProtoData::ItemDropProtoSet AdventureItemDrops;
    GroupedTable<int, Enumerations::ItemPropertyType, ProtoData::ItemPropertyProto> ItemProperties;
    ProtoData::EnchantEquipmentProtoSet EnchantEquipments;
    Table<int, ProtoData::AccountStatProto> AccountStats;
    Table<int, ProtoData::AchievementProto> Achievements;
    Table<int, ProtoData::BattleEffectProto> BattleEffects;
    MapTable<int, ProtoData::SoulProto> Souls; // Without the locked ones.
    Table<int, ProtoData::DailyRewardProto> DailyRewards;
    Table<int, ProtoData::DispatchProto> Dispatchs;
    Table<int, ProtoData::EventStat> EventStats;
    Table<int, ProtoData::MonsterProto> Monsters;
    Table<int, ProtoData::PassiveProto> Passives;
    Table<int, ProtoData::QuestProto> Quests;
    Table<int, ProtoData::RaidProto> Raids;
    Table<int, ProtoData::RecipeProto> Recipes;
    Table<int, ProtoData::SkillProto> Skills;
    Table<int, ProtoData::StatProto> Stats;
    Table<int, ProtoData::StoreProto> Stores;
    Table<int, ProtoData::PackageProto> Packages;
    Table<int, ProtoData::SweepProto> Sweeps;
    Table<int, ProtoData::SynergyProto> Synergies;
    Table<int, ProtoData::TempleProto> Temples;
    Table<int, ProtoData::StageProto> Stages;
    ProtoData::StoryProtoDataSet Stories;
    ProtoData::EquipGradeStatProtoSet EquipMainStatAdd;
    GroupedTable<Enumerations::ESoulAttributionCategory, Enumerations::ItemPropertyType,
                 ProtoData::SoulAttributionProto>
        SoulAttributionProtos;
    Table<int, ProtoData::LeaderSkillProto> LeaderSkills;
    GroupedTable<int, Enumerations::StageDifficulty, ProtoData::ChapterClearRewardProto> ChapterClearRewards;
    MapTable<int, ProtoData::LoadingProto> LoadingProtos;
    Table<uint64_t, ProtoData::AdsRewardProto> AdsRewardProtos;
    Table<uint64_t, ProtoData::AdsRewardGroupProto> AdsRewardGroupProtos;
    Table<uint64_t, ProtoData::UpgradeEquipmentProto> UpgradeEquipmentProtos;
    Table<uint64_t, ProtoData::PropertyT4Proto> PropertyT4Protos;
    Table<uint64_t, ProtoData::Package_buff> Package_buffs;
    Table<uint64_t, ProtoData::Packagebuff_master> Packagebuff_masters;
    Table<uint64_t, ProtoData::IngameGuideProto> IngameGuideProtos;
    Table<uint64_t, ProtoData::MileageProto> MileageProtos;
    Table<int, ProtoData::RollingBannerProto> RollingBannerProtos;
    Table<int, ProtoData::EventMissionProto> EventMissions;
    Table<int, ProtoData::StageTDProto> StageTDProtos;
    Table<int, ProtoData::MonsterTDProto> MonsterTDProtos;
    Table<int, ProtoData::MonsterCDProto> MonsterCDProtos;

    // The set in which records look up their links: the process's own, unless a Scope on this thread names another.
    static GameTables& Current();

    class Scope
    {
    public:
        explicit Scope(GameTables& tables);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GameTables* mPrevious;
    };

    // Gives the bytes of the table asset of that name, if there is one.
    using AssetSource = std::function<std::optional<std::string>(std::string_view name)>;

    // Replaces the tables one by one. A missing or corrupt asset throws AssetError and leaves the later ones alone.
    void Load(const AssetSource& source);
    void Load(const Package& bundle);

    // Replaces one table from a sheet, which may leave out any columns: LoadCsv("skill", "ID,cool_time\n7,2.5").
    void LoadCsv(std::string_view name, std::string_view sheet);
};
