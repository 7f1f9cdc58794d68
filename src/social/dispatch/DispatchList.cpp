/*
 * Shows one dispatch per list cell, either waiting to be started or running. Binding a row resets
 * the widgets, fills in the fixed texts and chooses between the two states by whether the row has
 * Data. For a running row, each update then refreshes the countdown, the progress bar, the buttons
 * and the price for finishing at once. Clicks are handed to the enclosing MainDispatchPanel
 * together with the cell, so the cell itself starts, collects and cancels nothing.
 */
#include "social/dispatch/DispatchList.h"

#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AppTracker.h"
#include "core/data/PriceRules.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "social/dispatch/DispatchParts.h"
#include "social/dispatch/MainDispatchPanel.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/NoticeManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/UIAnimation.h"
#include <cmath>

REGISTER_COMPONENT(DispatchScrollView);
REGISTER_COMPONENT(DispatchListCell);

using namespace OptionalParts;
using namespace DispatchParts;

namespace
{
constexpr int kTextFinished = 381;
} // namespace

void DispatchListCell::Describe(Members<DispatchListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Optional(NAMED(mRaw_BG)).Field(NAMED(mText_Title)).Field(NAMED(mText_NeedTime));
    m.Field(NAMED(mText_Time));
    m.Field(NAMED(mText_SoulLevel)).Field(NAMED(mSoulSlots)).Field(NAMED(mButton_OpenSoulSetting)).Field(NAMED(mItems));
    m.Field(NAMED(mProgress)).Field(NAMED(mButton_Immediate)).Field(NAMED(mText_ImmediateCount));
    m.Field(NAMED(mText_ImmediateGem)).Field(NAMED(mButton_Collect)).Field(NAMED(mButton_Cancel));
    m.Field(NAMED(mObj_Disable));
    m.Action(NAMED(OnClickOpenSoulSetting)).Action(NAMED(OnClickImmdiate)).Action(NAMED(OnClickCollect));
    m.Action(NAMED(OnClickCancel));
}

