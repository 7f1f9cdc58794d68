/*
 * Holds the game's tunable constants in one typed record, beside the plain key and text pair that
 * makes up a row of the settings sheet. Single values are plain fields, while values that vary by
 * level, tier, grade or type are lists, several of them indexed by a one-based number minus 1. The
 * nested structs bundle lists that are reached in two steps, first the element and then the list
 * inside it. The Get methods are const, so asking them for a limit or a yield changes no setting.
 */
#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// One row of the settings sheet.
struct GameSettingProto
{
    std::string key;
    // Text whatever the setting holds, so a number or a list has to be parsed out of it before it
    // can fill a typed field.
    std::string Value;

    static void Describe(Members<GameSettingProto>& m);
};

// The global constants of the game.
struct ProtoGameSettings
{
    struct ArenaReward
    {
        // Four tiers share this struct with one list each. Iron and Diamond are not among them:
        // their rewards are the flat lists ArenaIronReward and ArenaDiamondReward, so code that
        // handles a tier has to tell the two shapes apart.
        std::vector<int> Platinum;
        std::vector<int> Gold;
        std::vector<int> Silver;
        std::vector<int> Bronze;

        static void Describe(Members<ArenaReward>& m);
    };

    struct ClanAttendanceReward
    {
        std::vector<int> RewardType1;
        std::vector<int> RewardType2;

        static void Describe(Members<ClanAttendanceReward>& m);
    };

    struct DispatchBonusInfo
    {
        // The element is chosen first and the list second: ElementalType 2 uses DispathBonus[1],
        // then its JewelValues or TrainingValues.
        std::vector<int> JewelValues;
        std::vector<int> TrainingValues;

        static void Describe(Members<DispatchBonusInfo>& m);
    };

