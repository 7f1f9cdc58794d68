#pragma once

#include "core/data/records/SkillProto.h"
#include "core/data/records/SoulProto.h"
#include "core/state/ItemData.h"

// The pair of properties that a soul rolled for one grade.
struct SoulAttribution
{
    Enumerations::ItemPropertyType ATKProperty{};
    Enumerations::ItemPropertyType DEFProperty{};

    static void Describe(Members<SoulAttribution>& m);
};

// A player's record of one soul. The player has one for every soul; those of grade 0 are not owned.
struct BaseSoulData
{
    static constexpr int kFullCostumeSlot = 3;

    int Level = 0;
    int Grade = 0;
    int Grade_Step = 0;
    int ProtoID = 0;
    int64_t Exp = 0;
    int64_t GetTime = 0;
    int PassiveProtoID = 0;
    // These are empty when the server sent none. An id of 0 is an empty slot.
    std::vector<int> Skills;
    std::vector<uint64_t> Equipments;
    std::vector<uint64_t> Runes;
    std::vector<uint64_t> Costumes;
    // By grade - 1; null where nothing was rolled.
    std::vector<Shared<SoulAttribution>> Attributions;
    std::vector<int> AttributionChangeCounts;

    Shared<ProtoData::SoulProto> Proto() const;
    // These four are null when the soul has none.
    Shared<ProtoData::LeaderSkillProto> LeaderSkill() const;
    Shared<ProtoData::PassiveProto> PassiveSkill() const;
    Shared<ProtoData::SkillProto> ActiveSkill_1() const;
    Shared<ProtoData::SkillProto> ActiveSkill_2() const;
    int64_t NextLevelExp() const;
    bool IsMelee() const;

    bool HasSoul() const { return Grade > 0; }
    int CardPieceCount() const;
    bool IsDispatched() const;
    // Whether it is in one of the stage teams.
    bool IsAdventure() const;
    bool IsNewlyAdded() const;
    void SetIsNewlyAdded(bool isNew) const;

    // For the next grade; 0 when pieces lead no further.
    int GetNeededCardPiece() const;
    bool IsGradeUpgradable() const;
    bool IsUpgradPassiveSkill() const;
    bool IsUpgradActiveSkill_1() const;
    bool IsUpgradActiveSkill_2() const;
    bool IsSkillUpgradable() const;
    bool HasFreeAttribution() const;
    bool IsUpgradable() const;

    // The player's item in that slot, or null.
    Shared<ItemData> GetEquipItemAtSlot(int slot) const;
    Shared<ItemData> GetCostumeItemAtSlot(int slot) const;
    Shared<ItemData> GetRuneItemAtSlot(int slot) const;
    bool IsRuneSlotAvailable(int slot) const { return Level >= GetRuneSlotAvailableLevel(slot); }
    int GetRuneSlotAvailableLevel(int slot) const;
    bool IsRuneSlotOpened(int slot) const { return GetOpenSlotGrade(slot) < Grade - 1; }
    int GetOpenSlotGrade(int slot) const;
    int LastOpenedRuneSlotIndex() const { return Grade - 2; }
    // The model to show. Without `items`, the costume is sought among the player's.
    std::string GetTemplateNameWithCostume(const ItemMap* items = nullptr) const;

    static void Describe(Members<BaseSoulData>& m);
};

// Souls by prototype id.
using SoulMap = OrderedMap<int, Shared<BaseSoulData>>;

// The short form of a soul, as shown for a leader.
struct SimpleSoulData
{
    int Level = 0;
    int Grade = 0;
    int ProtoID = 0;

    std::string ResourceName() const;

    static void Describe(Members<SimpleSoulData>& m);
};

// Another player's soul, with the items that it wears.
struct FriendSoulData
{
    Shared<BaseSoulData> SoulData;
    ItemMap Items;

    static void Describe(Members<FriendSoulData>& m);
};

// One change of the player's card pieces.
struct CardData
{
    int SkinID = 0;
    // Held after the change.
    int Count = 0;
    int GetCount = 0;

    static void Describe(Members<CardData>& m);
};
