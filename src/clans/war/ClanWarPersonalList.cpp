/*
 * Fills the rows of the player's own war battles: both names and a marker for the outcome. Each
 * row is rebuilt in full from its battle record, so nothing from the record it showed before
 * remains.
 */
#include "clans/war/ClanWarPersonalList.h"

#include "clans/war/ClanWarPanel.h"
#include "clans/war/ClanWarSettingParts.h"
#include "core/state/ClanWarData.h"
#include "engine/ui/Label.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(ClanPersonalRecodeListCell);
REGISTER_COMPONENT(ClanWarPersonalScrollView);

using OptionalParts::Show;
using namespace ClanWarSettingParts;

namespace
{
constexpr int kResultWin = 1;
constexpr int kResultLoss = 2;
constexpr int kResultDraw = 0;
} // namespace

void ClanPersonalRecodeListCell::Describe(Members<ClanPersonalRecodeListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mText_UserName)).Field(NAMED(mText_OtherName)).Field(NAMED(mObj_Results));
}

void ClanPersonalRecodeListCell::UpdateContent(const Shared<ClanWarPersonalData>& battle)
{
    mText_UserName->SetText(battle->UserName);
    mText_OtherName->SetText(battle->OtherName);
    // A count of 0 hides all the markers, which clears the outcome a reused row showed before.
    ShowFirst(mObj_Results, 0);
    // A win shows the first marker, a loss or a draw the second; any other result shows neither.
    const bool lostOrDrawn = battle->BattleResult == kResultLoss || battle->BattleResult == kResultDraw;
    // The list's size stands for no marker, and the check below then skips it. With two markers,
    // result 1 gives index 0, results 2 and 0 give 1, and result 5 gives 2, which shows nothing.
    const size_t marker = battle->BattleResult == kResultWin ? 0 : lostOrDrawn ? 1 : mObj_Results.size();
    if (marker < mObj_Results.size())
        Show(mObj_Results[marker], true);
}
