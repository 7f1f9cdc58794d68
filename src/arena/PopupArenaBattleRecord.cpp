/*
 * Fills two lists, battle records and replays, one tab at a time, and lets the selected row decide
 * which of the retry, replay and share buttons work. Opening the window or changing the tab starts
 * a routine that drops the selection, hides both lists, asks the server and hands the rows to
 * ShowRows. OnClickCell keeps the chosen row in mLastSelectedData, which the button handlers read
 * later. Every way of watching a replay ends in CoShowReplay, which stores the loaded battle in
 * GameInstance and then changes the scene.
 */
#include "arena/PopupArenaBattleRecord.h"
#include "arena/ArenaBattleRecordList.h"

#include "arena/ArenaBattleRecordList.h"
#include "arena/ArenaBattles.h"
#include "arena/PopupArenaLoading.h"
#include "battle/flows/ReplayHelper.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/io/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "shell/MainWindowLinker.h"
#include "ui/controls/TabGroup.h"
#include "ui/overlays/ToastManager.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupArenaBattleRecord);

namespace
{
constexpr int kTextCopied = 3186;

constexpr int kTextSharedTitle = 3187;

constexpr int kTextSharedMessage = 3188;

constexpr int kTextSharedPlaceholder = 3189;

constexpr int kTextNoTeam = 700007;

// Any other tab index is treated as the replay tab.
constexpr int kRecordsTab = 0;

constexpr float kToastSeconds = 1;

// Longer than any key that this game builds.
constexpr int kLongestKey = 120;
} // namespace

// Goes back to the panel that CoShowReplay stored in ReturnType when the replay was started.
void ArenaReplayBattleInfo::MoveToMainContents()
{
    MainWindowLinker::Goto(ReturnType);
}

void PopupArenaBattleRecord::Describe(Members<PopupArenaBattleRecord>& m)
{
    m.Base<WindowBase>().Field(NAMED(mRecordScrollView)).Field(NAMED(mReplayScrollView));
    m.Field(NAMED(mButton_Retry)).Field(NAMED(mButton_Replay)).Field(NAMED(mButton_Share));
    m.Field(NAMED(mArenaLoading)).Field(NAMED(mText_Empty)).Field(NAMED(mTabGroup));
    m.Action(NAMED(Close)).Action(NAMED(OnTabClicked)).Action(NAMED(OnClickCell)).Action(NAMED(OnClickRetry));
    m.Action(NAMED(OnShowReplayButton)).Action(NAMED(OnShareReplayToClipboard));
    m.Action(NAMED(OnClickPlaySharedReplay));
}

WindowResult<bool> PopupArenaBattleRecord::Open(bool isColosseum)
{
    // Set before the first load starts, because CoWaitForRecordDatas picks its request by this
    // flag.
    mColosseum = isColosseum;
    const WindowResult<bool> result = OpenWindow();
    // Rows are compared by pointer, so only the very row stored by OnClickCell is highlighted, not
    // another with equal contents.
    for (const Ref<ArenaBattleRecordScrollView>& list : {mRecordScrollView, mReplayScrollView})
        list->IsSelectedFunc = [this](const Shared<ArenaBattleRecordData>& row) {
            return row == mLastSelectedData ? 1 : 0;
        };
    mCurrentTab = kRecordsTab;
    // The callback is left out because the first load is started just below; going through
    // OnTabClicked would start it as well.
    mTabGroup->SelectTabWithoutCallback(kRecordsTab);
    Start(CoWaitForRecordDatas());
    return result;
}

void PopupArenaBattleRecord::OnTabClicked(int index)
{
    mCurrentTab = index;
    // Stops a load still waiting for its reply, which could otherwise show the other tab's list
    // over this one.
    StopAllRoutines();
    Start(index == kRecordsTab ? CoWaitForRecordDatas() : CoWaitForReplayDatas());
}

Ref<ArenaBattleRecordScrollView> PopupArenaBattleRecord::CurrentList() const
{
    return mCurrentTab == kRecordsTab ? mRecordScrollView : mReplayScrollView;
}

