#pragma once

#include "core/data/StatRules.h"
#include "core/state/BaseSoulData.h"
#include "core/state/BoosterData.h"
#include "core/state/DailyDungeonData.h"
#include "core/state/EventManager.h"
#include "core/state/IntervalPoint.h"
#include "core/state/MissionData.h"
#include "core/state/OpenStageData.h"
#include "core/state/PartyData.h"
#include "core/state/RaidInfoData.h"
#include "core/state/StoreData.h"
#include "core/storage/TutorialTarget.h"

namespace ProtoData
{
struct Package_buff;
}
struct ArenaData;
struct ClanData;
struct ClanEventData;
struct ClanInfo;
struct ClanWarInfoData;
struct ColosseumData;

// The client's copy of the player's account. The load answer builds it, and the merges of later answers write into it.
struct UserData
{
    // Which monthly passes the player holds; the server counts them by the same rule.
    using MonthBuyType = StatRules::PassesHeld;

    UserData();

    uint64_t ID = 0;
    std::string UserName;
    int AccountLevel = 0;
    int Exp = 0;
    int ChangeNameCount = 0;
    int ReadStory = 0;
    bool ShowDebug = false;
    bool IsBroadcaster = false;
    bool IsBroadcasting = false;
    uint64_t OpenMailId = 0;
    // Absent when the server keeps no record of the tutorials.
    std::optional<OrderedMap<TUTORIAL_TARGET, int>> TutorialComplete;

    // Change the currencies through the setters below, which report what was spent.
    int Gold = 0;
    int CashGem = 0;
    int BonusGem = 0;
    int Mileage = 0;
    int AccumulateMileage = 0;
    int FriendPoint = 0;
    int ArenaPoint = 0;
    int CurrentFriendRaidPoint = 0;
    int TotalFriendRaidPoint = 0;
    int adReward = 0;
    IntervalPoint BattlePoint;
    BoosterData Booster;

    DateTime DailyRefreshTime;
    DateTime WeeklyRefreshTime;
    DateTime MonthlyRefreshTime;
    int SevenDayRewardCount = 0;
    DateTime LastAttendTime;
    int AttendCount = 0;
    int StayConnectRewardedCount = 0;
    OrderedMap<int, Shared<AchievementData>> Achievements;
    OrderedMap<int, Shared<QuestData>> Quests;
    OrderedMap<int, Shared<EventMissionData>> EventMissions;

    SoulMap AvailableSouls;
    OrderedMap<int, int> OwnedCardPieces;
    OrderedMap<Enumerations::CharacterType, Shared<SimpleSoulData>> LeaderSoulInfos;
    int SelectedPartyIndex = 0;
    PartyMap Parties;
    PartyMap ClanParties;
    PartyMap ArenaParties;
    PartyMap ColosseumParties;
    Shared<PartyData> CharacterDefenseParties;
    Shared<PartyData> TowerDefenseParties;

    ItemMap Items;
    int InventoryExpansionCount = 0;

    int LastPlayedStageId = 0;
    OrderedMap<int, Shared<OpenStageData>> OpenStages;
    // By chapter.
    OrderedMap<int, OrderedMap<Enumerations::StageDifficulty, std::vector<int>>> ChapterRewards;
    // By item prototype id.
    OrderedMap<int, Shared<MonthDropLimitInfo>> MonthLimitItem;
    OrderedMap<int, Shared<MonthDropLimitInfo>> EventLimitItem;
    DailyDungeonData DailyDungeon;
    Shared<RaidInfoData> RaidInfo;
    int MaxFloor = 0;
    int TowerPlayCount = 0;
    int TowerMaxSweepCount = 0;
    int TowerSweepCount = 0;
    int TowerSweepFreeCount = 0;
    int TowerSweepUseGem = 0;

    int GrowthPackageStep = 0;
    int FreeRunePickCount = 0;
    int FreeCardPickCount = 0;
    int StoreResetCount = 0;
    // Both by store or package id.
    OrderedMap<int, int> PaymentInfo;
    OrderedMap<int, StoreProductData> StoreProducts;
    Shared<GachaDailyLimitInfo> GachaDailyDungeonInfo;
    std::optional<std::vector<EventDiscount>> EventDiscountList;
    std::vector<Shared<AdRewardInfo>> AdRewardInfos;

