/*
 * Binds the widgets of a ranking row by name and fills them from one player's record.
 * UpdateContent keeps the shared record, then writes it into the labels, the grade image, the
 * badge, the flag and whichever soul widgets the row has. A cell may be filled again with another
 * record, so each part is overwritten or cleared rather than left as it was.
 */
#include "arena/widgets/ArenaRankingList.h"

#include "arena/ArenaLists.h"
#include "arena/ColosseumPanel.h"
#include "core/assets/StaticResourceManager.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(ArenaRankingListCell);
REGISTER_COMPONENT(ArenaRankingScrollView);

using Enumerations::StageType;
using InterfaceUtility::FormatCurrency;
using OptionalParts::Show;
using namespace ArenaLists;

void ArenaRankingListCell::Describe(Members<ArenaRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank)).Field(NAMED(mImage_Grade));
    m.Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_Grade)).Field(NAMED(mText_Point)).Field(NAMED(mText_Name));
    m.Field(NAMED(mText_Win)).Field(NAMED(mText_Lose)).Field(NAMED(mImage_NationFlag)).Optional(NAMED(soulSlotList));
    m.Optional(NAMED(soulSlot)).Optional(NAMED(mShiny));
}

void ArenaRankingListCell::UpdateContent(const Shared<ArenaRankData>& item)
{
    mData = item;
    const ArenaRankData& row = *item;
    // Grade and level both come out of the single number in `row.Grade`.
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(row.Grade),
                                        InterfaceUtility::GetArenaGradeLevel(row.Grade), *mImage_Grade,
                                        *mText_GradeLevel, mText_Grade);
    // ShowBadge does two jobs: it is handed the rank's sprites and label, and its result decides
    // whether the optional shine is shown.
    Show(mShiny, ShowBadge(mObj_RankSprites, row.Rank, *mText_Rank));
    mText_Win->SetText(FormatCurrency(row.WinCount));
    mText_Lose->SetText(FormatCurrency(row.LoseCount));
    mText_Point->SetText(StringTable::GetFormatString(kTextPoints, {{"POINT", row.Exp}}));
    mText_Name->SetText(row.UserName);
    mImage_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(row.Nation));
    if (soulSlotList)
        soulSlotList->RefreshOtherTeamInfo(row.List_SoulTeamInfo, StageType::ARENA);
    // Nothing may follow this return that a row without a single soul slot needs.
    if (!soulSlot)
        return;
    // A team without souls, or with a null first one, clears the slot; otherwise a reused cell
    // would go on showing the previous player's soul.
    if (row.List_SoulTeamInfo.empty() || !row.List_SoulTeamInfo.front())
        soulSlot->Clear();
    else
        soulSlot->Setup(row.List_SoulTeamInfo.front());
}
