#pragma once

#include "core/data/GameTables.h"
#include "core/data/enums/SupportedLanguage.h"
#include "core/text/SupportedCountry.h"
#include "engine/scene/Object.h"

struct UserData;

// Which of the two rule sets the game data follows.
enum class PROTO_DATA_MODE
{
    NONE,
    ORIGINAL,
    WORLD
};
ENUM_NAMES(PROTO_DATA_MODE, NONE, ORIGINAL, WORLD)

// What it costs to turn card pieces of one grade into others.
struct SoulPieceUpgradeCost
{
    int Grade = 0;
    int ChangeType = 0;
    int NeedCount = 0;
    int CostType = 0;
    int Cost = 0;

    static void Describe(Members<SoulPieceUpgradeCost>& m);
};

// Owns the game data and the player's state. The tables and switches can be read without an instance.
class DataManager : public Component
{
public:
    static Ref<DataManager> Instance() { return sInstance; }

    // Null until the first load; each later load replaces it.
    static const Shared<::UserData>& UserData() { return sUserData; }
    static void SetUserData(Shared<::UserData> userData) { sUserData = std::move(userData); }
    // Loads the player's state and answers whether that worked; a failure installs nothing. Defined in net/.
    static RoutineOf<bool> FetchUserDataFromServer();
    static bool HasFreeSoulTicket();
    static bool HasFreeRuneTicket();

    static inline PROTO_DATA_MODE ProtoDataMode = PROTO_DATA_MODE::NONE;
    static void SetDataMode(std::string_view gameDataSuffix);

    static SupportedCountry AccountNation;
    static SupportedCountry ChatNation;
    static SupportedCountry SystemNation();
    static SupportedLanguage Language();

    static inline std::vector<int> EventPopupList;
    static inline std::vector<SoulPieceUpgradeCost> SoulPieceUpgradeCosts;

    // Content switches, which the login answer sets (BreakLimit excepted).
    static inline int ClanWar = 0;
    static inline int ItemT4 = 0;
    static inline int ClanUI = 0;
    static inline int BreakLimit = 1;
    static inline int HardDifficult = 0;
    static inline int ChangeCardPiece = 0;

    // Replaces every table from the open bundle "datatables"; throws AssetError. Records of an earlier load stay valid.
    static void LoadAssetTable();
    // For scenes that may run without the title flow. Both modes share the same tables.
    static void StaticLoadProtoData(PROTO_DATA_MODE) { LoadAssetTable(); }
    // The texts of the mode's "gamedatas" bundle, by asset name.
    static OrderedMap<std::string, std::string> LoadDataAssets(PROTO_DATA_MODE mode);

    // Null when no row has the property.
    static Shared<ProtoData::PropertyT4Proto> GetPropertyT4Proto(Enumerations::ItemPropertyType type);
    static Shared<ProtoData::PropertyT4Proto> GetPropertyT4Proto(std::string_view typeName);
    static bool IsT4Property(Enumerations::ItemPropertyType type) { return GetPropertyT4Proto(type) != nullptr; }
    // The first skill with that base id, or 0.
    static int GetSpecialSkillIdx(int skillBaseId);

    static const auto& GameSettings() { return GameTables::Current().GameSettings; }
    static const auto& Items() { return GameTables::Current().Items; }
    static const auto& ItemDrops() { return GameTables::Current().ItemDrops; }
    static const auto& AdventureItemDrops() { return GameTables::Current().AdventureItemDrops; }
    static const auto& ItemProperties() { return GameTables::Current().ItemProperties; }
    static const auto& EnchantEquipments() { return GameTables::Current().EnchantEquipments; }
    static const auto& AccountStats() { return GameTables::Current().AccountStats; }
    static const auto& Achievements() { return GameTables::Current().Achievements; }
    static const auto& BattleEffects() { return GameTables::Current().BattleEffects; }
    static const auto& Souls() { return GameTables::Current().Souls; }
    static const auto& DailyRewards() { return GameTables::Current().DailyRewards; }
    static const auto& Dispatchs() { return GameTables::Current().Dispatchs; }
    static const auto& EventStats() { return GameTables::Current().EventStats; }
    static const auto& Monsters() { return GameTables::Current().Monsters; }
    static const auto& Passives() { return GameTables::Current().Passives; }
    static const auto& Quests() { return GameTables::Current().Quests; }
    static const auto& Raids() { return GameTables::Current().Raids; }
    static const auto& Recipes() { return GameTables::Current().Recipes; }
    static const auto& Skills() { return GameTables::Current().Skills; }
    static const auto& Stats() { return GameTables::Current().Stats; }
    static const auto& Stores() { return GameTables::Current().Stores; }
    static const auto& Packages() { return GameTables::Current().Packages; }
    static const auto& Sweeps() { return GameTables::Current().Sweeps; }
    static const auto& Synergies() { return GameTables::Current().Synergies; }
    static const auto& Temples() { return GameTables::Current().Temples; }
    static const auto& Stages() { return GameTables::Current().Stages; }
    static const auto& Stories() { return GameTables::Current().Stories; }
    static const auto& EquipMainStatAdd() { return GameTables::Current().EquipMainStatAdd; }
    static const auto& SoulAttributionProtos() { return GameTables::Current().SoulAttributionProtos; }
    static const auto& LeaderSkills() { return GameTables::Current().LeaderSkills; }
    static const auto& ChapterClearRewards() { return GameTables::Current().ChapterClearRewards; }
    static const auto& LoadingProtos() { return GameTables::Current().LoadingProtos; }
    static const auto& AdsRewardProtos() { return GameTables::Current().AdsRewardProtos; }
    static const auto& AdsRewardGroupProtos() { return GameTables::Current().AdsRewardGroupProtos; }
    static const auto& UpgradeEquipmentProtos() { return GameTables::Current().UpgradeEquipmentProtos; }
    static const auto& PropertyT4Protos() { return GameTables::Current().PropertyT4Protos; }
    static const auto& Package_buffs() { return GameTables::Current().Package_buffs; }
    static const auto& Packagebuff_masters() { return GameTables::Current().Packagebuff_masters; }
    static const auto& IngameGuideProtos() { return GameTables::Current().IngameGuideProtos; }
    static const auto& MileageProtos() { return GameTables::Current().MileageProtos; }
    static const auto& RollingBannerProtos() { return GameTables::Current().RollingBannerProtos; }
    static const auto& EventMissions() { return GameTables::Current().EventMissions; }
    static const auto& StageTDProtos() { return GameTables::Current().StageTDProtos; }
    static const auto& MonsterTDProtos() { return GameTables::Current().MonsterTDProtos; }
    static const auto& MonsterCDProtos() { return GameTables::Current().MonsterCDProtos; }

private:
    void OnCreate() override { sInstance = this; }
    void OnUpdate() override;

    static inline Ref<DataManager> sInstance;
    static inline Shared<::UserData> sUserData;
};
