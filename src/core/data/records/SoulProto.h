#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "core/data/enums/StatEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

struct BaseSoulData;

namespace ProtoData
{

// The bonus that a soul enjoys in the game mode of its event.
struct EventStat
{
    int ID = 0;
    float AttackPct = 0;
    float DefencePct = 0;
    float HpPct = 0;
    float RewardPct = 0;

    static void Describe(Members<EventStat>& m);
};

// A soul that players can collect.
struct SoulProto
{
    int ID = 0;
    std::string sResourceName;
    Enumerations::CharacterGender eGender{};
    std::string DefaultWeaponName;
    Enumerations::CharacterType eClassType{};
    Enumerations::ElementalType Elemental{};
    Enumerations::LockingType eLocking{};
    std::vector<int> DefaultAttackIds;
    int iName = 0;
    int iLeaderSkillID = 0;
    int iSkillID01 = 0;
    int iSkillID02 = 0;
    int Story = 0;
    int Speech = 0;
    int iPassive = 0;
    int iDefaultGrade = 0;
    std::vector<int> iNumberPieces; // By grade - 1.
    float fCriticalChance = 0;
    float fMoveSpeed = 0;
    std::vector<float> GradeStatBonus;
    float DefaultAttackRange = 0;
    float DefaultAttackDelay = 0;
    float Physical_Attack = 0;
    float Magical_Attack = 0;
    float Physical_Defence = 0;
    float Magical_Defence = 0;
    float Hp = 0;
    float HitRate = 0;
    float Dodge = 0;
    Enumerations::StageType EventStageType{};
    int EventStatID = 0;
    std::vector<int> mSynergies;
    std::vector<int> Synergies;
    float GachaRate = 0;
    float EventGachaRate = 0;
    int IllustFaceDirection = 0;
    std::vector<std::string> localSkin;
    std::string BundleName;

    int SoulID() const { return ID; }
    // The player's own copy, or null. Only the client has it (core/state).
    Shared<BaseSoulData> SoulData() const;
    int InitialCardPiece() const { return iNumberPieces.at(iDefaultGrade - 1); }
    Shared<EventStat> EventStatBonus() const;

    void OnProtoParsingComplete();
    static void Describe(Members<SoulProto>& m);
};

// A bonus for fielding related souls together.
struct SynergyProto
{
    int ID = 0;
    int NameKey = 0;
    int UseDuoName = 0;
    float IncreaseHp = 0;
    float IncreaseHpAdd = 0;
    int MinCount = 0;
    bool SystemSynergy = false;
    Enumerations::LockingType Locking{};

    bool IsLocked() const { return Locking == Enumerations::LockingType::LOCK; }
    bool IsDuo() const { return UseDuoName == 1; }
    // The health fraction that it grants when `count` of a team share it.
    float HpPercentAt(int count) const { return IncreaseHp + IncreaseHpAdd * static_cast<float>(count - MinCount); }
    // The unlocked souls that carry it, in table order.
    std::vector<Shared<SoulProto>> Carriers() const;
    bool IsCurrentlyAvailable() const { return std::ssize(Carriers()) >= MinCount; }
    // Only the client has it (core/text).
    std::string BuildName() const;

    static void Describe(Members<SynergyProto>& m);
};

// A property that a soul can roll in an attribution slot.
struct SoulAttributionProto
{
    Enumerations::ESoulAttributionCategory category{};
    Enumerations::ItemPropertyType type{};
    Enumerations::PropertyValueType typeProperty{};
    std::vector<float> values;
    int all = 0;
    int knight = 0;
    int assassin = 0;
    int archer = 0;
    int wizard = 0;
    int shaman = 0;
    int priest = 0;

    bool IsALL() const { return all != 0; }
    bool IsKnight() const { return knight != 0; }
    bool IsAssassin() const { return assassin != 0; }
    bool IsArcher() const { return archer != 0; }
    bool IsWizard() const { return wizard != 0; }
    bool IsShaman() const { return shaman != 0; }
    bool IsPriest() const { return priest != 0; }

    static void Describe(Members<SoulAttributionProto>& m);
};

// One soul level.
struct StatProto
{
    int Level = 0;
    int64_t Exp = 0; // Needed to reach the next level.
    int Hp = 0;
    int Attack = 0;

    static void Describe(Members<StatProto>& m);
};

} // namespace ProtoData
