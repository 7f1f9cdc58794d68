/*
 * Answers questions about one soul by joining its record with the prototype tables, the player's
 * data and the stored records. The upgrade checks build on each other: IsUpgradable combines
 * grade, skills and free attribution changes, which in turn rest on piece counts, CanUpgrade and
 * the change counters. Item lookups go from a slot to an item id and from there to the player's
 * items. Results are not cached, so the tables and the player's data have to be loaded before
 * these methods are called.
 */
#include "core/state/BaseSoulData.h"

#include "core/data/json/JsonConverters.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"

using JsonConverters::ArrayConverter;

namespace
{
constexpr int kLastGradeByPieces = 5;
constexpr float kLimitBreakPieceShare = 0.2f;

// A passive and an active skill name their costs alike.
template <class Skill>
bool CanUpgrade(const Shared<Skill>& skill, int soulLevel)
{
    // Skill levels count from 1 and the table from 0: a skill at level 1 reads entry 0.
    if (!skill || soulLevel < DataManager::GameSettings().SkillNeedSoulLevel.at(skill->iLevel - 1))
        return false;
    // The gold, book and item costs come from the present level's record, while the lock is read
    // from the next one. Without a next record the skill is at its end.
    const Shared<Skill> next = skill->UpgradeProto();
    const UserData& user = *DataManager::UserData();
    if (!next || next->IsLockEnchant() || user.Gold < skill->iGold)
        return false;
    // At least one of the two materials has to be found, even if both required counts are 0. After
    // that each count must suffice: a cost of 3 books and 0 items is met by 3 books alone.
    const bool holdsAny =
        user.GetItemDataByProtoID(skill->iReqSkillBookID) || user.GetItemDataByProtoID(skill->iReqItemID);
    return holdsAny && user.GetItemCount(skill->iReqSkillBookID) >= skill->iReqSkillBookCnt &&
           user.GetItemCount(skill->iReqItemID) >= skill->iReqItemCnt;
}

Shared<ProtoData::SkillProto> ActiveSkill(const std::vector<int>& skills, size_t index)
{
    // A soul with fewer skills than asked for gives null instead of a read past the end.
    return index < skills.size() ? DataManager::Skills().Find(skills[index]) : nullptr;
}

// A soul that is not owned has no slots at all.
Shared<ItemData> ItemInSlot(const std::vector<uint64_t>& slots, int slot)
{
    // A negative slot or an empty list gives null, but a slot past the end of a filled list makes
    // `at` throw.
    if (slot < 0 || slots.empty() || slots.at(slot) == 0)
        return nullptr;
    return DataManager::UserData()->Items.at(slots[slot]);
}
} // namespace

// Declared with the record; the tables themselves know nothing of the player.
Shared<BaseSoulData> ProtoData::SoulProto::SoulData() const
{
    // Souls that are not owned have records too, so finding one is not enough; a record of grade 0
    // gives null.
    const Shared<BaseSoulData> soul = ValueOr(DataManager::UserData()->AvailableSouls, ID);
    return soul && soul->HasSoul() ? soul : nullptr;
}

Shared<ProtoData::SoulProto> BaseSoulData::Proto() const
{
    return DataManager::Souls()[ProtoID];
}

Shared<ProtoData::LeaderSkillProto> BaseSoulData::LeaderSkill() const
{
    // An id of 0 stands for no leader skill and must not reach the table.
    const int id = Proto()->iLeaderSkillID;
    return id == 0 ? nullptr : DataManager::LeaderSkills()[id];
}

Shared<ProtoData::PassiveProto> BaseSoulData::PassiveSkill() const
{
    return DataManager::Passives().Find(PassiveProtoID);
}

Shared<ProtoData::SkillProto> BaseSoulData::ActiveSkill_1() const
{
    return ActiveSkill(Skills, 0);
}

Shared<ProtoData::SkillProto> BaseSoulData::ActiveSkill_2() const
{
    return ActiveSkill(Skills, 1);
}

