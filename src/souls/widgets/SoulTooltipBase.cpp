/*
 * Fills the shared part of a soul's tooltip, either from a soul with its own state or from a bare
 * prototype, and starts the animation once the widgets hold their new content.
 */
#include "souls/widgets/SoulTooltipBase.h"

#include "core/state/DataManager.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/format/NumberFormats.h"

void SoulTooltipBase::Describe(Members<SoulTooltipBase>& m)
{
    m.Base<ToolTipBase>().Field(NAMED(mSoulNameText)).Field(NAMED(mBattlePowerLabel)).Field(NAMED(mBattlePowerText));
    m.Field(NAMED(mLeaderSkill)).Field(NAMED(mPassiveSkill)).Field(NAMED(mActiveSkill01)).Field(NAMED(mActiveSkill02));
}

void SoulTooltipBase::ShowSoul(const BaseSoulData& soul, const ItemMap* items)
{
    mSoulNameText->SetText(StringTable::GetString(soul.Proto()->iName) + " " +
                           InterfaceUtility::FormatLevel(soul.Level));
    // ShowPrototype hides this label, so a tooltip that is used again must turn it back on here.
    mBattlePowerLabel->SetActive(true);
    mBattlePowerText->SetText(InterfaceUtility::FormatCurrency(StatusHelper::GetBattlePower(soul, nullptr, items)));
    mLeaderSkill->ShowIfAny(soul.LeaderSkill());
    mPassiveSkill->SetSkill(soul.PassiveSkill());
    mActiveSkill01->SetSkill(soul.ActiveSkill_1());
    mActiveSkill02->SetSkill(soul.ActiveSkill_2());
    PlayAnimation();
}

void SoulTooltipBase::ShowPrototype(const ProtoData::SoulProto& soul)
{
    mSoulNameText->SetTextId(soul.iName);
    // A prototype has no level to rate, so the label is hidden and the old number cleared.
    mBattlePowerLabel->SetActive(false);
    mBattlePowerText->SetText("");
    // Only the leader skill goes through ShowIfAny, which allows for a soul without one.
    mLeaderSkill->ShowIfAny(DataManager::LeaderSkills().Find(soul.iLeaderSkillID));
    mPassiveSkill->SetSkill(DataManager::Passives()[soul.iPassive]);
    mActiveSkill01->SetSkill(DataManager::Skills()[soul.iSkillID01]);
    mActiveSkill02->SetSkill(DataManager::Skills()[soul.iSkillID02]);
    PlayAnimation();
}
