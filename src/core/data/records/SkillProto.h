#pragma once

#include "core/data/enums/BattleEnums.h"
#include "core/data/enums/CommonEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// One clause of a skill, a passive or an effect; its type says what the parameters mean.
struct BattleSentence
{
    BattleSentenceType Type{};
    std::vector<float> Params;

    // A missing one is 0.
    float Param(size_t index) const { return index < Params.size() ? Params[index] : 0; }

    // The sentences that are not empty slots, in order.
    static std::vector<BattleSentence> SelectUsing(std::vector<BattleSentence> sentences);

    static void Describe(Members<BattleSentence>& m);
};

// One level of an active skill or a default attack.
struct SkillProto
{
    int ID = 0;
    int iName = 0;
    int iDescription = 0;
    std::vector<std::string> DescriptionVal;
    int iLevel = 0;
    int iGold = 0;
    int iUpgradeID = 0; // The next level, or 0 at the last.
    int iReqItemID = 0;
    int iReqItemCnt = 0;
    int iReqSkillBookID = 0;
    int iReqSkillBookCnt = 0;
    float Cooldown = 0; // Seconds.
    std::string sSkillIcon;
    float mEnchant_Percent = 0; // A fraction.
    std::string AnimationTrackName;
    float AttackRange = 0;
    float fCriticalChance = 0;
    float fCriticalPower = 0;
    float fPenetrateBonus = 0;
    Enumerations::SkillMultiplierType MainStat{};
    float MainStatFactor = 0;
    Enumerations::SkillMultiplierType SubStat{};
    float fSubStatFactor = 0;
    Enumerations::DamageType DamageType{};
    Enumerations::ProtoLockType LockType{};
    int MaxTargetCount = 0;
    int PriorityTargetCode = 0; // BattleTargetCode bits.
    bool SpecialSkill = false;
    int SpecialSkillGrade = 0;
    int SkillBaseId = 0; // Shared by all levels of one skill.
    std::vector<BattleSentence> mBattleSentences;
    std::vector<BattleSentence> Sentences; // mBattleSentences without the empty slots.

    // The next level, or null at the last.
    Shared<SkillProto> UpgradeProto() const;
    bool IsLockEnchant() const { return LockType == Enumerations::ProtoLockType::Locked; }
    float EnchantPercent() const { return mEnchant_Percent * 100.0f; }

    void OnProtoParsingComplete();
    static void Describe(Members<SkillProto>& m);
};

// What a soul gives its team while it leads.
struct LeaderSkillProto
{
    int ID = 0;
    int iName = 0;
    int iDescription = 0;
    std::vector<std::string> DescriptionVal;
    std::string sIconName;
    std::vector<BattleSentence> mBattleSentences;
    std::vector<BattleSentence> Sentences; // mBattleSentences without the empty slots.

    void OnProtoParsingComplete();
    static void Describe(Members<LeaderSkillProto>& m);
};

// One level of a passive skill.
struct PassiveProto
{
    int ID = 0;
    int Description = 0;
    std::vector<std::string> DescriptionVal;
    std::string IconName;
    int iLevel = 0;
    int iGold = 0;
    int iUpgradeID = 0; // The next level, or 0 at the last.
    int iReqItemID = 0;
    int iReqItemCnt = 0;
    int iReqSkillBookID = 0;
    int iReqSkillBookCnt = 0;
    float mEnchant_Percent = 0; // A fraction.
    float UpgradeChance = 0;
    Enumerations::ProtoLockType LockType{};
    std::vector<BattleSentence> mBattleSentences;
    std::vector<BattleSentence> Sentences; // mBattleSentences without the empty slots.

    // The text id that all passives share as their name.
    static constexpr int Name() { return 865; }
    // The next level, or null at the last.
    Shared<PassiveProto> UpgradeProto() const;
    bool IsLockEnchant() const { return LockType == Enumerations::ProtoLockType::Locked; }
    float EnchantPercent() const { return mEnchant_Percent * 100.0f; }

    void OnProtoParsingComplete();
    static void Describe(Members<PassiveProto>& m);
};

// A buff or a debuff that runs on a fighter.
struct BattleEffectProto
{
    static constexpr int DotGroupID = 3;
    static constexpr int CcGroupID = 4;

    int ID = 0;
    int iName = 0;
    int PriorityGroup = 0;
    int Priority = 0;
    std::vector<int> GroupIDs;
    std::string IconName;
    std::string EffectName;
    std::vector<int> GroupIDList; // GroupIDs without the zeros.
    std::vector<BattleSentence> mBattleSentences;
    std::vector<BattleSentence> Sentences; // mBattleSentences without the empty slots.

    void OnProtoParsingComplete();
    static void Describe(Members<BattleEffectProto>& m);
};

} // namespace ProtoData
