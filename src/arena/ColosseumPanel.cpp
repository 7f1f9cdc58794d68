#include "arena/ColosseumPanel.h"

#include "arena/ArenaBattles.h"
#include "arena/MainArenaPanel.h"
#include "arena/PopupArenaBattleRecord.h"
#include "arena/PopupArenaLoading.h"
#include "arena/widgets/ArenaBoxContents.h"
#include "arena/widgets/ArenaRewardBoxes.h"
#include "arena/widgets/PopupUserInfo.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/ArenaRules.h"
#include "core/data/records/ItemProto.h"
#include "core/state/ColosseumData.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "items/widgets/ItemRepresentationExtension.h"
#include "net/NetworkManager.h"
#include "net/messages/ColosseumMessages.h"
#include "shell/MainWindowLinker.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/OptionalParts.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(ColosseumMyInfoTab);
REGISTER_COMPONENT(ColosseumPanel);

using Enumerations::ArenaBattleType;
using Enumerations::ArenaTabType;
using Enumerations::StageType;

namespace
{
constexpr int kTextTitle = 3004;
constexpr int kTextClosed = 700272;
constexpr int kTextFreeTickets = 3336;
constexpr int kTextUnlock = 600039;
constexpr int kTextLocalRank = 33;
constexpr int kTextWorldRank = 34;
constexpr int kTextRankNumber = 781;
constexpr int kTextToNextTier = 773;
constexpr int kTextProduceRate = 3311;
constexpr int kWorld = 999;
// Past these points the tier gauge reads full.
constexpr int kGaugeTop = 1800;

const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::Colosseum, [](MainWindowLinker& hub) {
    hub.ColosseumPanel()->Open(ArenaTabType::Ranking);
});

std::string RankText(int textId, int rank)
{
    if (rank == 0)
        return "-";
    return StringTable::GetString(textId) + " " + StringTable::GetFormatString(kTextRankNumber, {{"NUMBER", rank}});
}

} // namespace

Ref<ColosseumPanel> MainWindowLinker::ColosseumPanel()
{
    return LoadedScreen<::ColosseumPanel>(BundleNames::ContentsArena, "ColosseumPanel");
}

void ColosseumBattleInfo::MoveToMainContents()
{
    if (const Ref<MainWindowLinker> hub = MainWindowLinker::Instance())
        hub->ColosseumPanel()->Open(ArenaTabType::Ranking);
}

// The info tab.

void ColosseumMyInfoTab::Describe(Members<ColosseumMyInfoTab>& m)
{
    m.Base<DialogBase>().Field(NAMED(mTierIcon)).Optional(NAMED(mText_Win)).Optional(NAMED(mText_Lose));
    m.Optional(NAMED(mObj_WinRecord)).Field(NAMED(mText_Rank)).Field(NAMED(mText_WorldRank));
    m.Field(NAMED(mText_Point)).Field(NAMED(mText_NextTierPoint)).Field(NAMED(mProgress_TierGuage));
    m.Optional(NAMED(mText_ProducedPoint)).Optional(NAMED(mText_ProduceRate));
}

void ColosseumMyInfoTab::Setup(const ColosseumData& info)
{
    OptionalParts::SetText(mText_Win, ToText(info.Win));
    OptionalParts::SetText(mText_Lose, ToText(info.Lose));
    OptionalParts::Show(mObj_WinRecord, false);
    mText_Rank->SetText(RankText(kTextLocalRank, info.Rank));
    mText_WorldRank->SetText(RankText(kTextWorldRank, info.WorldRank));
    mTierIcon->Setup(info.Grade);

    const auto grade = static_cast<Enumerations::ArenaRealTierGrade>(info.Grade);
    const int next = InterfaceUtility::NextTierPoint(grade);
    const int current = InterfaceUtility::CurrentTierPoint(grade);
    if (next != 0 && info.Exp < kGaugeTop && next > current)
    {
        mProgress_TierGuage->Owner().Parent()->SetActive(true);
        mText_NextTierPoint->SetText(StringTable::GetFormatString(
            kTextToNextTier, {{"POINT", Format("<color=#fff21bff>{0}</color>", next - info.Exp)}}));
        mProgress_TierGuage->SetFillAmount(static_cast<float>(info.Exp - current) / static_cast<float>(next - current));
        mText_Point->SetText(Format("<color=#fff21bff>{0}</color> / <color=#a8cacf>{1}</color>", info.Exp, next));
    }
    else
    {
        mProgress_TierGuage->SetFillAmount(1);
        mText_NextTierPoint->SetText("");
        mText_Point->SetText(Format("<color=#fff21bff>{0}</color>", info.Exp));
    }
    UpdateArenaPointInfo();
    SetActiveCanvas(true);
}

