/*
 * Shows a tier as a picture, a level and a name, using whichever of these three parts the object
 * has.
 */
#include "arena/ArenaTierIcon.h"

#include "arena/ColosseumPanel.h"
#include "arena/MainArenaPanel.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(ArenaTierIcon);

void ArenaTierIcon::Describe(Members<ArenaTierIcon>& m)
{
    m.Optional(NAMED(mImageTierIcon)).Optional(NAMED(mTextTierLevel)).Optional(NAMED(mTextTierName));
}

void ArenaTierIcon::Setup(Enumerations::ArenaTierGradeType tier, int level)
{
    const auto resources = StaticResourceManager::Instance();
    if (mImageTierIcon)
        mImageTierIcon->SetSprite(resources->ArenaTiers[tier]);
    // Level 0 means a tier without levels, so the text is emptied and no "0" appears.
    OptionalParts::SetText(mTextTierLevel, level == 0 ? "" : ToText(level));
    // The calls below use the label directly, so they need this check, which OptionalParts makes
    // unnecessary for the level.
    if (!mTextTierName)
        return;
    mTextTierName->SetColor(resources->ArenaTierColors[tier]);
    mTextTierName->SetTextId(StringConstants::TIER_GRADE_NAMES.at(tier));
}

void ArenaTierIcon::Setup(int grade)
{
    // Splits a single grade number into its tier and its level, by the same two rules that title
    // the rows of PopupArenaRankingReward.
    Setup(InterfaceUtility::GetArenaGrade(grade), InterfaceUtility::GetArenaGradeLevel(grade));
}