    int DispatchJewelLevel = 0;
    int DispatchJEwelGemCount = 0;
    int DispatchTrainingLevel = 0;
    int DispatchTrainingGemCount = 0;
    int DispatchSpecialLevel = 0;
    int DispatchSpecialGemCount = 0;
    int DispatchImmediateCount = 0;
    std::vector<int> DispatchedSoulList;

    Shared<ArenaData> ArenaInfo;
    Shared<ColosseumData> ColosseumInfo;
    int ArenaSeasonWinRecord = 0;
    int ArenaBoxCount = 0;
    int ColosseumBoxCount = 0;
    IntervalPoint ArenaProducedPoint;

    Shared<ClanData> Clan;
    // Never null; its id is 0 without a clan.
    Shared<ClanInfo> MyClan;
    std::vector<uint64_t> JoinWaitClans;
    std::vector<Shared<ClanEventData>> ClanEvent;
    Shared<ClanWarInfoData> ClanWarPanelInfo;
    IntervalPoint ClanRaidTicket;
    int clanPoint = 0;
    int ClanWarPoint = 0;
    int TotalClanWarPoint = 0;
    int ClanRaidPoint = 0;
    int TotalClanRaidPoint = 0;

    // Once, right after the load.
    void Apply(DateTime serverNow);
    void Update(float unscaledDeltaTime);

    void SetGoldCount(int gold);
    void AddGoldCount(int delta) { SetGoldCount(Gold + delta); }
    void SetBonusGemCount(int gems);
    void AddBonusGem(int delta) { SetBonusGemCount(BonusGem + delta); }
    void SetCashGemCount(int gems);
    void SetMileageCount(int mileage);
    void SetBattlePointCount(const IntervalPoint& points);
    void SetFriendPointCount(int points);
    void SetArenaPointCount(int points);
    void SetRaidPointCount(int points);

    // The ticket items together with the free entries; the "Ori" forms count the items alone.
    int ArenaTicket() const;
    int ColosseumTicket() const;
    int RaidTicket() const;
    int OriArenaTicket() const;
    int OriColosseumTicket() const { return OriArenaTicket(); }
    int OriRaidTicket() const;
    bool HasArenaFreeTicket() const;
    bool HasColosseumFreeTicket() const;
    bool HasFriendRaidFreeTicket() const { return RaidInfo && RaidInfo->FreeTicket > 0; }
    int GetSoulTicketCount() const;
    int GetRuneTicketCount() const;
    int TotalExpRequired() const;

    static bool IsInventoryItem(Enumerations::ItemType type);
    int GetCurrentInventoryCount() const;
    int MaxInventoryCount() const;
    bool IsInventoryMax() const { return GetCurrentInventoryCount() >= MaxInventoryCount(); }
    Shared<ItemData> GetItemData(uint64_t id) const { return ValueOr(Items, id); }
    // The first stack of that prototype, or null.
    Shared<ItemData> GetItemDataByProtoID(int protoID) const;
    // The size of that stack, 0 without one.
    int GetItemCount(int protoID) const;
    void AddNewItem(uint64_t id, Shared<ItemData> value);
    void UpdateItem(uint64_t id, Shared<ItemData> value);
    void RemoveItem(uint64_t id) { Items.erase(id); }
    // After a stack was added or updated; the play guide looks at its hints again.
    static Event<>& ItemStored();

    bool IsStageUnlocked(int stageID) const { return OpenStages.contains(stageID); }
    void UpdateLeaderSoulInfos(Enumerations::CharacterType type, const BaseSoulData& soulData);
    void UpdateNewlyAddedSoul(Shared<BaseSoulData> soulData);
    // The records of a team's souls in slot order, empty slots left out.
    std::vector<Shared<BaseSoulData>> SoulsOf(const PartyData& party) const;
    // Defined with the battle rules.
    int GetFirstSoulPartyPower() const;

    MonthBuyType GetMontyType() const;
    std::vector<Shared<ProtoData::Package_buff>> MonthBuffList(MonthBuyType type) const;

    static void Describe(Members<UserData>& m);
};
