/*
 * Fills a popup that sets a dispatch type's present floor beside the one above it. Open reads the
 * present level from MainDispatchDevelopPanel by the row's type, takes that floor's rewards from
 * the row passed in, and looks the next floor's row up with RowAt. FloorTitle turns both levels
 * into headings.
 */
#include "social/dispatch/PopupDispatchDevelopResult.h"

#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AppTracker.h"
#include "core/text/StringTable.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "social/dispatch/DispatchParts.h"
#include "social/dispatch/MainDispatchDevelopPanel.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/window/UIAnimation.h"
#include <cmath>

REGISTER_COMPONENT(PopupDispatchDevelopResult);

using Enumerations::DispatchType;
using namespace OptionalParts;
using namespace DispatchParts;

namespace
{
// Text ids by floor, so index 0 belongs to level 1.
constexpr std::array kJewelFloorTitles{3012, 3013, 3014, 3015, 3016};

// Level 0 reads as undeveloped whatever the type. Jewel level 2 takes index 1, text 3013, while
// level 6 is past the five titles and falls back to id 0. A type other than jewel or training
// gives an empty string.
std::string FloorTitle(DispatchType type, int level)
{
    if (level == 0)
        return StringTable::GetString(kTextUndeveloped);
    if (type == DispatchType::Training)
        return StringTable::GetFormatString(kTextTrainingTitle, {{"Floor", level}});
    if (type == DispatchType::Jewel)
        return StringTable::GetString(
            level >= 1 && level <= std::ssize(kJewelFloorTitles) ? kJewelFloorTitles[level - 1] : 0);
    return {};
}
} // namespace

void PopupDispatchDevelopResult::Describe(Members<PopupDispatchDevelopResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mCurrentFloor)).Field(NAMED(mText_CurrentTitle)).Field(NAMED(mText_CurrentDesc));
    m.Field(NAMED(mCurrentItems)).Field(NAMED(mCurrentItemPercents)).Field(NAMED(mText_NextTitle));
    m.Field(NAMED(mText_NextDesc)).Field(NAMED(mNextItems)).Field(NAMED(mNextItemPercents)).Field(NAMED(mObj_Arrow));
    m.Action(NAMED(Close));
}

WindowResult<> PopupDispatchDevelopResult::Open(const DispatchRow& row)
{
    const WindowResult<> result = OpenWindow();
    const int old = MainDispatchDevelopPanel::GetLevel(row->Type);
    // Both sides get the false pass first, because the fills further down are skipped at level 0
    // or when there is no next row.
    ShowRewards(*row, mCurrentItems, mCurrentItemPercents, false);
    ShowRewards(*row, mNextItems, mNextItemPercents, false);
    if (const int desc = row->Type == DispatchType::Jewel      ? kTextJewelDesc
                         : row->Type == DispatchType::Training ? kTextTrainingDesc
                                                               : 0)
    {
        mText_CurrentDesc->SetTextId(desc);
        mText_NextDesc->SetTextId(desc);
    }
    // At level 0 there is no earlier floor to compare with, so the current side and the arrow are
    // hidden.
    mCurrentFloor->SetActive(old > 0);
    mObj_Arrow->SetActive(old > 0);
    if (old > 0)
        ShowRewards(*row, mCurrentItems, mCurrentItemPercents);
    mText_CurrentTitle->SetText(FloorTitle(row->Type, old));
    mText_NextTitle->SetText(FloorTitle(row->Type, old + 1));
    if (const DispatchRow next = RowAt(row->Type, old + 1))
        ShowRewards(*next, mNextItems, mNextItemPercents);
    return result;
}