    int LimitArenaPoint = 0;
    int ArenaRefillCost = 0;
    int RaidRefillCost = 0;
    int LimitFriendPoint = 0;
    int LimitRaidPoint = 0;
    int LimitClanRaidPoint = 0;
    std::vector<int> InitialSouls;
    // Rune level 1 reads index 0 and level 5 reads index 4. Level 0 would give -1, which becomes a
    // huge unsigned index, so it must be ruled out before the lookup. The other lists marked "- 1"
    // follow the same rule.
    std::vector<int> RuneUnEquipGold; // By rune level - 1.
    int ClanCreateGold = 0;
    int InitialMaxClanMemeberCount = 0;
    int MaxFriendCount = 0;
    int MaxFriendRequestCount = 0;
    int MaxFriendResponseCount = 0;
    int MaxInventoryCount = 0;
    int MaxInventoryExpansionCount = 0;
    std::vector<int> InventoryExpansionGemCost;
    std::vector<int> InventoryExpansionSlot;
    int ContentsUnlockLevel_Arena = 0;
    int ContentsUnlockLevel_InfinityTower = 0;
    std::vector<int> InfinityCostGem;
    int ContentsUnlockLevel_DailyDungeon = 0;
    std::vector<int> ContentsUnlockLevel_DailyDungeonContents; // By DailyDungeonType - 1.
    int ContentsUnlockLevel_Clan = 0;
    int ContentsUnlockLevel_Dispatch = 0;
    int ContentsUnlockLevel_Colosseum = 0;
    float SoulBaseCriticalMultiplier = 0;
    float SoulBaseAttackSpeed = 0;
    float SoulBasePeneration = 0;
    float SoulBasePenerationRatio = 0;
    float SoulBaseCCHitRate = 0;
    float SoulBaseCCResistRate = 0;
    float SoulBaseDotHitRate = 0;
    float SoulBaseDotResistRate = 0;
    float SoulBaseRecoveryRate = 0;
    float SoulBaseElementalStrong = 0;
    float SoulBaseElementalWeak = 0;
    // Iron and Diamond have a single score each, while the four other tiers have a list of scores.
    int ArenaIronScore = 0;
    std::vector<int> ArenaBronzeScore;
    std::vector<int> ArenaSilverScore;
    std::vector<int> ArenaGoldScore;
    std::vector<int> ArenaPlatinumScore;
    int ArenaDiamondScore = 0;
    // The second level of Gold is ArenaRewards[1].Gold: the level picks the element and the tier
    // picks the member.
    std::vector<ArenaReward> ArenaRewards; // By level inside the tier - 1.
    std::vector<int> ArenaDiamondReward;
    std::vector<int> ArenaIronReward;
    std::vector<int> ClanRewardCount;
    std::vector<ClanAttendanceReward> ClanAttendReward;
    std::vector<int> RuneUpgradeCost;
    std::vector<int> RuneMixCost;
    std::vector<int> SpecialOpenRewards;
    std::vector<int> SpecialOpenRewardCounts;
    int RuneUpGradeMaxLv = 0;
    int RuneUpgradeCount = 0;
    int SkillMaxLevel = 0;
    std::vector<int> InstanceStoreResetCost;
    std::vector<int> AutoFillterEnchants;
    std::vector<int> SoulLimitLevels;            // By grade - 1.
    std::vector<DispatchBonusInfo> DispathBonus; // By ElementalType - 1.
    int DispatchJewelMaxLv = 0;
    int DispatchTrainingMaxLv = 0;
    int DispatchImmediateMaxCount = 0;
    int MaxSweepCountPerTry = 0;
    std::vector<int> DispatchSendMaxCount;
    int FreeNickNameChangeMaxCount = 0;
    std::vector<int> SkillNeedSoulLevel; // By skill level - 1.
    std::vector<float> RuneGachaPercent;
    std::vector<float> SoulGachaPercent;
    // This field and the next two start above 0, unlike the other numbers here. Unless something
    // is loaded over them, they stay 2.0, 0.5 and 0.8.
    float GlobalCooldownAmount = 2.0f;
    float InitialCooldownRatio = 0.5f;
    float SkillPostDelay = 0.8f;
    int FriendRaidSweepGem = 0;
    int ClanRaidSweepGem = 0;
    // The clan war's week, Sunday 0; a day in both lists is a battle day.
    std::vector<int> ClanWarReadyDays;
    // With ready days 1, 2, 3 and battle days 3, 4, day 3 is a battle day, so this list has to be
    // consulted before ClanWarReadyDays.
    std::vector<int> ClanWarBattleDays;
    int ClanWarMaxAttend = 0;
    int ClanWarAttacks = 0;
    int ClanWarDefences = 0;
    int ClanWarWinPoint = 0;
    int StandardHighGrade = 0;
    int DDungeonEnterCnt = 0;
    int DDungeonFreeEnterCnt = 0;
    std::vector<int> DDungeonCashEnterCnt;
    int DDungeonCashAddEnterCnt = 0;
    int DDungeonOtherCashEnterCnt = 0;
    int DDungeonFreeDifficulty = 0;
    int DDungeonMaxDifficulty = 0;
    std::vector<float> OptionChangeGet5Star;
    // Index 0 is an id and index 1 a count, both stored as floats. A float holds whole numbers
    // exactly only up to 16777216, so a larger id could come back as a different one.
    std::vector<float> OptionChangeGet5StarUp; // The special material, then how many one change takes.
    int TemplePieceMaxCnt = 0;
    int TempleJobMaxCnt = 0;
    int TempleAttrMaxCnt = 0;
    std::vector<int> MaxEnchantLevel; // By tier - 1.
    std::vector<int> SoulUpgradeFree;
    std::vector<int> SoulUpgradeCash;
    std::vector<int> RuneSlotUnlockLv;
    std::vector<int> RuneSlotUnlockGrade;
    std::vector<int> DismantleCountByTier;
    std::vector<int> DismantleEnchantByTier;
    std::vector<float> DismantleFactorByGrade;
    std::vector<int> ItemSellGoldByTier;
    int ItemSellGoldPerPowder = 0;
    float BattleFastModeRatio = 0;
    float BattleNormalModeRatio = 0;
    float PVPDefenceAttackMultiplier = 0;
    float PVPDefenceHPMultiplier = 0;
    int ArenaDailyFreeTicket = 0;
    int FreeFriendRaidTicket = 0;
    // One named field per tier instead of a list, so a new tier needs a new field as well as a way
    // to select it.
    int ColosseumDailyFreeTicket_Iron = 0;
    int ColosseumDailyFreeTicket_Bronze = 0;
    int ColosseumDailyFreeTicket_Silver = 0;
    int ColosseumDailyFreeTicket_Gold = 0;
    int ColosseumDailyFreeTicket_Platinum = 0;
    int ColosseumDailyFreeTicket_Diamond = 0;
    int SoulAttend_1 = 0;
    int SoulAttend_2 = 0;
    int SoulAttend_3 = 0;
    int SoulAvoidRate = 0;
    int SoulAvoidDamageRate = 0;
    int TD_SoulCost_Class_Knight = 0;
    int TD_SoulCost_Class_Assassin = 0;
    int TD_SoulCost_Class_Archer = 0;
    int TD_SoulCost_Class_Wizard = 0;
    int TD_SoulCost_Class_Shaman = 0;
    int TD_SoulCost_Class_Priest = 0;
    int TD_SoulCost_Grade_1 = 0;
    int TD_SoulCost_Grade_2 = 0;
    int TD_SoulCost_Grade_3 = 0;
    int TD_StartSoulCost = 0;
    int TD_MaxSoulCost = 0;
    int TD_NextWaveInterval = 0;
    float TD_GuageSpeedSec = 0;
    int CD_MaxCost = 0;
    // A whole number, unlike TD_GuageSpeedSec, so it cannot hold a fraction such as 0.5.
    int CD_GuageSpeedSec = 0;
    int CD_SoulCost_Grade_1 = 0;
    int CD_SoulCost_Grade_2 = 0;
    int CD_SoulCost_Grade_3 = 0;
    int CD_SoulSelect_CoolTime_1 = 0;
    int CD_SoulSelect_CoolTime_2 = 0;
    int CD_SoulSelect_CoolTime_3 = 0;
    float SpecialAddSkillPoint = 0;
    float SpecialAddDamagePoint = 0;

    int GetSoulMaxLevel(int grade, int step) const;

    // For an owned soul.
    template <class Soul>
    int GetSoulMaxLevel(const Soul& soul) const
    {
        // A type with a Grade member is read directly and must have Grade_Step too, or the call
        // does not compile. Anything else is taken for a handle: it is dereferenced and the
        // template runs again on what it points to. The handle is not tested, so it must not be
        // null.
        if constexpr (requires { soul.Grade; })
            return GetSoulMaxLevel(soul.Grade, soul.Grade_Step);
        else
            return GetSoulMaxLevel(*soul);
    }

    int GetColosseumTierFreeMaxTicket(Enumerations::ArenaTierGradeType tier) const;

    // How much powder dismantling a piece of equipment yields. Grade 0 has no factor of its own and yields the tier's
    // base alone.
    int GetDismantlePowderCount(int tier, int grade, int enchantLevel, bool worldData) const;

    static void Describe(Members<ProtoGameSettings>& m);
};

} // namespace ProtoData