int64_t BaseSoulData::NextLevelExp() const
{
    // Indexed by the present level: a soul at level 7 reads row 7, not row 8.
    return DataManager::Stats()[Level]->Exp;
}

bool BaseSoulData::IsMelee() const
{
    using enum Enumerations::CharacterType;
    return Proto()->eClassType == Knight || Proto()->eClassType == Assassin;
}

int BaseSoulData::CardPieceCount() const
{
    return ValueOr(DataManager::UserData()->OwnedCardPieces, ProtoID);
}

bool BaseSoulData::IsDispatched() const
{
    return std::ranges::count(DataManager::UserData()->DispatchedSoulList, ProtoID) > 0;
}

bool BaseSoulData::IsAdventure() const
{
    return std::ranges::any_of(DataManager::UserData()->Parties, [this](const auto& entry) {
        return std::ranges::count(entry.second->SoulIDs, ProtoID) > 0;
    });
}

bool BaseSoulData::IsNewlyAdded() const
{
    return StoredRecords::Instance().GameSave.NewlyAddedSoul.contains(ProtoID);
}

// Can be const because the mark is kept as an id in the stored records, not in this object.
void BaseSoulData::SetIsNewlyAdded(bool isNew) const
{
    auto& newSouls = StoredRecords::Instance().GameSave.NewlyAddedSoul;
    if (isNew)
        newSouls.insert(ProtoID);
    else
        newSouls.erase(ProtoID);
}

int BaseSoulData::GetNeededCardPiece() const
{
    // Grade 5 is the last that still asks for pieces; from grade 6 on the result is 0.
    if (Grade > kLastGradeByPieces)
        return 0;
    if (!HasSoul())
        return Proto()->InitialCardPiece();
    // Indexed by the present grade, so the entry at 3 is the cost of leaving grade 3.
    const int pieces = Proto()->iNumberPieces.at(Grade);
    const bool inSteps = DataManager::ProtoDataMode == PROTO_DATA_MODE::ORIGINAL || DataManager::BreakLimit != 0;
    // When counted in steps, a fifth of the cost is due at a time, rounded down: 50 pieces become
    // 10, and so do 53.
    return inSteps ? static_cast<int>(static_cast<float>(pieces) * kLimitBreakPieceShare) : pieces;
}

bool BaseSoulData::IsGradeUpgradable() const
{
    // The test for 0 matters, as any piece count would satisfy the comparison after a soul's last
    // grade.
    return HasSoul() && GetNeededCardPiece() != 0 && CardPieceCount() >= GetNeededCardPiece();
}

bool BaseSoulData::IsUpgradPassiveSkill() const
{
    return CanUpgrade(PassiveSkill(), Level);
}

bool BaseSoulData::IsUpgradActiveSkill_1() const
{
    return CanUpgrade(ActiveSkill_1(), Level);
}

bool BaseSoulData::IsUpgradActiveSkill_2() const
{
    return CanUpgrade(ActiveSkill_2(), Level);
}

bool BaseSoulData::IsSkillUpgradable() const
{
    return HasSoul() && (IsUpgradPassiveSkill() || IsUpgradActiveSkill_1() || IsUpgradActiveSkill_2());
}

bool BaseSoulData::HasFreeAttribution() const
{
    // Step 0 is skipped and the steps stay below the grade, so grade 3 checks 1 and 2 while grades
    // 0 and 1 check none. With counts 0, 1, 0 and free changes 0, 1, 1, step 1 is used up but step
    // 2 gives true. An empty count list gives false.
    for (int step = 1; step < std::ssize(AttributionChangeCounts) && step < Grade; ++step)
    {
        if (AttributionChangeCounts[step] < DataManager::GameSettings().SoulUpgradeFree.at(step))
            return true;
    }
    return false;
}

bool BaseSoulData::IsUpgradable() const
{
    return IsGradeUpgradable() || IsSkillUpgradable() || HasFreeAttribution();
}

Shared<ItemData> BaseSoulData::GetEquipItemAtSlot(int slot) const
{
    return ItemInSlot(Equipments, slot);
}

