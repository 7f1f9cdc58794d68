#include "arena/MainArenaPanel.h"

#include "arena/ArenaBattles.h"
#include "arena/PopupArenaBattleRecord.h"
#include "arena/PopupArenaLoading.h"
#include "arena/widgets/ArenaBoxContents.h"
#include "arena/widgets/ArenaRewardBoxes.h"
#include "arena/widgets/PopupUserInfo.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/assets/BundleNames.h"
#include "core/data/ArenaRules.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "shell/MainWindowLinker.h"
#include "ui/controls/TabGroup.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/OptionalParts.h"

REGISTER_COMPONENT(MainArenaPanel);

using Enumerations::ArenaBattleType;
using Enumerations::ArenaTabType;
using Enumerations::StageType;
using OptionalParts::Show;

namespace
{
constexpr int kTextTitle = 3004;
constexpr int kTextClosed = 2199;
constexpr int kTextFreeTickets = 3336;
constexpr int kTextUnlock = 600027;
constexpr int kWorld = 999;

const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::Arena,
                                          [](MainWindowLinker& hub) { hub.ArenaPanel()->Open(ArenaTabType::Ranking); });
} // namespace

Ref<MainArenaPanel> MainWindowLinker::ArenaPanel()
{
    return LoadedScreen<MainArenaPanel>(BundleNames::ContentsArena, "MainArenaPanel");
}

void ArenaBattleInfo::MoveToMainContents()
{
    if (const Ref<MainWindowLinker> hub = MainWindowLinker::Instance())
        hub->ArenaPanel()->Open(TabType);
}

void MainArenaPanel::Describe(Members<MainArenaPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mUserInfo)).Field(NAMED(mArenaRewardBoxGroup)).Field(NAMED(mArenaLoading));
    m.Field(NAMED(mScrollViewRanking)).Field(NAMED(mScrollViewFriends)).Field(NAMED(mScrollViewWorldRanking));
    m.Field(NAMED(myRankingInfo)).Field(NAMED(MyNationRankingInfo)).Field(NAMED(WorldNationRankingInfo));
    m.Field(NAMED(mPopupTierInfo))
        .Field(NAMED(mPopupBattleRecord))
        .Field(NAMED(mPopupWorldBattleRecord))
        .Field(NAMED(RewardBoxInfo))
        .Field(NAMED(mMainTabGroup))
        .Field(NAMED(mRankingInfoTabGroup));
    m.Field(NAMED(mRankingPanel)).Field(NAMED(mWorldRankingPanel)).Optional(NAMED(mButton_StartBattle));
    m.Field(NAMED(mText_InitTime)).Optional(NAMED(mText_BattleFreeRemainCnt)).Optional(NAMED(mText_BattlePriceCnt));
    m.Optional(NAMED(mText_BattlePriceCntFast)).Optional(NAMED(ButtonBoxRoutine)).Optional(NAMED(mText_Empty));
    m.Action(NAMED(OnMainTabChanged)).Action(NAMED(OnRankingInfoTabChanged)).Action(NAMED(OnStartBattleButton));
    m.Action(NAMED(OnclickRandomstart)).Action(NAMED(OnClickArenaCell)).Action(NAMED(OnClickMyInfo));
    m.Action(NAMED(OnClickWorldRankInfo)).Action(NAMED(OnClickTierInfo)).Action(NAMED(OnClickBattleRecord));
    m.Action(NAMED(OnClickArenaShopOpen)).Action(NAMED(OnClickBoxRoutine)).Action(NAMED(OnBackButton));
}

std::string MainArenaPanel::CountdownText(TimeSpan left)
{
    if (left < TimeSpan())
        left = TimeSpan();
    if (left.Days() >= 1)
        return Format("D-{0}", left.Days());
    // The hours read one less than are left, as the season's tally takes the last one; never below zero.
    return Format("D-{0:D2}:{1:D2}:{2:D2}", std::max(0, left.Hours() - 1), left.Minutes(), left.Seconds());
}