void ColosseumMyInfoTab::UpdateArenaPointInfo()
{
    const IntervalPoint& produced = DataManager::UserData()->ArenaProducedPoint;
    OptionalParts::SetText(mText_ProducedPoint, InterfaceUtility::FormatCurrency(produced.Current) + " / " +
                                                    InterfaceUtility::FormatCurrency(produced.Max));
    OptionalParts::SetText(mText_ProduceRate,
                           StringTable::GetFormatString(
                               kTextProduceRate, {InterfaceUtility::FormatCurrency(produced.ProduceRatePerInterval)}));
}

// The window.

void ColosseumPanel::Describe(Members<ColosseumPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTeamSlots)).Field(NAMED(mText_UserName)).Field(NAMED(mImage_NationalFlag));
    m.Field(NAMED(mArenaRewardBoxGroup)).Optional(NAMED(ButtonBoxRoutine)).Field(NAMED(mMyInfoTab));
    m.Field(NAMED(mRankingPanel)).Field(NAMED(mWorldRankingPanel)).Field(NAMED(mMainTabGroup));
    m.Field(NAMED(mRankingInfoTabGroup)).Field(NAMED(mScrollViewRanking)).Field(NAMED(mScrollViewFriends));
    m.Field(NAMED(myRankingInfo)).Field(NAMED(mScrollViewWorldRanking)).Field(NAMED(MyNationRankingInfo));
    m.Field(NAMED(WorldNationRankingInfo)).Optional(NAMED(mText_FreeTicket)).Optional(NAMED(mText_BattlePriceCnt));
    m.Optional(NAMED(mText_BattlePriceCntFast)).Field(NAMED(mText_InitTime)).Field(NAMED(mArenaLoading));
    m.Field(NAMED(mPopupTierInfo)).Field(NAMED(mPopupBattleRecord)).Field(NAMED(mPopupWorldBattleRecord));
    m.Field(NAMED(RewardBoxInfo)).Optional(NAMED(mText_Empty)).Optional(NAMED(mText_NationEmpty));
    m.Action(NAMED(OnClickStartBattle)).Action(NAMED(OnclickRandomstart)).Action(NAMED(OnClickTeamSetting));
    m.Action(NAMED(OnClickHarvestPoint)).Action(NAMED(OnClickBattleRecord)).Action(NAMED(OnClickTierInfo));
    m.Action(NAMED(OnClickBoxRoutine)).Action(NAMED(OnClickShopOpen)).Action(NAMED(OnClickWorldRankInfo));
    m.Action(NAMED(OnClickMyInfo)).Action(NAMED(OnClickColosseumCell)).Action(NAMED(OnTabChanged));
    m.Action(NAMED(OnRankingInfoTabChanged)).Action(NAMED(OnBackButton));
}

void ColosseumPanel::Open(ArenaTabType tab)
{
    mCurrentArenaTab = tab;
    OptionalParts::Show(ButtonBoxRoutine, DataManager::UserData()->GetMontyType() != UserData::MonthBuyType{});
    const int unlockLevel = DataManager::GameSettings().ContentsUnlockLevel_Colosseum;
    if (DataManager::UserData()->AccountLevel < unlockLevel)
    {
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(kTextUnlock, unlockLevel);
        return;
    }
    RefreshTeams();
    mText_UserName->SetText(DataManager::UserData()->UserName);
    mImage_NationalFlag->SetSprite(StaticResourceManager::GetNationIcon(DataManager::AccountNation));
    mMainTabGroup->SelectTabWithoutCallback(0);
    OnTabChanged(0);
    Start(CoOpen());
    OnToRoot = [this] { return Close(); };
}