Shared<ItemData> BaseSoulData::GetCostumeItemAtSlot(int slot) const
{
    return ItemInSlot(Costumes, slot);
}

Shared<ItemData> BaseSoulData::GetRuneItemAtSlot(int slot) const
{
    // Only the soul's level is tested here; the grade condition of IsRuneSlotOpened is separate. A
    // rune in a slot above the level is reported as null.
    return IsRuneSlotAvailable(slot) ? ItemInSlot(Runes, slot) : nullptr;
}

int BaseSoulData::GetRuneSlotAvailableLevel(int slot) const
{
    return DataManager::GameSettings().RuneSlotUnlockLv.at(slot);
}

int BaseSoulData::GetOpenSlotGrade(int slot) const
{
    return DataManager::GameSettings().RuneSlotUnlockGrade.at(slot);
}

std::string BaseSoulData::GetTemplateNameWithCostume(const ItemMap* items) const
{
    // The full costume sits at index 3, so the list needs at least four entries. A costume that is
    // not found among the items falls back to the soul's own model.
    if (std::ssize(Costumes) > kFullCostumeSlot && Costumes[kFullCostumeSlot] != 0)
    {
        if (const auto costume = ValueOr(items ? *items : DataManager::UserData()->Items, Costumes[kFullCostumeSlot]))
            return costume->ProtoAs<ProtoData::CostumeItemProto>()->TemplateName;
    }
    return Proto()->sResourceName;
}

std::string SimpleSoulData::ResourceName() const
{
    // An id of 0 gives an empty name without touching the table.
    return ProtoID == 0 ? "" : DataManager::Souls()[ProtoID]->sResourceName;
}

void SoulAttribution::Describe(Members<SoulAttribution>& m)
{
    m.Json("type1", &SoulAttribution::ATKProperty).Json("type2", &SoulAttribution::DEFProperty);
}

void BaseSoulData::Describe(Members<BaseSoulData>& m)
{
    // `skinId` fills ProtoID, the id by which the prototype, card pieces, parties and dispatched
    // souls are matched.
    m.Json("level", &BaseSoulData::Level)
        .Json("grade", &BaseSoulData::Grade)
        .Json("grade_step", &BaseSoulData::Grade_Step)
        .Json("skinId", &BaseSoulData::ProtoID)
        .Json("exp", &BaseSoulData::Exp)
        .Json("getTime", &BaseSoulData::GetTime)
        .Json("passive0", &BaseSoulData::PassiveProtoID)
        .Json("skill", &BaseSoulData::Skills, ArrayConverter("{0}", 0, 1))
        .Json("equip_items", &BaseSoulData::Equipments, ArrayConverter("{0}", 0, 4))
        .Json("equip_runes", &BaseSoulData::Runes, ArrayConverter("{0}", 1, 5))
        .Json("equip_parts", &BaseSoulData::Costumes, ArrayConverter("{0}", 0, 3))
        .Json("grade_property", &BaseSoulData::Attributions, ArrayConverter("{0}", 1, 6))
        .Json("property_change_count", &BaseSoulData::AttributionChangeCounts);
}

void SimpleSoulData::Describe(Members<SimpleSoulData>& m)
{
    // These keys are the same as in BaseSoulData.
    m.Json("level", &SimpleSoulData::Level)
        .Json("grade", &SimpleSoulData::Grade)
        .Json("skinId", &SimpleSoulData::ProtoID);
}

void FriendSoulData::Describe(Members<FriendSoulData>& m)
{
    // The items come along because the soul's slots hold only ids, which need not exist among this
    // player's items. GetTemplateNameWithCostume accepts such a map.
    m.Json("character", &FriendSoulData::SoulData).Json("items", &FriendSoulData::Items);
}

void CardData::Describe(Members<CardData>& m)
{
    m.Json("skinId", &CardData::SkinID).Json("count", &CardData::Count).Json("getCount", &CardData::GetCount);
}
