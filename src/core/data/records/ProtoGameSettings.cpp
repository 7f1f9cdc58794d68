/*
 * Maps the named game settings to typed members and answers three questions from them: the level
 * cap of a soul, the free colosseum tickets of a tier and the powder gained by dismantling. Most
 * of the code is one long Describe, in which single values, split lists, numbered columns and
 * nested groups each have their own call. The three calculations read members that this Describe
 * fills, so they give useful results only after the settings have been loaded. They change nothing
 * and keep no state of their own.
 */
#include "core/data/records/ProtoGameSettings.h"

#include "core/data/records/References.h"

namespace ProtoData
{

namespace
{

// Levels that each step adds to the cap of a grade; fixed in code, while the caps themselves come
// from the settings.
constexpr int kLevelsPerGradeStep = 2;
// Used only for a tier value that matches no enumerator of the switch below.
constexpr int kFreeTicketsOfUnknownTier = 2;

} // namespace

// Grades count from 1 and the list from 0. If the second entry is 40, grade 2 at step 3 gives 40 +
// 2 * 3 = 46. A grade of 0 or one beyond the list makes at() throw std::out_of_range instead of
// reading a wrong entry; the step is not limited here.
int ProtoGameSettings::GetSoulMaxLevel(int grade, int step) const
{
    return SoulLimitLevels.at(grade - 1) + kLevelsPerGradeStep * step;
}

int ProtoGameSettings::GetColosseumTierFreeMaxTicket(Enumerations::ArenaTierGradeType tier) const
{
    using enum Enumerations::ArenaTierGradeType;
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a tier is added.
    switch (tier)
    {
    case Iron: return ColosseumDailyFreeTicket_Iron;
    case Bronze: return ColosseumDailyFreeTicket_Bronze;
    case Silver: return ColosseumDailyFreeTicket_Silver;
    case Gold: return ColosseumDailyFreeTicket_Gold;
    case Platinum: return ColosseumDailyFreeTicket_Platinum;
    case Diamond: return ColosseumDailyFreeTicket_Diamond;
    }
    // Reached when the value is none of the listed tiers, for instance a number cast to the enum;
    // it also gives every path a return value.
    return kFreeTicketsOfUnknownTier;
}

// One setting as a loose pair of key and value, in contrast to ProtoGameSettings, where each
// setting has a member of its own.
void GameSettingProto::Describe(Members<GameSettingProto>& m)
{
    m.Column("Key", NAMED(key));
    m.Column("Value", NAMED(Value));
}

// {0} is the division, not the tier: one element gathers the rewards of the same division across
// four tiers. The first holds ArenaPlatinum1Reward, ArenaGold1Reward, ArenaSilver1Reward and
// ArenaBronze1Reward. Code that wants a tier's rewards therefore picks the division first and the
// tier second.
void ProtoGameSettings::ArenaReward::Describe(Members<ArenaReward>& m)
{
    m.Split("ArenaPlatinum{0}Reward", NAMED(Platinum));
    m.Split("ArenaGold{0}Reward", NAMED(Gold));
    m.Split("ArenaSilver{0}Reward", NAMED(Silver));
    m.Split("ArenaBronze{0}Reward", NAMED(Bronze));
}

// The placeholder stands in the middle of the name and the final 1 or 2 is fixed, so element one
// reads Clan_DailReward_Type1_1 and Clan_DailReward_Type1_2. The counts for the types are in
// ClanRewardCount, outside this struct.
void ProtoGameSettings::ClanAttendanceReward::Describe(Members<ClanAttendanceReward>& m)
{
    m.Split("Clan_DailReward_Type{0}_1", NAMED(RewardType1));
    m.Split("Clan_DailReward_Type{0}_2", NAMED(RewardType2));
}

// One element per attribute number, each with two lists, one for jewels and one for training.
void ProtoGameSettings::DispatchBonusInfo::Describe(Members<DispatchBonusInfo>& m)
{
    m.Split("DispatchJewelAttr{0}Bonus", NAMED(JewelValues));
    m.Split("DispatchTrainingAttr{0}Bonus", NAMED(TrainingValues));
}

// The strings are the names used by the data and several differ from their members in spelling or
// wording, so neither side can be derived from the other. A typing error in a string is not caught
// by the compiler.
void ProtoGameSettings::Describe(Members<ProtoGameSettings>& m)
{
    m.Column("LimitArenaPoint", NAMED(LimitArenaPoint));
    m.Column("APRefillCost", NAMED(ArenaRefillCost));
    m.Column("RPRefillCost", NAMED(RaidRefillCost));
    m.Column("LimitFriendPoint", NAMED(LimitFriendPoint));
    m.Column("LimitRaidPoint", NAMED(LimitRaidPoint));
    m.Column("LimitClanRaidPoint", NAMED(LimitClanRaidPoint));
    m.Split("UnlockCharIDs", NAMED(InitialSouls), To::Row("character"));
    m.Split("RuneUnequipCost", NAMED(RuneUnEquipGold));
    m.Column("ClanCreationCost", NAMED(ClanCreateGold));
    m.Column("InitMaxClanMember", NAMED(InitialMaxClanMemeberCount));
    m.Column("MaxFriendCount", NAMED(MaxFriendCount));
    m.Column("MaxReqFriendCount", NAMED(MaxFriendRequestCount));
    m.Column("MaxResFriendCount", NAMED(MaxFriendResponseCount));
    m.Column("MaxInventoryCount", NAMED(MaxInventoryCount));
    m.Column("MaxInventoryExpansionCount", NAMED(MaxInventoryExpansionCount));
    m.Split("InventoryExpansionGemCost", NAMED(InventoryExpansionGemCost));
    m.Split("InventoryExpansionSlot", NAMED(InventoryExpansionSlot));
    // The arena, tower, dungeon, clan and colosseum levels decide when the links of quests and
    // achievements open. The tower is read from a CARDTOWER name and the dungeon from a
    // MINEDUNGEON name.
    m.Column("UNLOCKCONTENTSLEVELARENA", NAMED(ContentsUnlockLevel_Arena));
    m.Column("UNLOCKCONTENTSLEVELCARDTOWER", NAMED(ContentsUnlockLevel_InfinityTower));
    // Numbered from 0, unlike the other numbered settings here, which start at 1.
    m.Numbered("Tower_Type2_Gem_Cost{0}", 0, 1, NAMED(InfinityCostGem));
    m.Column("UNLOCKCONTENTSLEVELMINEDUNGEON", NAMED(ContentsUnlockLevel_DailyDungeon));
    // A list of levels for the contents of the daily dungeon, separate from the single level above
    // that opens the dungeon as a whole.
    m.Split("DailyDungeonOpenLevel", NAMED(ContentsUnlockLevel_DailyDungeonContents));
    m.Column("UNLOCKCONTENTSLEVELCLAN", NAMED(ContentsUnlockLevel_Clan));
    m.Column("DispatchOpenLevel", NAMED(ContentsUnlockLevel_Dispatch));
    m.Column("ColosseumOpenLevel", NAMED(ContentsUnlockLevel_Colosseum));
    m.Column("SoulStatTypeCiritalMultiplier", NAMED(SoulBaseCriticalMultiplier));
    m.Column("SoulStatTypeAttackSpeed", NAMED(SoulBaseAttackSpeed));
    m.Column("SoulStatTypePaneration", NAMED(SoulBasePeneration));
    m.Column("SoulStatTypePanerationRatio", NAMED(SoulBasePenerationRatio));
    m.Column("SoulStatTypeCCHitRate", NAMED(SoulBaseCCHitRate));
    m.Column("SoulStatTypeCCDodgeRate", NAMED(SoulBaseCCResistRate));
    m.Column("SoulStatTypeDotHitRate", NAMED(SoulBaseDotHitRate));
    m.Column("SoulStatTypeDotDodgeRate", NAMED(SoulBaseDotResistRate));
    m.Column("SoulStatTypeRecovertyRate", NAMED(SoulBaseRecoveryRate));
    m.Column("SoulElementalStrong", NAMED(SoulBaseElementalStrong));
    m.Column("SoulElementalWeak", NAMED(SoulBaseElementalWeak));
    m.Column("ArenaIronScore", NAMED(ArenaIronScore));
    // Scores are grouped by tier, with the divisions inside each list; the rewards below are
    // grouped the other way round.
    m.Numbered("ArenaBronze{0}Score", 1, 3, NAMED(ArenaBronzeScore));
    m.Numbered("ArenaSilver{0}Score", 1, 3, NAMED(ArenaSilverScore));
    m.Numbered("ArenaGold{0}Score", 1, 3, NAMED(ArenaGoldScore));
    m.Numbered("ArenaPlatinum{0}Score", 1, 3, NAMED(ArenaPlatinumScore));
    m.Column("ArenaDiamondScore", NAMED(ArenaDiamondScore));
    m.Nested(1, 3, NAMED(ArenaRewards));
    // Diamond and Iron have one division, so the 1 in these names is fixed text and they stay
    // outside ArenaRewards.
    m.Split("ArenaDiamond1Reward", NAMED(ArenaDiamondReward));
    m.Split("ArenaIron1Reward", NAMED(ArenaIronReward));
    // Runs over the same type numbers, 1 to 3, as ClanAttendReward on the next line, so the two
    // lists belong together by position.
    m.Numbered("Clan_DailReward_Count_Type{0}", 1, 3, NAMED(ClanRewardCount));
    m.Nested(1, 3, NAMED(ClanAttendReward));
    m.Split("RuneUpgradeCost", NAMED(RuneUpgradeCost));
    m.Split("RuneMixCost", NAMED(RuneMixCost));
    m.Split("WeeklyOpenRewardIDS", NAMED(SpecialOpenRewards), To::Row("item"));
    m.Split("WeeklyOpenRewardCnt", NAMED(SpecialOpenRewardCounts));
    m.Column("RuneUpGradeMaxLv", NAMED(RuneUpGradeMaxLv));
    m.Column("RuneUpGradeCount", NAMED(RuneUpgradeCount));
    m.Column("SkillMaxLv", NAMED(SkillMaxLevel));
    m.Split("InstanceStoreResetCost", NAMED(InstanceStoreResetCost));
    m.Split("Inventory_Filter_Enchant", NAMED(AutoFillterEnchants));
    // One base level cap per grade, beginning with grade 1; GetSoulMaxLevel depends on this order.
    m.Split("SoulLimitLevelPerGrade", NAMED(SoulLimitLevels));
    m.Nested(1, 4, NAMED(DispathBonus));
    m.Column("DispatchJewelMaxLv", NAMED(DispatchJewelMaxLv));
    m.Column("DispatchTrainingMaxLv", NAMED(DispatchTrainingMaxLv));
    m.Column("DispatchGemCompleteCount", NAMED(DispatchImmediateMaxCount));
    m.Column("SweepMaxPerCount", NAMED(MaxSweepCountPerTry));
    m.Split("DispatchEachSendCount", NAMED(DispatchSendMaxCount));
    m.Column("FreeNickNameSettingCount", NAMED(FreeNickNameChangeMaxCount));
    m.Split("SkillLvUpNeedSoulLv", NAMED(SkillNeedSoulLevel));
    m.Split("CashRuneGachaPct", NAMED(RuneGachaPercent));
    m.Split("NormalGachaRatePerGrade", NAMED(SoulGachaPercent));
    m.Column("GlobalCooldownAmount", NAMED(GlobalCooldownAmount));
    m.Column("InitialCooldownRatio", NAMED(InitialCooldownRatio));
    m.Column("SkillPostDelay", NAMED(SkillPostDelay));
    m.Column("FriendRaidSweepGem", NAMED(FriendRaidSweepGem));
    m.Column("ClanRaidSweepGem", NAMED(ClanRaidSweepGem));
    m.Split("ClanWarReadyDay", NAMED(ClanWarReadyDays));
    m.Split("ClanWarBattleDay", NAMED(ClanWarBattleDays));
    m.Column("ClanWarMaxAttend", NAMED(ClanWarMaxAttend));
    m.Column("ClanWarAttackCount", NAMED(ClanWarAttacks));
    m.Column("ClanWarDefenceCount", NAMED(ClanWarDefences));
    m.Column("ClanWarWinPoint", NAMED(ClanWarWinPoint));
    m.Column("StandardHighGrade", NAMED(StandardHighGrade));
    m.Column("DDungeonEnterCnt", NAMED(DDungeonEnterCnt));
    m.Column("DDungeonFreeEnterCnt", NAMED(DDungeonFreeEnterCnt));
    m.Split("DDungeonCashEnterCnt", NAMED(DDungeonCashEnterCnt));
    m.Column("DDungeonCashAddEnterCnt", NAMED(DDungeonCashAddEnterCnt));
    m.Column("DDungeonOtherCashEnterCnt", NAMED(DDungeonOtherCashEnterCnt));
    m.Column("DDungeonFreeDifficulty", NAMED(DDungeonFreeDifficulty));
    m.Column("DDungeonMaxDifficulty", NAMED(DDungeonMaxDifficulty));
    m.Split("OptionChangeGet5StarUP", NAMED(OptionChangeGet5StarUp));
    m.Column("TemplePieceCount", NAMED(TemplePieceMaxCnt));
    m.Column("TempleJobCount", NAMED(TempleJobMaxCnt));
    m.Column("TempleAttrCount", NAMED(TempleAttrMaxCnt));
    m.Split("MaxEnchantLevel", NAMED(MaxEnchantLevel));
    m.Split("SoulUpgradeFree", NAMED(SoulUpgradeFree));
    m.Split("SoulUpgradeCash", NAMED(SoulUpgradeCash));
    m.Split("RuneSlotUnlockLv", NAMED(RuneSlotUnlockLv));
    m.Split("RuneSlotUnlockGrade", NAMED(RuneSlotUnlockGrade));
    // The three dismantle lists feed GetDismantlePowderCount: the first two are indexed by tier,
    // the third by grade, all beginning with 1. An entry left out at the end counts as zero there.
    m.Split("DismantleCountByTier", NAMED(DismantleCountByTier));
    m.Split("DismantleEnchantByTier", NAMED(DismantleEnchantByTier));
    m.Split("DismantleFactorByGrade", NAMED(DismantleFactorByGrade));
    m.Split("ItemSellGoldByTier", NAMED(ItemSellGoldByTier));
    m.Column("ItemSellGoldPerPowder", NAMED(ItemSellGoldPerPowder));
    m.Column("BattleFastModeRatio", NAMED(BattleFastModeRatio));
    m.Column("BattleNormalModeRatio", NAMED(BattleNormalModeRatio));
    m.Column("PVPDefenceAttackMultiplier", NAMED(PVPDefenceAttackMultiplier));
    m.Column("PVPDefenceHPMultiplier", NAMED(PVPDefenceHPMultiplier));
    m.Column("ArenaDailyFreeTicket", NAMED(ArenaDailyFreeTicket));
    m.Column("FreeFriendRaidTicket", NAMED(FreeFriendRaidTicket));
    // Each tier has its own member, and GetColosseumTierFreeMaxTicket picks among these six. A
    // further tier needs a member, a column here and a case there.
    m.Column("ColosseumDailyFreeTicket_Iron", NAMED(ColosseumDailyFreeTicket_Iron));
    m.Column("ColosseumDailyFreeTicket_Bronze", NAMED(ColosseumDailyFreeTicket_Bronze));
    m.Column("ColosseumDailyFreeTicket_Silver", NAMED(ColosseumDailyFreeTicket_Silver));
    m.Column("ColosseumDailyFreeTicket_Gold", NAMED(ColosseumDailyFreeTicket_Gold));
    m.Column("ColosseumDailyFreeTicket_Platinum", NAMED(ColosseumDailyFreeTicket_Platinum));
    m.Column("ColosseumDailyFreeTicket_Diamond", NAMED(ColosseumDailyFreeTicket_Diamond));
    m.Column("CD_SoulAttend_1", NAMED(SoulAttend_1));
    m.Column("CD_SoulAttend_2", NAMED(SoulAttend_2));
    m.Column("CD_SoulAttend_3", NAMED(SoulAttend_3));
    m.Column("SoulAvoidRate", NAMED(SoulAvoidRate));
    m.Column("SoulAvoidDamageRate", NAMED(SoulAvoidDamageRate));
    m.Column("TD_SoulCost_Class_Knight", NAMED(TD_SoulCost_Class_Knight));
    m.Column("TD_SoulCost_Class_Assassin", NAMED(TD_SoulCost_Class_Assassin));
    m.Column("TD_SoulCost_Class_Archer", NAMED(TD_SoulCost_Class_Archer));
    m.Column("TD_SoulCost_Class_Wizard", NAMED(TD_SoulCost_Class_Wizard));
    m.Column("TD_SoulCost_Class_Shaman", NAMED(TD_SoulCost_Class_Shaman));
    m.Column("TD_SoulCost_Class_Priest", NAMED(TD_SoulCost_Class_Priest));
    m.Column("TD_SoulCost_Grade_1", NAMED(TD_SoulCost_Grade_1));
    m.Column("TD_SoulCost_Grade_2", NAMED(TD_SoulCost_Grade_2));
    m.Column("TD_SoulCost_Grade_3", NAMED(TD_SoulCost_Grade_3));
    m.Column("TD_StartSoulCost", NAMED(TD_StartSoulCost));
    m.Column("TD_MaxSoulCost", NAMED(TD_MaxSoulCost));
    m.Column("TD_NextWaveInterval", NAMED(TD_NextWaveInterval));
    m.Column("TD_GuageSpeedSec", NAMED(TD_GuageSpeedSec));
    m.Column("CD_MaxCost", NAMED(CD_MaxCost));
    m.Column("CD_GuageSpeedSec", NAMED(CD_GuageSpeedSec));
    m.Column("CD_SoulCost_Grade_1", NAMED(CD_SoulCost_Grade_1));
    m.Column("CD_SoulCost_Grade_2", NAMED(CD_SoulCost_Grade_2));
    m.Column("CD_SoulCost_Grade_3", NAMED(CD_SoulCost_Grade_3));
    m.Column("CD_SoulSelect_CoolTime_1", NAMED(CD_SoulSelect_CoolTime_1));
    m.Column("CD_SoulSelect_CoolTime_2", NAMED(CD_SoulSelect_CoolTime_2));
    m.Column("CD_SoulSelect_CoolTime_3", NAMED(CD_SoulSelect_CoolTime_3));
    m.Column("SpecialAddSkillPoint", NAMED(SpecialAddSkillPoint));
    m.Column("SpecialAddDamagePoint", NAMED(SpecialAddDamagePoint));
}

// The result is a base amount for the tier plus a bonus that grows with the enchant level and is
// scaled by grade. The bonus is quadratic with world data and linear otherwise, and at enchant
// level 0 both forms give just the base. Tier and grade count from 1.
int ProtoGameSettings::GetDismantlePowderCount(int tier, int grade, int enchantLevel, bool worldData) const
{
    // Gives zero for an index outside the list, so an unknown tier or grade lowers the result
    // instead of throwing, unlike GetSoulMaxLevel. The signed size from std::ssize keeps the
    // comparison correct for negative indexes, such as the -1 that tier 0 produces.
    const auto at = []<class T>(const std::vector<T>& values, int index) {
        return index >= 0 && index < std::ssize(values) ? values[index] : T{};
    };
    const int base = at(DismantleCountByTier, tier - 1);
    const int per = at(DismantleEnchantByTier, tier - 1);
    // A factor of zero removes the whole enchant bonus and leaves the base amount.
    const float factor = grade >= 1 ? at(DismantleFactorByGrade, grade - 1) : 0.f;
    if (worldData)
    {
        // The square is formed in int before the conversion, which holds for levels up to 46340.
        const float squared = static_cast<float>(enchantLevel * enchantLevel);
        // With level 6, per 2, factor 1.5 and base 10 this is 36 * 2 * 1.5 / 6 + 10 = 28. The base
        // is added before the cast, so the fraction is dropped once, from the sum.
        return static_cast<int>(squared * static_cast<float>(per) * factor / 6.0f + static_cast<float>(base));
    }
    // The same inputs give 6 * 2 * 0.2 * 1.5 + 10 = 13.6, which the cast cuts to 13; it does not
    // round.
    return static_cast<int>(static_cast<float>(enchantLevel * per) * 0.2f * factor + static_cast<float>(base));
}

} // namespace ProtoData