std::string DispatchListCell::FormatDuration(TimeSpan span)
{
    // Whole seconds; the days drop out, as the hours count only within the day.
    const int64_t seconds = std::max<int64_t>(static_cast<int64_t>(std::floor(span.TotalSeconds())), 0);
    // 90 minutes gives 01:30:00 and 25 hours gives 01:00:00. A negative span was raised to zero
    // above and gives 00:00:00.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

// Cells are reused, so whatever one state changes must be set again here for the other. The row is
// reached through a pointer, and the changes to SoulProtos below are made in the row's own data,
// not in a private copy.
void DispatchListCell::UpdateContent(const DispatchRow& row)
{
    CurrentData = row;
    // Keeps OnUpdate from acting on this cell until a running row is fully bound; for a waiting
    // row it stays false.
    mIsReadyUpdate = false;
    mButton_Cancel->Owner().SetActive(false);
    mButton_Immediate->Interactable = mButton_Collect->Interactable = mButton_Cancel->Interactable = false;
    mText_SoulLevel->SetText(StringTable::GetFormatString(kTextSoulLevel, {{"LEVEL", row->SoulLimitLev}}));
    for (const auto& button : mButton_OpenSoulSetting)
        button->Interactable = true;
    if (mRaw_BG)
        InterfaceExtensionMethods::LoadImageAsync(this, mRaw_BG, kBackgrounds, row->ResourcesName + "_s");
    // Despite its name, TimeHour is taken as minutes: a value of 90 shows as 01:30:00.
    mText_NeedTime->SetText(FormatDuration(TimeSpan::FromMinutes(row->TimeHour)));
    mText_TitleName_Share = TitleOf(*row);
    mText_Title->SetText(mText_TitleName_Share);
    ShowRewards(*row, mItems);
    mText_ImmediateCount->SetText(
        Format("({0}/{1})", User().DispatchImmediateCount, DataManager::GameSettings().DispatchImmediateMaxCount));
    mText_ImmediateGem->SetText(InterfaceUtility::FormatCurrency(row->ImmediateClearGem));
    // Pads the list with 0, which the slot loop below reads as an empty slot. A longer list is
    // left as it is.
    if (row->SoulProtos.size() < 3)
        row->SoulProtos.resize(3);
    if (row->Data)
    {
        // DispatchImmediateCount is what is left to use, not what has been used: at 0 the button
        // is disabled.
        mButton_Immediate->Interactable = User().DispatchImmediateCount > 0;
        mButton_Collect->Interactable = mButton_Cancel->Interactable = true;
        SetNeedGem();
        // The souls already sent replace the row's chosen ones, and their slots' buttons are
        // locked while the dispatch exists. The loop stops at the shorter of the two lists.
        for (size_t index = 0; index < row->Data->List_ProtoID.size() && index < row->SoulProtos.size(); ++index)
        {
            row->SoulProtos[index] = row->Data->List_ProtoID[index];
            if (index < mButton_OpenSoulSetting.size())
                mButton_OpenSoulSetting[index]->Interactable = false;
        }
        mIsReadyUpdate = true;
        // Called directly so that the cell is right at once; it also decides whether Collect, just
        // enabled above, stays so.
        OnUpdate();
    }
    else
    {
        // An earlier running row may have hidden either button. Both are visible again here but
        // stay disabled by the reset above, and Cancel stays hidden.
        mButton_Immediate->Owner().SetActive(true);
        mButton_Collect->Owner().SetActive(true);
        mText_Time->SetText(FormatDuration(TimeSpan::FromMinutes(row->TimeHour)));
        mProgress->SetFillAmount(1);
    }
    for (size_t slot = 0; slot < mSoulSlots.size(); ++slot)
    {
        // A slot past the end of the list, an id of 0 and a soul the player doesn't have available
        // all clear the slot, so a reused cell keeps no old soul.
        const int id = slot < row->SoulProtos.size() ? row->SoulProtos[slot] : 0;
        const auto soul = id != 0 ? ValueOr(User().AvailableSouls, id) : nullptr;
        if (soul)
            mSoulSlots[slot]->Setup(soul);
        else
            mSoulSlots[slot]->Clear();
    }
}

void DispatchListCell::OnSelectionUpdate(int selected)
{
    Show(mObj_Disable, selected == 1);
}

void DispatchListCell::SetNeedGem()
{
    if (!CurrentData || !CurrentData->Data)
        return;
    const DispatchData& running = *CurrentData->Data;
    const TimeSpan elapsed = running.ProcessTime();
    // The stored minutes are rounded up, so 12.2 elapsed minutes become 13, while the price below
    // is worked out from the unrounded time.
    TotalMinutes = static_cast<int>(std::ceil(static_cast<float>(elapsed.TotalMinutes())));
    NeedGemCount =
        PriceRules::FinishNowGems(elapsed.TotalMinutes(), running.RewardTime, CurrentData->ImmediateClearGem);
    // The running price in plain digits, where the row's first price was grouped.
    mText_ImmediateGem->SetText(ToText(NeedGemCount));
}

void DispatchListCell::OnUpdate()
{
    if (!mIsReadyUpdate || !CurrentData || !CurrentData->Data)
        return;
    const DispatchData& running = *CurrentData->Data;
    const TimeSpan remaining = running.RemainTime();
    // Exactly zero counts as finished. From then on Collect takes the place of both Cancel and
    // Immediate, so it is never shown beside them on a running row.
    const bool finished = remaining.TotalSeconds() <= 0;
    mText_NeedTime->SetText(FormatDuration(TimeSpan::FromMinutes(running.RewardTime)));
    mButton_Collect->Interactable = finished;
    mButton_Collect->Owner().SetActive(finished);
    mButton_Cancel->Owner().SetActive(!finished);
    mButton_Immediate->Owner().SetActive(!finished);
    if (finished)
        mText_Time->SetTextId(kTextFinished);
    else
        mText_Time->SetText(FormatDuration(remaining));
    // The floor of one second prevents a division by zero when RewardTime is 0. The bar shows the
    // time left and so empties: with 15 of 60 minutes left it is 900 / 3600 = 0.25. The clamp
    // holds it at 0 once the time is over.
    const double total = std::max(TimeSpan::FromMinutes(running.RewardTime).TotalSeconds(), 1.0);
    mProgress->SetFillAmount(static_cast<float>(std::clamp(remaining.TotalSeconds() / total, 0.0, 1.0)));
    SetNeedGem();
}

// The argument is ignored, so every slot's button leads to the same call for the whole cell.
// Outside a MainDispatchPanel the click does nothing, as with the handlers below.
void DispatchListCell::OnClickOpenSoulSetting(int)
{
    if (const auto board = GetInParents<MainDispatchPanel>())
        board->OnClickOpenSoulSetting(*this);
}

void DispatchListCell::OnClickImmdiate()
{
    if (const auto board = GetInParents<MainDispatchPanel>())
        board->OnClickImmdiate(*this);
}

void DispatchListCell::OnClickCollect()
{
    if (const auto board = GetInParents<MainDispatchPanel>())
        board->OnClickCollect(*this);
}

void DispatchListCell::OnClickCancel()
{
    if (const auto board = GetInParents<MainDispatchPanel>())
        board->OnClickCancel(*this);
}
