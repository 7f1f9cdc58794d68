/*
 * Shows a soul's event bonuses as up to four percentage rows, and hides its whole object when the
 * stage type is not that of the soul's event or no bonus row exists.
 */
#include "souls/widgets/EventStatSlots.h"

#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(EventStatSlots);

namespace
{
void ShowBonus(Object& row, Label& amount, float fraction)
{
    // The fraction becomes a whole percentage: 0.15 reads "15%", while 0 hides the row.
    row.SetActive(fraction > 0);
    amount.SetText(Format("{0:N0}%", fraction * 100));
}
} // namespace

void EventStatSlots::Describe(Members<EventStatSlots>& m)
{
    m.Field(NAMED(mAttackBonusRoot)).Field(NAMED(mAttackBonusAmount));
    m.Field(NAMED(mDefenceBonusRoot)).Field(NAMED(mDefenceBonusAmount));
    m.Field(NAMED(mHpBonusRoot)).Field(NAMED(mHpBonusAmount));
    m.Field(NAMED(mRewardBonusRoot)).Field(NAMED(mRewardBonusAmount));
}

void EventStatSlots::Setup(const ProtoData::SoulProto& soul, Enumerations::StageType stageType)
{
    // NONE is ruled out first, or a soul whose own event type is NONE would match it.
    const bool applies = stageType != Enumerations::StageType::NONE && stageType == soul.EventStageType;
    const auto row = applies ? soul.EventStatBonus() : nullptr;
    // A default record stands in for a missing row, so the four calls below need no null check.
    const ProtoData::EventStat bonus = row ? *row : ProtoData::EventStat();
    Owner().SetActive(row != nullptr);
    ShowBonus(*mAttackBonusRoot, *mAttackBonusAmount, bonus.AttackPct);
    ShowBonus(*mDefenceBonusRoot, *mDefenceBonusAmount, bonus.DefencePct);
    ShowBonus(*mHpBonusRoot, *mHpBonusAmount, bonus.HpPct);
    ShowBonus(*mRewardBonusRoot, *mRewardBonusAmount, bonus.RewardPct);
}