Routine ColosseumPanel::CoOpen()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ColosseumInfoRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ColosseumInfoResponse& answer = request.Result();
    if (answer.ColosseumStatus != Enumerations::ContentsStatus::Open)
    {
        const WindowResult<bool> notice =
            PopupManager::Instance()->Open().SetSample(kTextTitle, kTextClosed).AsyncResult();
        co_await notice;
        Close();
        co_return;
    }
    answer.Apply();
    mArenaRewardBoxGroup->Open(StageType::COLOSSEUM, answer.Boxes);
    _resetDate = ArenaRules::SeasonEnd(DateTime::UtcNow());
    UpdateCountdown();
    RefreshTeams();
    const ColosseumData& info = *DataManager::UserData()->ColosseumInfo;
    mMyInfoTab->Setup(info);
    OpenWindow();
    ColosseumFreeTicket = info.FreeTicket;
    const int total =
        DataManager::GameSettings().GetColosseumTierFreeMaxTicket(InterfaceUtility::GetArenaGrade(info.Grade));
    OptionalParts::SetText(mText_FreeTicket, StringTable::GetFormatString(
                                                 kTextFreeTickets, {{"NOW", ColosseumFreeTicket}, {"TOTAL", total}}));
    const std::string price = ColosseumFreeTicket >= 1 ? "0" : ToText(COLOSSEUM_COST_TICK);
    OptionalParts::SetText(mText_BattlePriceCnt, price);
    OptionalParts::SetText(mText_BattlePriceCntFast, price);
}

void ColosseumPanel::RefreshTeams()
{
    for (size_t index = 0; index < mTeamSlots.size() && index < kTeams; ++index)
        mTeamSlots[index]->RefreshMyTeamInfo(ToText(index + 1), StageType::COLOSSEUM);
}

bool ColosseumPanel::Close()
{
    SetCanvasVisible(false);
    mMyInfoTab->Close();
    mResult.Finish();
    return true;
}

void ColosseumPanel::OnBackButton()
{
    Close();
    CloseWindow();
}

void ColosseumPanel::OnUpdate()
{
    if (IsCanvasActive())
        UpdateCountdown();
}

void ColosseumPanel::UpdateCountdown()
{
    mLeftTime = _resetDate - DateTime::UtcNow();
    // The countdown stops at zero once the season's end has passed, until the month turns.
    mText_InitTime->SetText(MainArenaPanel::CountdownText(mLeftTime));
}

void ColosseumPanel::UnlockTabs()
{
    mRankingInfoTabGroup->InteractableTab(true);
}

void ColosseumPanel::OnTabChanged(int index)
{
    mMyInfoTab->Close();
    mRankingPanel->SetActive(false);
    mWorldRankingPanel->SetActive(false);
    switch (index)
    {
    case 0:
        if (DataManager::UserData()->ColosseumInfo)
            mMyInfoTab->Setup(*DataManager::UserData()->ColosseumInfo);
        break;
    case 1:
        mRankingPanel->SetActive(true);
        OnRankingInfoTabChanged(0);
        mRankingInfoTabGroup->SelectTabWithoutCallback(0);
        break;
    default:
        mWorldRankingPanel->SetActive(true);
        Start(CoLoadNationRanking());
        break;
    }
}

