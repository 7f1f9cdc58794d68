/*
 * Describes enemies as plain records: the base monster with its combat values, and the
 * tower-defence, character-defence and raid rows that point to a base monster by ID. Only the raid
 * row offers a method that follows this link; for the other two the caller looks up MonsterID
 * itself. The static Describe methods give the columns from which the members are filled.
 */
#pragma once

#include "core/data/enums/BattleEnums.h"
#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/SoulEnums.h"
#include "core/data/enums/StatEnums.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/Shared.h"

namespace ProtoData
{

// A forward declaration is enough to declare PassiveSkill; code that uses the passive's members
// needs its full definition.
struct PassiveProto;

// An enemy that is not a soul.
struct MonsterProto
{
    static constexpr int PracticeMonster = 9999;

    struct Property
    {
        Enumerations::ItemPropertyType Type{};
        float Value = 0;

        static void Describe(Members<Property>& m);
    };

    int ID = 0;
    int iName = 0;
    Enumerations::CharacterType eJobType{};
    Enumerations::ElementalType Elemental{};
    BattleTargetCode TargetPriority{};
    std::vector<int> DefaultAttackIds;
    int iLevel = 0;
    int PassiveID = 0;
    // The name as the data spells it; sResourceName() gives the lower-case form.
    std::string _resourceName;
    float DefaultAttackRange = 0;
    float DefaultAttackDelay = 0;
    float MoveSpeed = 0;
    std::vector<int> Skills;
    int HitEffectID = 0;
    float HitEffectChannce = 0;
    float Physical_Attack = 0;
    float Magical_Attack = 0;
    float Physical_Defence = 0;
    float Magical_Defence = 0;
    float Hp = 0;
    float HitRate = 0;
    float Dodge = 0;
    float CritChance = 0;
    std::vector<Property> Properties;

    // Null when it has none.
    Shared<PassiveProto> PassiveSkill() const;
    // The name of its model, in lower case.
    std::string sResourceName() const;

    static void Describe(Members<MonsterProto>& m);
};

// A monster as it walks a tower-defence path.
struct MonsterTDProto
{
    int ID = 0;
    int MonsterID = 0;
    // A whole number of its own, separate from the float Hp of the monster that MonsterID names.
    int HP = 0;
    float MoveSpeed = 0;
    int RecieveCost = 0;
    int PathIndex = 0;

    static void Describe(Members<MonsterTDProto>& m);
};

// A monster as it appears in character defence.
struct MonsterCDProto
{
    int ID = 0;
    int MonsterID = 0;
    int RegenTime = 0;
    int ReceiveCost = 0;

    static void Describe(Members<MonsterCDProto>& m);
};

// A raid boss.
struct RaidProto
{
    int ID = 0;
    int Level = 0;
    int MaxHp = 0;
    int MonsterProtoId = 0;
    std::string MapResources;
    std::string SoundResources;
    // The shared stem of four picture names, without a suffix: "boss" gives "boss_p" for the icon
    // and "boss_h" for the list cell.
    std::string ImageResources;
    // The raid's own skill list, held apart from the Skills of its monster.
    std::vector<int> Skills;
    int RaidPoint = 0;
    int EncounterRate = 0;
    std::vector<int> ResistGroups;
    Enumerations::ProtoLockType LockType{};

    std::string IconSprite() const { return ImageResources + "_p"; }
    std::string IllustTexture() const { return ImageResources + "_s"; }
    std::string ListCellSprite() const { return ImageResources + "_h"; }
    std::string TransparentIllust() const { return ImageResources + "_b"; }
    // The type is qualified because the method bears the same name, which would otherwise hide it
    // within this class.
    Shared<ProtoData::MonsterProto> MonsterProto() const;

    static void Describe(Members<RaidProto>& m);
};

} // namespace ProtoData
