/*
 * Fills the cells of the opponents' list, which are reused for other rows. UpdateContent writes
 * one opponent into the cell and, when that row carries a result, calls OnOffDisable to show the
 * outcome and block the button. OnSelectionUpdate switches the selection mark apart from both.
 */
#include "arena/ArenaOpponentsList.h"

#include "arena/ArenaLists.h"
#include "arena/ColosseumPanel.h"
#include "arena/MainArenaPanel.h"
#include "core/assets/StaticResourceManager.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(ArenaOpponentsListCell);
REGISTER_COMPONENT(ArenaOpponentsScrollView);

using Enumerations::StageType;
using namespace ArenaLists;

void ArenaOpponentsListCell::Describe(Members<ArenaOpponentsListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_NationIcon)).Field(NAMED(mText_UserName)).Field(NAMED(mText_GradeLevel));
    m.Field(NAMED(mText_GradeName))
        .Field(NAMED(mText_Point))
        .Field(NAMED(mText_WinCount))
        .Field(NAMED(mText_LoseCount));
    m.Field(NAMED(mImage_GradeIcon)).Field(NAMED(mObj_Selected)).Field(NAMED(mObj_Win)).Field(NAMED(mObj_Lose));
    m.Field(NAMED(mCurrentBtn)).Field(NAMED(mTeamSoulSlots));
}

void ArenaOpponentsListCell::UpdateContent(const Shared<ArenaOpponentData>& item)
{
    const ArenaOpponentData& row = *item;
    // A reused cell may still carry the last opponent's outcome, so the button and the outcome
    // marks are reset before the new row is drawn.
    mCurrentBtn->Interactable = true;
    mObj_Win->Parent()->SetActive(false);
    mImage_NationIcon->SetSprite(StaticResourceManager::GetNationIcon(row.Nation));
    mText_UserName->SetText(row.Name);
    mText_Point->SetText(StringTable::GetFormatString(kTextPoints, {{"POINT", row.Exp}}));
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(row.Grade),
                                        InterfaceUtility::GetArenaGradeLevel(row.Grade), *mImage_GradeIcon,
                                        *mText_GradeLevel, mText_GradeName);
    mText_WinCount->SetText(ToText(row.WinCount));
    mText_LoseCount->SetText(ToText(row.LoseCount));
    std::vector<Shared<BaseSoulData>> souls;
    // Empty slots are dropped and the rest close up: souls in slots 1 and 3 become a list of two.
    for (const auto& [slot, soul] : row.List_SoulData)
    {
        if (soul)
            souls.push_back(soul);
    }
    mTeamSoulSlots->RefreshOtherTeamInfo(souls, StageType::ARENA);
    // An empty result means there is no outcome to show yet; a result other than "win" is shown as
    // a loss.
    if (!row.Result.empty())
        OnOffDisable(row.Result == "win");
}

void ArenaOpponentsListCell::OnOffDisable(bool won)
{
    mCurrentBtn->Interactable = false;
    // UpdateContent hides this parent, so it has to come back on before the win mark can be seen.
    mObj_Win->Parent()->SetActive(true);
    mObj_Win->SetActive(won);
    mObj_Lose->SetActive(!won);
}

void ArenaOpponentsListCell::OnSelectionUpdate(int selected)
{
    mObj_Selected->SetActive(selected == 1);
}
