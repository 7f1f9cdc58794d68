#pragma once

#include "core/state/BaseSoulData.h"
#include "core/storage/GameSaveData.h"
#include "ui/lists/RecyclingList.h"

#include <array>

// A list of souls that can fill itself with the player's, filtered and sorted.
class SoulScrollView : public Recycling::RecyclingList<Shared<BaseSoulData>>
{
public:
    using Souls = std::vector<Shared<BaseSoulData>>;
    using SoulSortSubOrder = ::SoulSortSubOrder;
    using CharacterType = Enumerations::CharacterType;
    using StageType = Enumerations::StageType;

    // The names of the sort keys, in their order: newest, battle power, grade, level, health, upgradable, then the
    // four elements.
    static constexpr std::array kSortKeyTexts{1170002, 1170003, 1170004, 1170005, 1170006, 1170007, 465, 466, 467, 468};

    // Prototype ids that the sorted lists leave out.
    void SetExcludeSoulIds(std::vector<int> ids) { _excludeSoulIds = std::move(ids); }
    void InitExcludeSoulIds() { _excludeSoulIds.clear(); }

    // Exactly these, in this order.
    void Sort(Souls team) { SetCellData(std::move(team)); }
    // The player's souls of a class, headed by those of `excludeSoulIDs` in the order given. The stage type is not
    // read.
    void Sort(CharacterType charType, SoulSortSubOrder subOrder, bool isDescending,
              StageType stageType = StageType::NONE, const std::vector<int>& excludeSoulIDs = {});
    // The player's souls of an element. Here a skill that can be raised counts as upgradable, and the element keys
    // do not sort.
    void Sort(Enumerations::ElementalType elementType, SoulSortSubOrder subOrder, bool isDescending,
              const std::vector<int>& alreadyUseSouls = {});

    // Ties go by element, then keep their order; ascending reverses the whole result.
    static Souls SortInternal(Souls souls, CharacterType charType, SoulSortSubOrder subOrder, bool isDescending);

private:
    Souls OwnedSoulsWithout(const std::vector<int>& ids) const;

    std::vector<int> _excludeSoulIds;
};

// A list of soul prototypes.
class SoulProtoScrollView : public Recycling::RecyclingList<Shared<ProtoData::SoulProto>>
{
};
