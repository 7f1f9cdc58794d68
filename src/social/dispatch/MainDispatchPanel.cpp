/*
 * Runs the main dispatch window: two tabs of rows, Jewel and Training, with sending, collecting,
 * cancelling and development started from here. Opening requests the running dispatches from the
 * server, attaches them to the shared table rows and then fills the list of the current tab. The
 * tab lists point at those same rows, so a dispatch attached to the table shows up in them. After
 * a send popup, a collection or a cancel the list is requested again, which also rebuilds the ids
 * of the souls that are away. A row's Data tells whether a dispatch runs on it, and it has to be
 * cleared by hand when that dispatch ends.
 */
#include "social/dispatch/MainDispatchPanel.h"

#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AppTracker.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/Reminders.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "net/NetworkManager.h"
#include "net/messages/DispatchMessages.h"
#include "shell/ShellOpeners.h"
#include "social/SocialOpeners.h"
#include "social/dispatch/DispatchList.h"
#include "social/dispatch/DispatchParts.h"
#include "social/dispatch/MainDispatchDevelopPanel.h"
#include "social/dispatch/PopupDispatchResult.h"
#include "social/dispatch/PopupDispatchSoulSetting.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupLayer.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/NoticeManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/window/UIAnimation.h"
#include <cmath>

REGISTER_COMPONENT(MainDispatchPanel);

using Enumerations::DispatchType;
using Enumerations::MainPanelType;
using namespace OptionalParts;
using namespace DispatchParts;

namespace
{
constexpr int kTextLocked = 700167;
constexpr int kTextNoPlace = 700178;
constexpr int kTextFinishNow = 700117;

Ref<PopupDispatchSoulSetting> TeamPopup()
{
    return MadeOnPopupLayer<PopupDispatchSoulSetting>("PopupDispatchSoulSetting");
}

Ref<PopupDispatchResult> ResultPopup()
{
    return MadeOnPopupLayer<PopupDispatchResult>("PopupDispatchResult");
}

} // namespace

void MainDispatchPanel::Describe(Members<MainDispatchPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mTabGroup)).Field(NAMED(mBtn_Notice));
    m.Field(NAMED(mBtn_NoticeDevelop)).Action(NAMED(OnValueChangedTab)).Action(NAMED(OnClickOpenDevelopArea));
    m.Action(NAMED(OnBackButton));
}

void MainDispatchPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // Sorts the unlocked rows into the two tab lists once, keeping table order. Other kinds go
    // into neither list.
    for (const auto& row : DataManager::Dispatchs().Values())
    {
        // Each row gets at least three soul places, with new ones set to 0, so places can be
        // addressed without checking how many the table gave.
        if (row->SoulProtos.size() < 3)
            row->SoulProtos.resize(3);
        if (row->IsLock())
            continue;
        if (row->Type == DispatchType::Jewel)
            mList_Jewel.push_back(row);
        else if (row->Type == DispatchType::Training)
            mList_Training.push_back(row);
    }
    // Marks rows above the player's level: at level 3, row 4 gives 1 and row 3 gives 0. It reads
    // mCurrentLevel when it is called, so the selection must be updated after that field changes.
    mScrollView->IsSelectedFunc = [this](const DispatchRow& row) { return row->Level > mCurrentLevel ? 1 : 0; };
}

WindowResult<> MainDispatchPanel::OpenPanel()
{
    const int unlock = DataManager::GameSettings().ContentsUnlockLevel_Dispatch;
    if (User().AccountLevel < unlock)
    {
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(kTextLocked, unlock);
        // The caller gets a result that is already finished, so awaiting it returns instead of
        // hanging on a window that was not opened.
        WindowResult<> done;
        done.Finish();
        return done;
    }
    const WindowResult<> result = OpenWindow();
    // Badges stay hidden until the server's list has arrived and SetNotice can decide on them.
    for (const auto& badge : mBtn_Notice)
        badge->SetActive(false);
    Show(mBtn_NoticeDevelop, false);
    // Set before CoWaitForList starts, because SetTabInfo uses it to choose the tab. The tab is
    // selected without its callback so that the list is not filled before the answer is in.
    mCurrentType = DispatchType::Jewel;
    mTabGroup->SelectTabWithoutCallback(0);
    Start(CoWaitForList());
    OnToRoot = [this] { return Close(); };
    return result;
}

bool MainDispatchPanel::Close()
{
    mList_SoulProtoID.clear();
    SetCanvasVisible(false);
    mResult.Finish();
    return true;
}

void MainDispatchPanel::OnBackButton()
{
    mList_SoulProtoID.clear();
    CloseWindow();
}

