#pragma once

#include "engine/runtime/Math.h"
#include "engine/runtime/Routine.h"

#include <string>

struct BaseSoulData;

// Whether the player has what an action takes, and how screens say that something is short.
namespace InterfaceUtility
{
bool IsNotEnoughGem(int needGemCount);
bool IsNotEnoughGold(int needGoldCount);
// A lack of battle points also opens the offer to use a ticket.
bool IsNotEnoughPoint(int systemProtoType, int needPoint, int currentPoint, bool isBattle);

// True while the count falls short.
inline bool IsCondition(int currentCount, int conditionCount)
{
    return currentCount < conditionCount;
}
// Red while it does, else white.
Color SetColorByCondition(int currentCount, int conditionCount);

template <class Number>
bool IsWithIn(Number value, Number minimum, Number maximum)
{
    return minimum <= value && value <= maximum;
}

void ShowContentUnlockAccountLevelPopup(int stringId, int accountLevel);
// A yes-or-no question with a box not to be asked again, whose answer is kept in `*dontAsk`; it is asked only while
// that is false. True to go on.
RoutineOf<bool> CoAskUnlessTold(bool* dontAsk, int titleId, int textId);
// A team no stronger than the stage is warned about first, unless the player chose not to be asked again; true to go
// on.
RoutineOf<bool> CoConfirmTeamPower(int stagePower, int teamPower);
// Tells the player when the stage team under that key is empty.
bool IsNullOrEmptyTeam(const std::string& teamKey);
// Gold once the soul is at its level cap.
Color GetSoulLevelColor(const BaseSoulData& soul);
} // namespace InterfaceUtility
