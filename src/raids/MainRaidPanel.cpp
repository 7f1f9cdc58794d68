#include "raids/MainRaidPanel.h"

#include "core/assets/BundleNames.h"
#include "core/state/Lessons.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/RaidMessages.h"
#include "raids/PrepareRaidBattleDialog.h"
#include "raids/RaidBossList.h"
#include "raids/RaidPopups.h"
#include "raids/RaidTabInfo.h"
#include "ui/popups/PopupBase.h"

REGISTER_COMPONENT(MainRaidPanel);

namespace
{
} // namespace

void MainRaidPanel::Describe(Members<MainRaidPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mTabInfo)).Field(NAMED(mPrepareDialog));
    m.Field(NAMED(mText_Empty)).Field(NAMED(mPopupReward)).Action(NAMED(OnClickCell)).Action(NAMED(Close));
}

void MainRaidPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    mScrollView->IsSelectedFunc = [this](const RaidRow& row) { return row == mLastSelectedData ? 1 : 0; };
}

const std::vector<RaidRow>& MainRaidPanel::Bosses() const
{
    return mScrollView->CellData();
}

WindowResult<> MainRaidPanel::OpenPanel()
{
    if (!mResult)
        mResult = OpenWindow();
    const WindowResult<> result = mResult;
    OnToRoot = [this] { return Close(); };
    if (const Ref<Lessons> lessons = Lessons::Instance())
        if (lessons->CheckTutorialAvailable(TUTORIAL_TARGET::FIRST_RAID_ARENA))
            lessons->StartTutorial(TUTORIAL_TARGET::FIRST_RAID_ARENA);
    mLastSelectedData = nullptr;
    Start(CoWaitForRaidData());
    return result;
}

void MainRaidPanel::InfoUpdate()
{
    mLastSelectedData = nullptr;
    Start(CoWaitForRaidData());
}

Routine MainRaidPanel::CoWaitForRaidData()
{
    mText_Empty->SetActive(false);
    mScrollView->Owner().SetActive(false);
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::FriendRaidListRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::FriendRaidListResponse& answer = request.Result();
    answer.Apply();
    mTabInfo->Open(answer.MyRank);
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(answer.FriendRaidInfos);
    mText_Empty->SetActive(answer.FriendRaidInfos.empty());
    mLastSelectedData = nullptr;
    freeTickCount = answer.RaidInfo ? answer.RaidInfo->FreeTicket : 0;
}

void MainRaidPanel::OnClickCell(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= Bosses().size())
        return;
    mLastSelectedData = Bosses()[index];
    if (mLastSelectedData->CanRecvReward)
    {
        Start(CoRequestReward(mLastSelectedData->FindUserID, mLastSelectedData->RaidID));
        return;
    }
    mScrollView->UpdateSelection();
    mPrepareDialog->Open(mLastSelectedData, freeTickCount);
}

Routine MainRaidPanel::CoRequestReward(uint64_t finderId, uint64_t raidId)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::RaidRewardRequest{.RaidFinderId = finderId, .RaidId = raidId});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::RaidRewardResponse& answer = request.Result();
    answer.Apply();
    co_await mPopupReward->Open(answer.FindReward, answer.RankReward, answer.LastHitReward);
    std::vector<RaidRow> rows = Bosses();
    std::erase(rows, mLastSelectedData);
    mScrollView->SetCellData(std::move(rows));
    mText_Empty->SetActive(Bosses().empty());
    mLastSelectedData = nullptr;
}

bool MainRaidPanel::Close()
{
    if (mPrepareDialog->IsActiveAndEnabled())
        mPrepareDialog->Close();
    SetCanvasVisible(false);
    mPrepareDialog->Close();
    mResult.Finish();
    return true;
}

void MainRaidPanel::OnBackButton()
{
    if (mPrepareDialog->Owner().IsActive())
        mPrepareDialog->Close();
    Close();
    CloseWindow();
}