// Links each listed dispatch to its table row and returns the soul ids of all of them. Two
// dispatches with ids 11, 12 and 15 give 11, 12, 15.
std::vector<int> MainDispatchPanel::AttachListed(const std::vector<Shared<DispatchData>>& listed)
{
    // A row keeps what an earlier list attached until the player cancels or collects it here.
    std::vector<int> away;
    for (const auto& dispatch : listed)
    {
        std::ranges::copy(dispatch->List_ProtoID, std::back_inserter(away));
        // The ids were copied before this test, so souls on a dispatch of another kind still count
        // as away although no row is linked to it.
        if (dispatch->Type != DispatchType::Jewel && dispatch->Type != DispatchType::Training)
            continue;
        for (const auto& row : DataManager::Dispatchs().Values())
            if (row->Type == dispatch->Type && row->Level == dispatch->Level && !row->IsLock())
            {
                // Sets Data but does not clear it on rows missing from the list; the collect and
                // cancel routines have to do that themselves.
                row->Data = dispatch;
                break;
            }
    }
    return away;
}

Routine MainDispatchPanel::CoWaitForList()
{
    // The old state is taken down before the request. If it fails, the scroll view stays hidden,
    // the away ids stay empty and mLoaded stays false.
    mLoaded = false;
    mScrollView->Owner().SetActive(false);
    mList_SoulProtoID.clear();
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::DispatchListRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& answer = request.Result();
    // The server's time is taken over before the rows are attached and the cells are filled.
    NetworkManager::UpdateCurrentServerDate(answer.CurrentTime);
    Reminders::DispatchesListed()(answer.Dic_DispatchData);
    mList_SoulProtoID = AttachListed(answer.Dic_DispatchData);
    SetTabInfo();
    mLoaded = true;
}

void MainDispatchPanel::SetTabInfo()
{
    SetNotice();
    mScrollView->Owner().SetActive(true);
    // The callback is suppressed because ShowKind is called directly on the next line; otherwise
    // the list would be filled twice.
    mTabGroup->SelectTabWithoutCallback(mCurrentType == DispatchType::Training ? 1 : 0);
    ShowKind(mCurrentType == DispatchType::Training ? 1 : 0);
}

void MainDispatchPanel::ShowKind(int tabIndex)
{
    mCurrentType = tabIndex == 1 ? DispatchType::Training : DispatchType::Jewel;
    // Read from the user data on each call, so showing the tab again is enough to pick up a level
    // raised in the development window.
    mCurrentLevel = mCurrentType == DispatchType::Jewel ? User().DispatchJewelLevel : User().DispatchTrainingLevel;
    mScrollView->SetCellData(mCurrentType == DispatchType::Jewel ? mList_Jewel : mList_Training);
    // Comes after mCurrentLevel and the cell data are set, since the selection function depends on
    // both.
    mScrollView->UpdateSelection();
}

void MainDispatchPanel::OnValueChangedTab(int tabIndex)
{
    if (tabIndex == 0 || tabIndex == 1)
        ShowKind(tabIndex);
}

void MainDispatchPanel::SetNotice()
{
    const NoticeManager& notices = NoticeManager::Instance();
    const std::array kinds{DispatchType::Jewel, DispatchType::Training};
    // Badge 0 belongs to Jewel and badge 1 to Training; the loop stops at the shorter of the two
    // arrays. A badge lights up when something can be sent or a reward can be received.
    for (size_t index = 0; index < kinds.size() && index < mBtn_Notice.size(); ++index)
        mBtn_Notice[index]->SetActive(notices.CanSendDispatches(kinds[index]) ||
                                      notices.CanReceiveReward(kinds[index]));
    Show(mBtn_NoticeDevelop, notices.IsDevelopableDispatch());
}

const std::vector<DispatchRow>* MainDispatchPanel::GetCurrentList() const
{
    if (mCurrentType == DispatchType::Jewel)
        return &mList_Jewel;
    return mCurrentType == DispatchType::Training ? &mList_Training : nullptr;
}

DispatchRow MainDispatchPanel::curDispatchDataJewel() const
{
    // Returns the first unlocked Jewel row with a dispatch attached, in table order, or null when
    // none is running.
    const auto found = std::ranges::find_if(mList_Jewel, [](const DispatchRow& row) { return row->Data != nullptr; });
    return found != mList_Jewel.end() ? *found : nullptr;
}

DispatchRow MainDispatchPanel::curDispatchDataTrain() const
{
    const auto found =
        std::ranges::find_if(mList_Training, [](const DispatchRow& row) { return row->Data != nullptr; });
    return found != mList_Training.end() ? *found : nullptr;
}

