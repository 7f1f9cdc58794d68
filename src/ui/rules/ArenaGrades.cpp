/*
 * Turns a grade number into a tier and a level within it, and looks up scores, icons, colours and
 * names for the screens. From 1 on, the numbers run through the tiers three levels at a time, so a
 * division gives the tier and its remainder the level; `ScoreOf` builds on both.
 */
#include "ui/rules/ArenaGrades.h"

#include "core/assets/StaticResourceManager.h"
#include "core/data/ArenaRules.h"
#include "core/state/DataManager.h"
#include "core/text/StringIdTables.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using Enumerations::ArenaRealTierGrade;
using Tier = Enumerations::ArenaTierGradeType;

namespace InterfaceUtility
{
namespace
{
constexpr int kLevelsPerTier = 3;
constexpr int kDiamond = static_cast<int>(ArenaRealTierGrade::Diamond);
constexpr int kMedalCount = 3;

int ScoreOf(int grade)
{
    const auto& settings = DataManager::GameSettings();
    // Iron has level 0, so the index is -1 there; the default case must not use it, as `at` would
    // throw.
    const int index = GetArenaGradeLevel(grade) - 1;
    switch (GetArenaGrade(grade))
    {
    case Tier::Bronze: return settings.ArenaBronzeScore.at(index);
    case Tier::Silver: return settings.ArenaSilverScore.at(index);
    case Tier::Gold: return settings.ArenaGoldScore.at(index);
    case Tier::Platinum: return settings.ArenaPlatinumScore.at(index);
    default: return settings.ArenaIronScore;
    }
}

bool IsBelowPlatinum(ArenaRealTierGrade grade)
{
    return grade >= ArenaRealTierGrade::Iron && grade < ArenaRealTierGrade::Platinum01;
}
} // namespace

Tier GetArenaGrade(int grade)
{
    // Grade 5 gives 4 / 3 + 1 = 2, the second tier, and its level is 4 % 3 + 1 = 2. Diamond is let
    // in here but not in `GetArenaGradeLevel`, as it has no levels.
    return grade >= 1 && grade <= kDiamond ? static_cast<Tier>((grade - 1) / kLevelsPerTier + 1) : Tier::Iron;
}

int GetArenaGradeLevel(int grade)
{
    return grade >= 1 && grade < kDiamond ? (grade - 1) % kLevelsPerTier + 1 : 0;
}

void SetArenaGradeInfo(Tier tier, int level, Image& icon, Label& levelText, const Ref<Label>& nameText)
{
    const auto resources = StaticResourceManager::Instance();
    icon.SetSprite(resources->ArenaTiers[tier]);
    levelText.SetText(level == 0 ? "" : ToText(level));
    if (!nameText)
        return;
    nameText->SetColor(resources->ArenaTierColors[tier]);
    nameText->SetTextId(StringConstants::TIER_GRADE_NAMES.at(tier));
}

const std::vector<int>& GetArenaReward(int grade)
{
    return ArenaRules::SeasonRewardOf(DataManager::GameSettings(), grade);
}

int CurrentTierPoint(ArenaRealTierGrade grade)
{
    return IsBelowPlatinum(grade) ? ScoreOf(static_cast<int>(grade)) : 0;
}

int NextTierPoint(ArenaRealTierGrade grade)
{
    // From the last gold grade this reads the first platinum score, which is why `ScoreOf` has a
    // platinum case.
    return IsBelowPlatinum(grade) ? ScoreOf(static_cast<int>(grade) + 1) : 0;
}

void SetRaidRank(int rank, Label& rankText, Image& rankImage)
{
    // Exactly one of the two is shown: rank 2 gets the medal, rank 4 the text.
    const bool hasMedal = rank >= 1 && rank <= kMedalCount;
    rankText.Owner().SetActive(!hasMedal);
    rankImage.Owner().SetActive(hasMedal);
    if (hasMedal)
        rankImage.SetSprite(StaticResourceManager::Instance()->GetRaidRank(rank));
    else
        rankText.SetText(rank == 0 ? "-" : ToText(rank));
}
} // namespace InterfaceUtility
