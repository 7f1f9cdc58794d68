/*
 * Counts four bonuses down by the time passed and pairs each field with its JSON key. Update
 * applies one countdown to each size and seconds pair. The three expiry DateTimes are described
 * but never counted down here.
 */
#include "core/state/BoosterData.h"

namespace
{
// The early return leaves the seconds of an absent bonus untouched. With size 20 and 0.5 seconds
// left, a step of 1.0 leaves -0.5 and sets the size to 0, so later calls do nothing.
void CountDown(int& size, float& secondsLeft, float seconds)
{
    if (size <= 0)
        return;
    secondsLeft -= seconds;
    if (secondsLeft <= 0)
        size = 0;
}
} // namespace

void BoosterData::Update(float unscaledDeltaTime)
{
    CountDown(BonusGold, BonusGoldTime, unscaledDeltaTime);
    CountDown(BonusExp, BonusExpTime, unscaledDeltaTime);
    CountDown(BonusItem, BonusItemTime, unscaledDeltaTime);
    CountDown(BonusCard, BonusCardTime, unscaledDeltaTime);
}

void BoosterData::Describe(Members<BoosterData>& m)
{
    m.Json("bonusGold", &BoosterData::BonusGold)
        .Json("bonusGoldTime", &BoosterData::BonusGoldTime)
        .Json("bonusExp", &BoosterData::BonusExp)
        .Json("bonusExpTime", &BoosterData::BonusExpTime)
        .Json("bonusItem", &BoosterData::BonusItem)
        .Json("bonusItemTime", &BoosterData::BonusItemTime)
        .Json("bonusCard", &BoosterData::BonusCard)
        .Json("bonusCardTime", &BoosterData::BonusCardTime)
        .Json("expBoosterTime", &BoosterData::ExpBoosterTime)
        .Json("itemBoosterTime", &BoosterData::ItemBoosterTime)
        .Json("cardBoosterTime", &BoosterData::CardBoosterTime);
}