void MainArenaPanel::Open(ArenaTabType tab)
{
    Show(ButtonBoxRoutine, DataManager::UserData()->GetMontyType() != UserData::MonthBuyType{});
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
        const WindowResult<bool> notice =
            PopupManager::Instance()->Open().SetSample(kTextTitle, kTextClosed).AsyncResult();
        co_await notice;
        Close();
        co_return;
    }
    Clear();
    OpenWindow();
    answer.Apply();
    mUserInfo->Open();
    mArenaRewardBoxGroup->Open(StageType::ARENA, answer.Boxes);
    mMainTabGroup->SelectTabWithoutCallback(static_cast<int>(mCurrentArenaTab));
    OnMainTabChanged(static_cast<int>(mCurrentArenaTab));
    OnToRoot = [this] { return Close(); };

    _resetDate = ArenaRules::SeasonEnd(DateTime::UtcNow());
    UpdateCountdown();
    arenaFreeTicket = DataManager::UserData()->ArenaInfo->FreeTicket;
    OptionalParts::SetText(
        mText_BattleFreeRemainCnt,
        StringTable::GetFormatString(
            kTextFreeTickets, {{"NOW", arenaFreeTicket}, {"TOTAL", DataManager::GameSettings().ArenaDailyFreeTicket}}));
    const std::string price = arenaFreeTicket >= 1 ? "0" : ToText(ARENA_COST_TICK);
    OptionalParts::SetText(mText_BattlePriceCnt, price);
    OptionalParts::SetText(mText_BattlePriceCntFast, price);
}

void MainArenaPanel::Clear()
{
    mCurrentSelectNation = SupportedCountry::UNDEFINED;
    mScrollViewRanking->SetCellData({});
    mMainTabGroup->SelectTabWithoutCallback(0);
    mRankingInfoTabGroup->SelectTabWithoutCallback(0);
    mRankingPanel->SetActive(true);
    mWorldRankingPanel->SetActive(false);
}

bool MainArenaPanel::Close()
{
    SetCanvasVisible(false);
    mUserInfo->Close();
    mResult.Finish();
    return true;
}

void MainArenaPanel::OnBackButton()
{
    Close();
    CloseWindow();
}

void MainArenaPanel::OnUpdate()
{
    if (IsCanvasActive())
        UpdateCountdown();
}

void MainArenaPanel::UpdateCountdown()
{
    mLeftTime = _resetDate - DateTime::UtcNow();
    mText_InitTime->SetText(CountdownText(mLeftTime));
}

void MainArenaPanel::UnlockTabs()
{
    mMainTabGroup->InteractableTab(true);
    mRankingInfoTabGroup->InteractableTab(true);
}

void MainArenaPanel::OnMainTabChanged(int index)
{
    mRankingPanel->SetActive(false);
    mWorldRankingPanel->SetActive(false);
    mCurrentArenaTab = static_cast<ArenaTabType>(index);
    mMainTabGroup->InteractableTab(false);
    if (mCurrentArenaTab == ArenaTabType::Nation)
    {
        mWorldRankingPanel->SetActive(true);
        Start(CoLoadWorldRanking());
        return;
    }
    mBattleType = ArenaBattleType::World;
    mRankingPanel->SetActive(true);
    mRankingInfoTabGroup->SelectTabWithoutCallback(0);
    OnRankingInfoTabChanged(0);
}

void MainArenaPanel::OnRankingInfoTabChanged(int index)
{
    mRankingInfoTabGroup->InteractableTab(false);
    OptionalParts::Show(mText_Empty, false);
    mScrollViewRanking->Owner().SetActive(index != 2);
    mScrollViewFriends->Owner().SetActive(index == 2);
    switch (index)
    {
    case 0:
        mBattleType = ArenaBattleType::World;
        Start(CoLoadRanking(kWorld));
        break;
    case 1:
        mBattleType = ArenaBattleType::Local;
        Start(CoLoadRanking(static_cast<int>(DataManager::AccountNation)));
        break;
    default:
        mBattleType = ArenaBattleType::Friends;
        Start(CoLoadFriendInfo());
        break;
    }
}

