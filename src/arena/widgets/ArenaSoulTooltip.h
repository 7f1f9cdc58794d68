#pragma once

#include "souls/widgets/SoulTooltipBase.h"

class EquipSlot;
class RuneSlot;

// Another player's soul, with its equipment and runes.
class ArenaSoulTooltip : public SoulTooltipBase
{
public:
    static void Describe(Members<ArenaSoulTooltip>& m);

    void Fill(const IToolTipElementBase& source) override;

    // `items` are its owner's. The stage type is not read.
    void Setup(Shared<BaseSoulData> soul, Enumerations::StageType stageType, const ItemMap& items);

private:
    std::vector<Ref<EquipSlot>> mEquipSlot;
    std::vector<Ref<RuneSlot>> mRuneSlot;
};
