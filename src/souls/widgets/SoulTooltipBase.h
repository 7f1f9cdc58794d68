#pragma once

#include "core/state/BaseSoulData.h"
#include "ui/tooltips/ToolTipBase.h"

class Label;
class SkillSlot;

// What the tooltips of a soul share: its name, its battle power and its four skills.
class SoulTooltipBase : public ToolTipBase
{
public:
    static void Describe(Members<SoulTooltipBase>& m);

protected:
    // Without `items`, the player's own count.
    void ShowSoul(const BaseSoulData& soul, const ItemMap* items);
    void ShowPrototype(const ProtoData::SoulProto& soul);

private:
    Ref<Label> mSoulNameText;
    Ref<Object> mBattlePowerLabel;
    Ref<Label> mBattlePowerText;
    Ref<SkillSlot> mLeaderSkill;
    Ref<SkillSlot> mPassiveSkill;
    Ref<SkillSlot> mActiveSkill01;
    Ref<SkillSlot> mActiveSkill02;
};