void PopupArenaBattleRecord::ShowRows(Ref<ArenaBattleRecordScrollView> list,
                                      std::vector<Shared<ArenaBattleRecordData>> rows)
{
    // Reads rows before they are moved into the list below; afterwards the vector can't be relied
    // on to tell whether it was empty.
    mText_Empty->Owner().SetActive(rows.empty());
    list->Owner().SetActive(true);
    list->SetCellData(std::move(rows));
    list->ReloadData(true);
    CheckRevenge(true, true);
    CheckReplay();
}

Routine PopupArenaBattleRecord::CoWaitForRecordDatas()
{
    // The old selection belongs to rows about to be replaced, so it goes before the buttons are
    // worked out again.
    mLastSelectedData = nullptr;
    for (const Ref<Object>& hidden : {Ref<Object>(mRecordScrollView->Owner()), Ref<Object>(mReplayScrollView->Owner()),
                                      Ref<Object>(mText_Empty->Owner())})
        hidden->SetActive(false);
    // Passing a win turns the retry button off, whatever the other argument says.
    CheckRevenge(true, true);
    CheckReplay();
    std::vector<Shared<ArenaBattleRecordData>> rows;
    if (mColosseum)
    {
        auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ColosseumBattleRecordRequest{});
        co_await request;
        // After a failed request both lists and the empty notice stay hidden, and the buttons stay
        // off.
        if (!request.IsSucceeded())
            co_return;
        rows = request.Result().List_Datas;
    }
    else
    {
        auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaBattleRecordRequest{});
        co_await request;
        if (!request.IsSucceeded())
            co_return;
        rows = request.Result().List_Datas;
    }
    // Null rows are dropped here so that the loop below and OnClickCell can use a row without
    // testing it.
    std::erase(rows, nullptr);
    for (const Shared<ArenaBattleRecordData>& row : rows)
        row->IsColosseum = mColosseum;
    ShowRows(mRecordScrollView, std::move(rows));
}

// Works like CoWaitForRecordDatas, but sends the same request whether the window was opened for
// the arena or the colosseum.
Routine PopupArenaBattleRecord::CoWaitForReplayDatas()
{
    mLastSelectedData = nullptr;
    for (const Ref<Object>& hidden : {Ref<Object>(mRecordScrollView->Owner()), Ref<Object>(mReplayScrollView->Owner()),
                                      Ref<Object>(mText_Empty->Owner())})
        hidden->SetActive(false);
    CheckRevenge(true, true);
    CheckReplay();
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaBattleReplayRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    std::vector<Shared<ArenaBattleRecordData>> rows = request.Result().List_Datas;
    std::erase(rows, nullptr);
    ShowRows(mReplayScrollView, std::move(rows));
}

void PopupArenaBattleRecord::OnClickCell(int index)
{
    // The index counts within the list of the current tab. With three rows 0 to 2 pass, while -1
    // and 3 are ignored and leave the selection as it was.
    const Ref<ArenaBattleRecordScrollView> list = CurrentList();
    if (index < 0 || index >= std::ssize(list->CellData()))
        return;
    mLastSelectedData = list->CellData()[index];
    mRecordScrollView->UpdateSelection();
    mReplayScrollView->UpdateSelection();
    CheckRevenge(mLastSelectedData->Win, mLastSelectedData->CanRevenge);
    CheckReplay();
}

void PopupArenaBattleRecord::CheckRevenge(bool isWin, bool canRevenge)
{
    // All three conditions must hold: a lost battle with CanRevenge set enables the button on the
    // records tab, but the same row on the replay tab does not.
    mButton_Retry->Interactable = !isWin && mCurrentTab == kRecordsTab && canRevenge;
}

void PopupArenaBattleRecord::CheckReplay()
{
    // No selection counts as no replay, so both buttons are off until a row is chosen.
    const bool hasReplay = mLastSelectedData && ReplayFiles::IsValidPrefix(mLastSelectedData->ReplayData);
    mButton_Replay->Interactable = hasReplay;
    mButton_Share->Interactable = hasReplay;
}