Routine MainArenaPanel::CoLoadRanking(int nationId)
{
    // A failed list still frees the tabs, or the player could choose no other.
    const ScopeGuard unlock([this] { UnlockTabs(); });
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaRankRequest{{.NationId = nationId}},
                                                          {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ArenaRankResponse& answer = request.Result();
    if (nationId == kWorld)
    {
        for (const Shared<ArenaRankData>& row : answer.RankerList)
            row->Rank = row->WorldRank;
        if (answer.MyRank)
            answer.MyRank->Rank = answer.MyRank->WorldRank;
    }
    mScrollViewRanking->SetCellData(answer.RankerList);
    OptionalParts::Show(mText_Empty, answer.RankerList.empty());
    if (answer.MyRank)
        myRankingInfo->UpdateContent(answer.MyRank);
}

Routine MainArenaPanel::CoLoadFriendInfo()
{
    const ScopeGuard unlock([this] { UnlockTabs(); });
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaFriendRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    mScrollViewFriends->SetCellData(ArenaLists::FriendOrder(request.Result().RankerList));
    OptionalParts::Show(mText_Empty, mScrollViewFriends->CellData().empty());
}

Routine MainArenaPanel::CoLoadWorldRanking()
{
    const ScopeGuard unlock([this] { UnlockTabs(); });
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaNationRankRequest{{.NationId = 0}},
                                                          {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const std::vector<Shared<ArenaRankData>>& rows = request.Result().NationRankList;
    const auto mine = std::ranges::find_if(
        rows, [](const Shared<ArenaRankData>& row) { return row->Nation == DataManager::AccountNation; });
    // A nation that has not fought yet has no row of its own.
    MyNationRankingInfo->Owner().SetActive(mine != rows.end());
    if (mine != rows.end())
        MyNationRankingInfo->UpdateContent(*mine);
    WorldNationRankingInfo->UpdateRandomContents();
    mScrollViewWorldRanking->SetCellData(rows);
}

void MainArenaPanel::UpdateWorldScrollView()
{
    mScrollViewWorldRanking->UpdateCells();
    MyNationRankingInfo->UpdateContents();
    WorldNationRankingInfo->UpdateRandomContents();
}

void MainArenaPanel::OnStartBattleButton()
{
    if (!mStarting)
        Start(CoStartBattleButton());
}

void MainArenaPanel::OnclickRandomstart()
{
    mCurrentSelectNation = SupportedCountry::UNO;
    OnStartBattleButton();
}

Routine MainArenaPanel::CoStartBattleButton()
{
    mStarting = true;
    const ScopeGuard done([this] { mStarting = false; });
    if (!co_await ArenaBattles::CoConfirmFullBoxes(!mArenaRewardBoxGroup->IsArenaRewardBoxEmpty()))
        co_return;
    const UserData& user = *DataManager::UserData();
    const Shared<PartyData> team = ValueOr(user.ArenaParties, "1");
    if (!team || std::ranges::none_of(team->SoulIDs, [](uint64_t id) { return id != 0; }))
        co_return;
    if (!user.HasArenaFreeTicket() && mBattleType != ArenaBattleType::Friends && ArenaBattles::OfferTicketsIfShort())
        co_return;
    if (mCurrentSelectNation == SupportedCountry::UNDEFINED)
        mCurrentSelectNation = SupportedCountry{};
    // The window never starts a friend battle: the opponent's nation decides the kind.
    co_await ArenaBattles::CoStart({.TargetCountry = mCurrentSelectNation}, ArenaBattleType::World, mCurrentArenaTab,
                                   mCurrentSelectNation, mArenaLoading);
}

void MainArenaPanel::OnClickArenaCell(int index)
{
    const Ref<ArenaRankingScrollView> list =
        mBattleType == ArenaBattleType::Friends ? mScrollViewFriends : mScrollViewRanking;
    if (index < 0 || index >= std::ssize(list->CellData()))
        return;
    list->UpdateSelection();
    MainWindowLinker::Instance()->UserInfoPopup()->Open(mCurrentArenaTab, list->CellData()[static_cast<size_t>(index)],
                                                        false);
}

void MainArenaPanel::OnClickMyInfo()
{
    MainWindowLinker::Instance()->UserInfoPopup()->Open(mCurrentArenaTab, myRankingInfo->RankData(), false);
}

void MainArenaPanel::WorldBattleInfo(SupportedCountry nation)
{
    mPopupWorldBattleRecord->Open(nation, false);
}

void MainArenaPanel::OnClickWorldRankInfo()
{
    WorldBattleInfo(DataManager::AccountNation);
}

void MainArenaPanel::OnClickTierInfo()
{
    mPopupTierInfo->Open();
}

void MainArenaPanel::OnClickBattleRecord()
{
    mPopupBattleRecord->Open(false);
}

void MainArenaPanel::OnClickArenaShopOpen()
{
    MainWindowLinker::Instance()->OpenStore(Enumerations::StoreDisplayAreaType::ARENAPOINT);
}

void MainArenaPanel::OnClickBoxRoutine()
{
    RewardBoxInfo->Open(StageType::ARENA);
}

void MainArenaPanel::OnclickTuto()
{
    mMainTabGroup->SelectTabWithoutCallback(static_cast<int>(ArenaTabType::Nation));
    OnMainTabChanged(static_cast<int>(ArenaTabType::Nation));
}
