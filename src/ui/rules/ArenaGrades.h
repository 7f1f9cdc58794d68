#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "engine/runtime/Ref.h"

#include <vector>

class Image;
class Label;

// Arena tiers and raid ranks. A grade number is the value of an `ArenaRealTierGrade`; an unknown one counts as iron.
namespace InterfaceUtility
{
Enumerations::ArenaTierGradeType GetArenaGrade(int grade);
// 1 to 3; iron and diamond have none and give 0.
int GetArenaGradeLevel(int grade);
void SetArenaGradeInfo(Enumerations::ArenaTierGradeType tier, int level, Image& icon, Label& levelText,
                       const Ref<Label>& nameText = nullptr);
const std::vector<int>& GetArenaReward(int grade);

// The score that the grade, or the one after it, needs. Both are 0 from platinum on.
int CurrentTierPoint(Enumerations::ArenaRealTierGrade grade);
int NextTierPoint(Enumerations::ArenaRealTierGrade grade);

// A medal for the first three, else the number, or "-" for 0.
void SetRaidRank(int rank, Label& rankText, Image& rankImage);
} // namespace InterfaceUtility