void PopupArenaBattleRecord::OnClickRetry()
{
    if (!mLastSelectedData || !mButton_Retry->Interactable)
        return;
    if (!ArenaBattles::HasArenaTeam())
    {
        ToastManager::Show(kTextNoTeam, kToastSeconds);
        return;
    }
    if (ArenaBattles::OfferTicketsIfShort())
        return;
    const auto& opponent = mLastSelectedData->OpponentInfo;
    // A row without opponent data still starts the battle, with opponent id 0 and a default
    // nation; the record's own id goes along as the revenge id.
    Start(CoWaitForArenaStart(mLastSelectedData->Id, opponent ? opponent->Id : 0,
                              opponent ? opponent->Nation : SupportedCountry{}));
}

// A revenge counts as a battle of the world, whichever nation the opponent is of.
Routine PopupArenaBattleRecord::CoWaitForArenaStart(uint64_t battleId, uint64_t opponentId,
                                                    SupportedCountry opponentNation)
{
    co_await ArenaBattles::CoStart({.RevengeId = battleId, .TargetCountry = opponentNation, .TargetId = opponentId},
                                   Enumerations::ArenaBattleType::World, Enumerations::ArenaTabType::Ranking,
                                   SupportedCountry::UNDEFINED, mArenaLoading);
}

void PopupArenaBattleRecord::OnShowReplayButton()
{
    if (mLastSelectedData && ReplayFiles::IsValidPrefix(mLastSelectedData->ReplayData))
        Start(CoShowReplay(mLastSelectedData->ReplayData, true));
}

// Runs the static routine on the linker, so no record window has to be open to watch a replay.
void MainWindowLinker::WatchReplay(std::string key, Enumerations::MainPanelType returnTo)
{
    Start(PopupArenaBattleRecord::CoShowReplay(std::move(key), false, returnTo));
}

Routine PopupArenaBattleRecord::CoShowReplay(std::string key, bool calculateReverse,
                                             Enumerations::MainPanelType returnTo)
{
    // A null result ends the routine here, with the current scene left in place.
    const Shared<ArenaReplayBattleInfo> info = co_await ReplayHelper::CoLoadReplayBattleInfo(std::move(key), true);
    if (!info)
        co_return;
    info->ReturnType = returnTo;
    // The sides are swapped only if asked for and the recorded opponent bears the player's name,
    // meaning that the player was the one attacked.
    const Shared<UserData>& user = DataManager::UserData();
    info->ReversePosition =
        calculateReverse && user && info->Replay.OpponentInfo && user->UserName == info->Replay.OpponentInfo->Name;
    GameInstance::SetBattleInfo(info);
    GameInstance::Get()->ChangeSceneAsync("NetworkBattleScene");
}

void PopupArenaBattleRecord::OnShareReplayToClipboard()
{
    if (!mLastSelectedData || !ReplayFiles::IsValidPrefix(mLastSelectedData->ReplayData))
        return;
    Clipboard::SetText(mLastSelectedData->ReplayData);
    ToastManager::Show(kTextCopied, kToastSeconds);
}

void PopupArenaBattleRecord::OnClickPlaySharedReplay()
{
    Start(CoShowSharedReplay());
}

Routine PopupArenaBattleRecord::CoShowSharedReplay()
{
    // The text is shared with the callback, so it outlives this routine if a tab change stops it
    // while the prompt is still open.
    auto typed = MakeShared<std::string>();
    const WindowResult<bool> answer = MainWindowLinker::Instance()->OpenTextInput(
        kTextSharedTitle, kTextSharedMessage, kTextSharedPlaceholder, kLongestKey,
        [typed](std::string text) { *typed = std::move(text); });
    co_await answer;
    if (answer.Value() && !typed->empty())
        co_await CoShowReplay(*typed, false);
}
