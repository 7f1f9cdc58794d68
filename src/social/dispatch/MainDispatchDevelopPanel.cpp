/*
 * Lists one row per dispatch kind at the player's present level and lets the player raise that
 * level. The panel picks the rows and hands them to the scroll view, whose cells compare the row
 * with the next level's row to show rewards, price and requirements. A click goes from the cell up
 * to the panel, which asks, sends the request, shows the result popup, applies the new level and
 * rebuilds the list. Levels are read from the user data on each rebuild, so the list must be
 * rebuilt after a level changes.
 */
#include "social/dispatch/MainDispatchDevelopPanel.h"

#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AppTracker.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/DispatchMessages.h"
#include "social/dispatch/DispatchList.h"
#include "social/dispatch/DispatchParts.h"
#include "social/dispatch/PopupDispatchDevelopResult.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupLayer.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/UIAnimation.h"
#include <cmath>

REGISTER_COMPONENT(DispatchDevelopListCell);
REGISTER_COMPONENT(MainDispatchDevelopPanel);

using Enumerations::DispatchType;
using namespace OptionalParts;
using namespace DispatchParts;

namespace
{
constexpr int kTextJewel = 3009;
constexpr int kTextTraining = 3008;
constexpr int kTextSpecial = 3010;
constexpr int kTextNextDesc = 3028;
constexpr int kTextDevelop = 3030;
constexpr int kTextFirstDevelop = 3031;
constexpr int kTextFloor = 719;
constexpr int kTextNeedLevel = 3057;
constexpr int kTextAskDevelop = 700164;
constexpr int kTextAskFirstDevelop = 700165;

Ref<PopupDispatchDevelopResult> DevelopResultPopup()
{
    return MadeOnPopupLayer<PopupDispatchDevelopResult>("PopupDispatchDevelopResult");
}

// Kinds other than Jewel and Training get 0, so the test level < most fails for them and their
// cells offer no upgrade.
int MaxLevelOf(DispatchType type)
{
    const auto& settings = DataManager::GameSettings();
    return type == DispatchType::Jewel      ? settings.DispatchJewelMaxLv
           : type == DispatchType::Training ? settings.DispatchTrainingMaxLv
                                            : 0;
}
} // namespace

void DispatchDevelopListCell::Describe(Members<DispatchDevelopListCell>& m)
{
    // The background is the one optional widget here, which is why UpdateContent tests it before
    // loading an image into it.
    m.Base<Recycling::RecyclingCell>().Optional(NAMED(mRaw_BG)).Field(NAMED(mText_Floor)).Field(NAMED(mText_Name));
    m.Field(NAMED(mObj_Current));
    m.Field(NAMED(mText_CurrentItemDesc)).Field(NAMED(mCurrentItems)).Field(NAMED(mCurrentItemPercents));
    m.Field(NAMED(mObj_Next)).Field(NAMED(mText_NextItemDesc)).Field(NAMED(mNextItems)).Field(NAMED(mNextItemPercents));
    m.Field(NAMED(mObj_OpenDue)).Field(NAMED(mText_NeedGold)).Field(NAMED(mText_Button)).Field(NAMED(mButton_Dispatch));
    m.Field(NAMED(mObj_NeedAccountLevel)).Field(NAMED(mText_NeedAccountLevel)).Action(NAMED(OnClickUpgrade));
}

void DispatchDevelopListCell::UpdateContent(const DispatchRow& row)
{
    // Kept for OnClickUpgrade, which passes it on to the panel.
    CurrentData = row;
    if (mRaw_BG)
        InterfaceExtensionMethods::LoadImageAsync(this, mRaw_BG, kBackgrounds, row->ResourcesName + "_m");
    // A cell can be filled again with another row, so visibility is set afresh in both directions
    // before the early return for locked rows. Skipping this would leave parts of the previous row
    // on screen.
    const bool locked = row->IsLock();
    mText_Floor->Owner().SetActive(!locked);
    mObj_Current->SetActive(!locked);
    mObj_Next->SetActive(!locked);
    mButton_Dispatch->Owner().SetActive(!locked);
    mObj_NeedAccountLevel->SetActive(false);
    for (const auto& slot : mCurrentItems)
        slot->Owner().SetActive(false);
    for (const auto& slot : mNextItems)
        slot->Owner().SetActive(false);
    mText_Name->SetTextId(row->Type == DispatchType::Jewel      ? kTextJewel
                          : row->Type == DispatchType::Training ? kTextTraining
                                                                : kTextSpecial);
    Show(mObj_OpenDue, locked);
    if (locked)
        return;
    // The player's level, not row->Level: the two differ for an undeveloped kind, which has level
    // 0 but is shown through its level 1 row.
    const int level = MainDispatchDevelopPanel::GetLevel(row->Type);
    const int most = MaxLevelOf(row->Type);
    const int desc = row->Type == DispatchType::Jewel      ? kTextJewelDesc
                     : row->Type == DispatchType::Training ? kTextTrainingDesc
                                                           : 0;
    if (desc != 0)
    {
        mText_CurrentItemDesc->SetTextId(desc);
        mText_NextItemDesc->SetText(StringTable::GetFormatString(kTextNextDesc, {{"Floor", level + 1}}) + "\n" +
                                    StringTable::GetString(desc));
    }
    // At level 0 the row's rewards are not yet earned, so the current block is hidden. The same
    // row then turns up as the next level, since RowAt is asked for level 0 + 1.
    if (level > 0)
    {
        mText_Button->SetTextId(kTextDevelop);
        ShowRewards(*row, mCurrentItems, mCurrentItemPercents);
    }
    else
    {
        mObj_Current->SetActive(false);
        mText_Button->SetTextId(kTextFirstDevelop);
    }
    mText_Floor->SetText(level < 1 ? StringTable::GetString(kTextUndeveloped)
                                   : StringTable::GetFormatString(kTextFloor, {{"FLOOR", level}}));
    // With a maximum of 5, level 4 still shows the button and the next block, while level 5 hides
    // both.
    const bool upgradable = level < most;
    mButton_Dispatch->Owner().SetActive(upgradable);
    mObj_Next->SetActive(upgradable);
    const DispatchRow next = RowAt(row->Type, level + 1);
    if (!next || !upgradable)
        return;
    // From here on the price, rewards and account level come from the next level's row, because
    // that is the level being bought.
    ShowRewards(*next, mNextItems, mNextItemPercents);
    mText_NeedGold->SetText(InterfaceUtility::FormatCurrency(next->UseGold));
    mText_NeedGold->SetColor(InterfaceUtility::SetColorByCondition(User().Gold, next->UseGold));
    // Gold equal to the price is enough. The account level check has to follow, as it can only
    // turn the button off: with 500 gold, a price of 300 and account level 9 where 10 is needed,
    // the button ends up disabled.
    mButton_Dispatch->Interactable = User().Gold >= next->UseGold;
    if (User().AccountLevel < next->NeedAccountLevel)
    {
        mObj_NeedAccountLevel->SetActive(true);
        mText_NeedAccountLevel->SetText(
            StringTable::GetFormatString(kTextNeedLevel, {{"AccountLv", next->NeedAccountLevel}}));
        mButton_Dispatch->Interactable = false;
    }
}