void MainDispatchPanel::OnClickOpenSoulSetting(DispatchListCell& cell)
{
    // Ignores an empty cell, a row that already has a dispatch and a row above the player's level.
    if (!cell.CurrentData || cell.CurrentData->Data || cell.CurrentData->Level > mCurrentLevel)
        return;
    if (NoticeManager::Instance().CanSendDispatches(cell.CurrentData->Type))
        Start(CoWaitSettingPopup(cell.CurrentData));
    else
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextNoPlace);
}

Routine MainDispatchPanel::CoWaitSettingPopup(DispatchRow row)
{
    co_await TeamPopup()->Open(mList_SoulProtoID, row);
    // The list is requested again however the popup ended, so a dispatch that was just sent gets
    // attached to its row.
    co_await CoWaitForList();
}

// Collects a dispatch, or finishes it early for gems when immediate is set. The order is
// confirmation, gem check, request, result popup, applying the answer and a fresh list; leaving
// before the request succeeds changes nothing on the row.
Routine MainDispatchPanel::CoWaitForEnd(DispatchRow row, int gems, int minutes, bool immediate, std::string title)
{
    if (!row || !row->Data)
        co_return;
    // A handle of its own, because row->Data may be replaced by a list answer while this routine
    // waits.
    const Shared<DispatchData> running = row->Data;
    if (immediate)
    {
        const WindowResult<bool> answer =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(title, kTextFinishNow)
                .SetPrice(Enumerations::StorePaymentType::Gem, InterfaceUtility::FormatCurrency(gems))
                .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
        if (InterfaceUtility::IsNotEnoughGem(gems))
        {
            PopupManager::Instance()->OpenLackGem();
            co_return;
        }
    }
    // An ordinary collection reports a gem price of 0, whatever value was passed in gems.
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::DispatchEndRequest{
        .ID = running->ID, .TotalMinutes = minutes, .ImmediateGem = immediate ? gems : 0});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& answer = request.Result();
    AnalyticsHelper::LogCustomEvent(running->Type == DispatchType::Jewel ? "Nbuy_dispatch_jewer_comp_user"
                                                                         : "Nbuy_dispatch_barracks_comp_user");
    std::vector<Shared<BaseSoulData>> souls;
    // Souls are taken from the user's own data by id; those the user does not have are skipped,
    // both for the popup and for the return from dispatch.
    for (const auto& [id, soul] : answer.Dic_Souls)
        if (const auto own = ValueOr(User().AvailableSouls, id))
        {
            souls.push_back(own);
            NetworkMessages::ReturnFromDispatch(id);
        }
    // The bonus is measured against the row that was collected.
    const int held = User().CashGem + User().BonusGem - (immediate ? gems : 0);
    const int mined =
        std::max(answer.PaidGem.value_or(User().CashGem) + answer.BonusGem.value_or(User().BonusGem) - held, 0);
    // The popup is awaited before the answer is applied and before the row is cleared, so it still
    // receives the row with its dispatch attached.
    co_await ResultPopup()->Open(answer.Dic_Items, souls, row->GetExp, row, mined);
    answer.Apply();
    // The places and Data must be cleared before the list is requested, because AttachListed would
    // leave a finished dispatch on the row.
    row->SoulProtos.assign(3, 0);
    row->Data = nullptr;
    co_await CoWaitForList();
}

Routine MainDispatchPanel::CoWaitCancel(DispatchRow row)
{
    if (!row || !row->Data)
        co_return;
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::DispatchCancelRequest{.ID = row->Data->ID});
    co_await request;
    // A refusal that comes as an answer changes nothing either.
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    // Runs only after the server has accepted the cancel. Each soul is returned before its place
    // is set to 0, as the id is lost afterwards.
    for (int& soul : row->SoulProtos)
    {
        NetworkMessages::ReturnFromDispatch(soul);
        soul = 0;
    }
    row->Data = nullptr;
    co_await CoWaitForList();
}

Routine MainDispatchPanel::CoWaitDevelop()
{
    // Without a hub the development window is not opened. Either way the current tab is shown
    // again, so rows unlocked by a raised level lose their mark.
    if (ShellOpeners::HasHub())
        co_await SocialOpeners::MainDispatchDevelopPanel()->Open();
    ShowKind(mCurrentType == DispatchType::Training ? 1 : 0);
}

void MainDispatchPanel::OnFocusIn(bool fromBackground)
{
    PanelWindow<>::OnFocusIn(fromBackground);
    // Only the badges are refreshed on focus; the rows keep the data of the last list answer.
    SetNotice();
}
