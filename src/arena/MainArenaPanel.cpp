/*
 * Runs the arena window: its tabs for player and nation rankings, the player's info, the reward
 * boxes and the start of a battle. Open stores the wanted tab and checks the level, then
 * OpenNewPanel asks the server and builds the window from the answer. Changing a main tab locks
 * the tabs until its list has arrived, and UnlockTabs frees them. The nation chosen in the ranking
 * is held by the window and passed to the battle start.
 */
#include "arena/MainArenaPanel.h"

#include "arena/ArenaBattles.h"
#include "arena/ArenaBoxContents.h"
#include "arena/ArenaOpeners.h"
#include "arena/ArenaRewardBoxes.h"
#include "arena/ArenaTabUserInfo.h"
#include "arena/ArenaTierIcon.h"
#include "arena/PopupArenaLoading.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/assets/BundleNames.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/Button.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "shell/ShellOpeners.h"
#include "store/StoreOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/PlayerChecks.h"

REGISTER_COMPONENT(MainArenaPanel);

using Enumerations::ArenaBattleType;
using Enumerations::ArenaTabType;
using Enumerations::StageType;
using OptionalParts::Show;

namespace
{
constexpr int kTextClosed = 2199;
constexpr int kTextUnlock = 600027;

} // namespace

void ArenaBattleInfo::MoveToMainContents()
{
    if (ShellOpeners::HasHub())
        ArenaOpeners::ArenaPanel()->Open(TabType);
}

void MainArenaPanel::Describe(Members<MainArenaPanel>& m)
{
    m.Base<ArenaSeasonPanel>().Field(NAMED(mUserInfo)).Optional(NAMED(mButton_StartBattle));
    m.Optional(NAMED(mText_BattleFreeRemainCnt));
    m.Action(NAMED(OnMainTabChanged)).Action(NAMED(OnStartBattleButton)).Action(NAMED(OnclickRandomstart));
    m.Action(NAMED(OnClickArenaCell)).Action(NAMED(OnClickArenaShopOpen));
}

void MainArenaPanel::Open(ArenaTabType tab)
{
    EnableBoxRoutine();
    // Stored before the request, because OpenNewPanel selects this tab once the answer is in.
    mCurrentArenaTab = tab;
    OnToRoot = [this] { return Close(); };
    const int unlockLevel = DataManager::GameSettings().ContentsUnlockLevel_Arena;
    if (DataManager::UserData()->AccountLevel < unlockLevel)
    {
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(kTextUnlock, unlockLevel);
        return;
    }
    Start(OpenNewPanel());
}

Routine MainArenaPanel::OpenNewPanel()
{
    Show(mButton_StartBattle, true);
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaInfoRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ArenaInfoResponse& answer = request.Result();
    if (answer.ArenaStatus != Enumerations::ContentsStatus::Open)
    {
        co_await CoShowClosed(kTextClosed);
        co_return;
    }
    // Clears the last visit's list and choice before the window shows, so they are not seen while
    // new data loads.
    Clear();
    OpenWindow();
    // Applied before the parts below read the user data, such as the free tickets in ArenaInfo.
    answer.Apply();
    mUserInfo->Open();
    mArenaRewardBoxGroup->Open(StageType::ARENA, answer.Boxes);
    mMainTabGroup->SelectTabWithoutCallback(static_cast<int>(mCurrentArenaTab));
    // Clear has put the tabs back to the first one, so the wanted tab is selected again and its
    // handler called by hand, which starts the loading.
    OnMainTabChanged(static_cast<int>(mCurrentArenaTab));
    OnToRoot = [this] { return Close(); };

    StartCountdown();
    arenaFreeTicket = DataManager::UserData()->ArenaInfo->FreeTicket;
    ShowTickets(mText_BattleFreeRemainCnt, arenaFreeTicket, DataManager::GameSettings().ArenaDailyFreeTicket,
                ARENA_COST_TICK);
}