void DispatchDevelopListCell::OnClickUpgrade()
{
    // The cell holds no link to its panel and looks for it among its parents; without one the
    // click does nothing.
    if (const auto panel = GetInParents<MainDispatchDevelopPanel>())
        panel->OnClickUpgrade(CurrentData);
}

void MainDispatchDevelopPanel::Describe(Members<MainDispatchDevelopPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Action(NAMED(OnBackButton));
}

int MainDispatchDevelopPanel::GetLevel(DispatchType kind)
{
    switch (kind)
    {
    case DispatchType::Jewel: return User().DispatchJewelLevel;
    case DispatchType::Training: return User().DispatchTrainingLevel;
    case DispatchType::Special: return User().DispatchSpecialLevel;
    }
    return 0;
}

WindowResult<> MainDispatchDevelopPanel::Open()
{
    // The returned result stays pending until Close finishes it, so a caller can await the whole
    // visit to this window.
    const WindowResult<> result = OpenWindow();
    UpdateList();
    OnToRoot = [this] { return Close(); };
    return result;
}

bool MainDispatchDevelopPanel::Close()
{
    SetCanvasVisible(false);
    // Releases whoever awaits the result of Open; without it that routine would never continue.
    mResult.Finish();
    return true;
}

void MainDispatchDevelopPanel::OnBackButton()
{
    CloseWindow();
}

void MainDispatchDevelopPanel::OnFocusIn(bool fromBackground)
{
    PanelWindow<>::OnFocusIn(fromBackground);
    // Gold, account level and dispatch levels may have changed while another window had the focus.
    UpdateList();
}

void MainDispatchDevelopPanel::UpdateList()
{
    std::vector<DispatchRow> rows;
    for (const DispatchType kind : {DispatchType::Jewel, DispatchType::Training, DispatchType::Special})
    {
        // An undeveloped kind has level 0 and borrows the level 1 row, so it still gets a cell. A
        // kind with no row at its level is left out of the list.
        const int level = std::max(GetLevel(kind), 1);
        for (const auto& row : DataManager::Dispatchs().Values())
            if (row->Type == kind && row->Level == level)
            {
                rows.push_back(row);
                break;
            }
    }
    // In table order.
    std::ranges::stable_sort(rows, {}, [](const DispatchRow& row) { return row->ID; });
    mScrollView->SetCellData(std::move(rows));
}

// Takes the row of the present level, not the one being bought; the request names just the type.
// With ask set to false the confirmation is skipped, as the tutorial does.
Routine MainDispatchDevelopPanel::CoWaitForUpgrade(DispatchRow row, bool ask)
{
    if (!row)
        co_return;
    mProtoData = row;
    if (ask)
    {
        // Must be read before the request, while the user data still holds the old level: 0
        // selects the first-development wording.
        const int text = GetLevel(row->Type) == 0 ? kTextAskFirstDevelop : kTextAskDevelop;
        const WindowResult<bool> answer =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(
                    StringConstants::POPUP_TITLE_NOTICE,
                    StringTable::GetFormatString(text, {{"DisPatchName", StringTable::GetString(row->Name)}}))
                .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
    }
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::DispatchUpgradeRequest{.Type = NetworkMessages::DispatchTypeText(row->Type)});
    co_await request;
    // A refusal that comes as an answer changes nothing either.
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    request.Result().Apply();
    // Waits until the result popup is done. The new level is applied after that, and the list is
    // rebuilt last because UpdateList picks rows by the level in the user data.
    co_await DevelopResultPopup()->Open(row);
    request.Result().ApplyLevel(row->Type);
    UpdateList();
}

Routine MainDispatchDevelopPanel::TutoJewelUpgrade()
{
    // Picks the row the same way as UpdateList, so level 0 and level 1 both start from the level 1
    // row.
    const DispatchRow row = RowAt(DispatchType::Jewel, std::max(GetLevel(DispatchType::Jewel), 1));
    if (!row)
    {
        // Even without a row the routine gives up one frame before it ends, so it does not
        // complete at once.
        co_await NextFrame();
        co_return;
    }
    co_await CoWaitForUpgrade(row, false);
}