void ColosseumPanel::OnRankingInfoTabChanged(int index)
{
    mRankingInfoTabGroup->InteractableTab(false);
    OptionalParts::Show(mText_Empty, false);
    mCurrentArenaTab = static_cast<ArenaTabType>(index);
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

Routine ColosseumPanel::CoLoadRanking(int nationId)
{
    // A failed list frees the tabs too, or the player could choose no other.
    const ScopeGuard unlock([this] { UnlockTabs(); });
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ColosseumRankRequest{{.NationId = nationId, .FullInformation = ""}}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::ColosseumRankResponse& answer = request.Result();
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

Routine ColosseumPanel::CoLoadFriendInfo()
{
    const ScopeGuard unlock([this] { UnlockTabs(); });
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::ColosseumFriendRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    mScrollViewFriends->SetCellData(ArenaLists::FriendOrder(request.Result().RankerList));
    OptionalParts::Show(mText_Empty, mScrollViewFriends->CellData().empty());
}

Routine ColosseumPanel::CoLoadNationRanking()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ColosseumNationRankRequest{{.NationId = 0}},
                                                          {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const std::vector<Shared<ArenaRankData>>& rows = request.Result().NationRankList;
    const auto mine = std::ranges::find_if(
        rows, [](const Shared<ArenaRankData>& row) { return row->Nation == DataManager::AccountNation; });
    MyNationRankingInfo->Owner().SetActive(mine != rows.end());
    if (mine != rows.end())
        MyNationRankingInfo->UpdateContent(*mine);
    WorldNationRankingInfo->UpdateRandomContents();
    mScrollViewWorldRanking->SetCellData(rows);
    OptionalParts::Show(mText_NationEmpty, rows.empty());
}

void ColosseumPanel::UpdateWorldScrollView()
{
    mScrollViewWorldRanking->UpdateCells();
    MyNationRankingInfo->UpdateContents();
    WorldNationRankingInfo->UpdateRandomContents();
}

void ColosseumPanel::WorldBattleInfo(SupportedCountry nation)
{
    mPopupWorldBattleRecord->Open(nation, true);
}

void ColosseumPanel::OnClickStartBattle()
{
    if (!mBusy)
        Start(CoStartBattle());
}

void ColosseumPanel::OnclickRandomstart()
{
    mCurrentSelectNation = SupportedCountry::UNO;
    OnClickStartBattle();
}

Routine ColosseumPanel::CoStartBattle()
{
    mBusy = true;
    const ScopeGuard done([this] { mBusy = false; });
    const UserData& user = *DataManager::UserData();
    const auto& settings = DataManager::GameSettings();
    if (ColosseumFreeTicket < 1 && user.OriColosseumTicket() < COLOSSEUM_COST_TICK)
    {
        PopupManager::Instance()->OpenBuyTicket(ProtoData::SystemItemProto::ARENA_TICKET, settings.LimitArenaPoint,
                                                StringConstants::ARENA_TICKET, settings.ArenaRefillCost);
        co_return;
    }
    if (!co_await ArenaBattles::CoConfirmColosseumTeams())
        co_return;
    if (mCurrentSelectNation == SupportedCountry::UNDEFINED)
        mCurrentSelectNation = SupportedCountry::UNO;
    if (!co_await ArenaBattles::CoConfirmFullBoxes(!mArenaRewardBoxGroup->IsArenaRewardBoxEmpty()))
        co_return;
    co_await ArenaBattles::CoStartColosseum({{.TargetCountry = mCurrentSelectNation}}, false, mCurrentSelectNation,
                                            mArenaLoading);
}

void ColosseumPanel::OnClickTeamSetting()
{
    Start(CoTeamSetting());
}

Routine ColosseumPanel::CoTeamSetting()
{
    const WindowResult<int> shown = MainWindowLinker::Instance()->OpenTeamSetting(0, StageType::COLOSSEUM);
    co_await shown;
    RefreshTeams();
}

void ColosseumPanel::OnClickHarvestPoint()
{
    Start(CoHarvest());
}

Routine ColosseumPanel::CoHarvest()
{
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::HarvestArenaPointRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    const int gained = request.Result().GetPoint;
    if (gained <= 0)
        co_return;
    IntervalPoint& produced = DataManager::UserData()->ArenaProducedPoint;
    produced.Consume(produced.Current);
    mMyInfoTab->UpdateArenaPointInfo();
    const WindowResult<bool> shown = PopupManager::Instance()
                                         ->OpenReward()
                                         .SetRewardItem(ItemRepresentationExtension::GetItemRepresentation(
                                             Enumerations::RewardType::ARENA_POINT, gained))
                                         .AsyncResult();
    co_await shown;
}

void ColosseumPanel::OnClickBattleRecord()
{
    mPopupBattleRecord->Open(true);
}

void ColosseumPanel::OnClickTierInfo()
{
    mPopupTierInfo->Open();
}

void ColosseumPanel::OnClickBoxRoutine()
{
    RewardBoxInfo->Open(StageType::COLOSSEUM);
}

void ColosseumPanel::OnClickShopOpen()
{
    MainWindowLinker::Instance()->OpenStore(Enumerations::StoreDisplayAreaType::COLOSSEUMPOINT);
}

void ColosseumPanel::OnClickWorldRankInfo()
{
    WorldBattleInfo(DataManager::AccountNation);
}

void ColosseumPanel::OnClickMyInfo()
{
    MainWindowLinker::Instance()->UserInfoPopup()->Open(mCurrentArenaTab, myRankingInfo->RankData(), true);
}

void ColosseumPanel::OnClickColosseumCell(int index)
{
    const Ref<ArenaRankingScrollView> list =
        mBattleType == ArenaBattleType::Friends ? mScrollViewFriends : mScrollViewRanking;
    if (index < 0 || index >= std::ssize(list->CellData()))
        return;
    list->UpdateSelection();
    MainWindowLinker::Instance()->UserInfoPopup()->Open(mCurrentArenaTab, list->CellData()[static_cast<size_t>(index)],
                                                        true);
}