void MainArenaPanel::Clear()
{
    // UNDEFINED stands for no particular nation, so the any-nation row is marked at each opening.
    mCurrentSelectNation = SupportedCountry::UNDEFINED;
    mScrollViewRanking->SetCellData({});
    mMainTabGroup->SelectTabWithoutCallback(0);
    mRankingInfoTabGroup->SelectTabWithoutCallback(0);
    mRankingPanel->SetActive(true);
    mWorldRankingPanel->SetActive(false);
}

void MainArenaPanel::CloseInfo()
{
    mUserInfo->Close();
}

void MainArenaPanel::UnlockTabs()
{
    // The main tabs wait for the lists too.
    mMainTabGroup->InteractableTab(true);
    ArenaSeasonPanel::UnlockTabs();
}

void MainArenaPanel::OnMainTabChanged(int index)
{
    mRankingPanel->SetActive(false);
    mWorldRankingPanel->SetActive(false);
    mCurrentArenaTab = static_cast<ArenaTabType>(index);
    // Locked while the list loads, so a second tab's list cannot be requested in the meantime.
    mMainTabGroup->InteractableTab(false);
    if (mCurrentArenaTab == ArenaTabType::Nation)
    {
        mWorldRankingPanel->SetActive(true);
        Start(CoLoadWorldRanking());
        return;
    }
    // Every tab other than Nation shows the player ranking, starting on its first inner tab.
    mBattleType = ArenaBattleType::World;
    mRankingPanel->SetActive(true);
    mRankingInfoTabGroup->SelectTabWithoutCallback(0);
    OnRankingInfoTabChanged(0);
}

Routine MainArenaPanel::CoLoadWorldRanking()
{
    // A failed list leaves the tabs locked until the window opens again.
    co_await CoLoadNationRanking();
    if (mNationsShown)
        UnlockTabs();
}

void MainArenaPanel::OnStartBattleButton()
{
    if (!mStarting)
        Start(CoStartBattleButton());
}

void MainArenaPanel::OnclickRandomstart()
{
    // Overwrites a nation picked in the ranking, then takes the same path as the normal start
    // button.
    mCurrentSelectNation = SupportedCountry::UNO;
    OnStartBattleButton();
}

Routine MainArenaPanel::CoStartBattleButton()
{
    mStarting = true;
    // Resets the flag at each early return too, so a declined popup leaves the button usable.
    const ScopeGuard done([this] { mStarting = false; });
    if (!co_await ArenaBattles::CoConfirmFullBoxes(!mArenaRewardBoxGroup->IsArenaRewardBoxEmpty()))
        co_return;
    const UserData& user = *DataManager::UserData();
    const Shared<PartyData> team = ValueOr(user.ArenaParties, "1");
    // Only team "1" fights here. A missing team or one whose soul ids are all 0 ends the start
    // without a message; a single id other than 0, as in 0, 0, 7, is enough.
    if (!team || std::ranges::none_of(team->SoulIDs, [](uint64_t id) { return id != 0; }))
        co_return;
    // Evaluated from left to right: the ticket offer is reached only without a free ticket and
    // outside friend battles, and when it returns true the start ends here.
    if (!user.HasArenaFreeTicket() && mBattleType != ArenaBattleType::Friends && ArenaBattles::OfferTicketsIfShort())
        co_return;
    if (mCurrentSelectNation == SupportedCountry::UNDEFINED)
        mCurrentSelectNation = SupportedCountry{};
    // The window never starts a friend battle: the opponent's nation decides the kind.
    co_await ArenaBattles::CoStart({.TargetCountry = mCurrentSelectNation}, std::nullopt, mCurrentArenaTab,
                                   mCurrentSelectNation, mArenaLoading);
}

void MainArenaPanel::OnClickArenaShopOpen()
{
    StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::ARENAPOINT);
}

void MainArenaPanel::OnclickTuto()
{
    // The enum value doubles as the tab's index, so the order of the tabs must match ArenaTabType.
    // The handler is called directly because this selection does not trigger it.
    mMainTabGroup->SelectTabWithoutCallback(static_cast<int>(ArenaTabType::Nation));
    OnMainTabChanged(static_cast<int>(ArenaTabType::Nation));
}
