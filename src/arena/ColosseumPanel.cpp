/*
 * Runs the colosseum window: it asks the server for the player's standing, shows it in the info
 * tab beside the two ranking tabs, and starts battles, team setting and point harvests. Opening
 * has two stages: Open paints what is known locally, and CoOpen brings up the window once the
 * server has answered that the colosseum is open. Answers are applied to the shared user data
 * first, and the tabs mostly read from there. The nation picked in the ranking rows is kept in the
 * window and used when a battle starts.
 */
#include "arena/ColosseumPanel.h"

#include "arena/ArenaBattles.h"
#include "arena/ArenaBoxContents.h"
#include "arena/ArenaLists.h"
#include "arena/ArenaOpeners.h"
#include "arena/ArenaRewardBoxes.h"
#include "arena/ArenaTierIcon.h"
#include "arena/PopupArenaLoading.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemProto.h"
#include "core/state/ColosseumData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ColosseumMessages.h"
#include "shell/ShellOpeners.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "store/StoreOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(ColosseumMyInfoTab);
REGISTER_COMPONENT(ColosseumPanel);

using Enumerations::ArenaBattleType;
using Enumerations::ArenaTabType;
using Enumerations::StageType;

namespace
{
constexpr int kTextClosed = 700272;
constexpr int kTextUnlock = 600039;
constexpr int kTextLocalRank = 33;
constexpr int kTextWorldRank = 34;
constexpr int kTextToNextTier = 773;
constexpr int kTextProduceRate = 3311;
// Past these points the tier gauge reads full.
constexpr int kGaugeTop = 1800;

} // namespace

void ColosseumBattleInfo::MoveToMainContents()
{
    // Without a hub there is no window to return to, so nothing is opened.
    if (ShellOpeners::HasHub())
        ArenaOpeners::ColosseumPanel()->Open(ArenaTabType::Ranking);
}

// The info tab.

void ColosseumMyInfoTab::Describe(Members<ColosseumMyInfoTab>& m)
{
    m.Base<DialogBase>().Field(NAMED(mTierIcon)).Optional(NAMED(mText_Win)).Optional(NAMED(mText_Lose));
    m.Optional(NAMED(mObj_WinRecord)).Field(NAMED(mText_Rank)).Field(NAMED(mText_WorldRank));
    m.Field(NAMED(mText_Point)).Field(NAMED(mText_NextTierPoint)).Field(NAMED(mProgress_TierGuage));
    m.Optional(NAMED(mText_ProducedPoint)).Optional(NAMED(mText_ProduceRate));
}

// Both fills the tab and shows it through SetActiveCanvas, so callers need no separate open call.
// The produced points come from the user data and not from info.
void ColosseumMyInfoTab::Setup(const ColosseumData& info)
{
    OptionalParts::SetText(mText_Win, ToText(info.Win));
    OptionalParts::SetText(mText_Lose, ToText(info.Lose));
    OptionalParts::Show(mObj_WinRecord, false);
    mText_Rank->SetText(ArenaLists::TitledRankText(kTextLocalRank, info.Rank));
    mText_WorldRank->SetText(ArenaLists::TitledRankText(kTextWorldRank, info.WorldRank));
    mTierIcon->Setup(info.Grade);

    const auto grade = static_cast<Enumerations::ArenaRealTierGrade>(info.Grade);
    const int next = InterfaceUtility::NextTierPoint(grade);
    const int current = InterfaceUtility::CurrentTierPoint(grade);
    // The gauge needs a next tier, points below the top and a span above zero, which also keeps
    // the division below from dividing by zero. If a tier ran from 1000 to 1200, 1050 points would
    // show 150 to go, a gauge at 50 / 200 = 0.25 and "1050 / 1200".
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
        // No further tier to reach: a full gauge, no text for the missing points, and the player's
        // points without a target.
        mProgress_TierGuage->SetFillAmount(1);
        mText_NextTierPoint->SetText("");
        mText_Point->SetText(Format("<color=#fff21bff>{0}</color>", info.Exp));
    }
    UpdateArenaPointInfo();
    SetActiveCanvas(true);
}

// Separate from Setup so that a harvest can refresh these two texts without redrawing the rest of
// the tab.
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
    m.Base<ArenaSeasonPanel>().Field(NAMED(mTeamSlots)).Field(NAMED(mText_UserName)).Field(NAMED(mImage_NationalFlag));
    m.Field(NAMED(mMyInfoTab)).Optional(NAMED(mText_FreeTicket));
    m.Action(NAMED(OnClickStartBattle)).Action(NAMED(OnclickRandomstart)).Action(NAMED(OnClickTeamSetting));
    m.Action(NAMED(OnClickHarvestPoint)).Action(NAMED(OnClickShopOpen)).Action(NAMED(OnClickColosseumCell));
    m.Action(NAMED(OnTabChanged));
}

void ColosseumPanel::Open(ArenaTabType tab)
{
    mCurrentArenaTab = tab;
    EnableBoxRoutine();
    const int unlockLevel = DataManager::GameSettings().ContentsUnlockLevel_Colosseum;
    // Below the unlock level the player gets the popup and no request is sent.
    if (DataManager::UserData()->AccountLevel < unlockLevel)
    {
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(kTextUnlock, unlockLevel);
        return;
    }
    RefreshTeams();
    mText_UserName->SetText(DataManager::UserData()->UserName);
    mImage_NationalFlag->SetSprite(StaticResourceManager::GetNationIcon(DataManager::AccountNation));
    mMainTabGroup->SelectTabWithoutCallback(0);
    // The tab group is set without its callback, so the handler is called by hand. At this point
    // it can show the info tab only if standings from an earlier answer are there; CoOpen fills it
    // with the new ones.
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
        co_await CoShowClosed(kTextClosed);
        co_return;
    }
    // Must come before the reads below: ColosseumInfo can be null until an answer has been
    // applied, which OnTabChanged allows for but this routine does not.
    answer.Apply();
    mArenaRewardBoxGroup->Open(StageType::COLOSSEUM, answer.Boxes);
    StartCountdown();
    RefreshTeams();
    const ColosseumData& info = *DataManager::UserData()->ColosseumInfo;
    mMyInfoTab->Setup(info);
    OpenWindow();
    // A copy taken at opening; CoStartBattle tests this number and not the one in the user data.
    ColosseumFreeTicket = info.FreeTicket;
    // The most free tickets a player can have depends on the tier, so the grade is turned into its
    // tier first.
    const int total =
        DataManager::GameSettings().GetColosseumTierFreeMaxTicket(InterfaceUtility::GetArenaGrade(info.Grade));
    ShowTickets(mText_FreeTicket, ColosseumFreeTicket, total, COLOSSEUM_COST_TICK);
}

void ColosseumPanel::RefreshTeams()
{
    // Stops at whichever is smaller, the slots bound in the template or the three teams. Team keys
    // are texts counted from 1, so slot 0 shows team "1".
    for (size_t index = 0; index < mTeamSlots.size() && index < kTeams; ++index)
        mTeamSlots[index]->RefreshMyTeamInfo(ToText(index + 1), StageType::COLOSSEUM);
}

void ColosseumPanel::CloseInfo()
{
    mMyInfoTab->Close();
}

void ColosseumPanel::OnTabChanged(int index)
{
    // Everything is hidden first and one part shown again, so the tabs cannot overlap whichever
    // was open before.
    mMyInfoTab->Close();
    mRankingPanel->SetActive(false);
    mWorldRankingPanel->SetActive(false);
    switch (index)
    {
    case 0:
        // Without standings the tab stays hidden until CoOpen calls Setup.
        if (DataManager::UserData()->ColosseumInfo)
            mMyInfoTab->Setup(*DataManager::UserData()->ColosseumInfo);
        break;
    case 1:
        mRankingPanel->SetActive(true);
        OnRankingInfoTabChanged(0);
        // Moves only the highlight; the handler for the first ranking tab has just been called
        // directly.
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
    // The ranking tabs are the player's tab here.
    mCurrentArenaTab = static_cast<ArenaTabType>(index);
    ArenaSeasonPanel::OnRankingInfoTabChanged(index);
}

void ColosseumPanel::OnClickStartBattle()
{
    // Ignores further clicks while a start is under way, including the time its popups wait for an
    // answer.
    if (!mBusy)
        Start(CoStartBattle());
}

void ColosseumPanel::OnclickRandomstart()
{
    // UNO is the colosseum's any nation. The ranking rows read it as UNDEFINED, which marks the
    // any-nation row as chosen.
    mCurrentSelectNation = SupportedCountry::UNO;
    OnClickStartBattle();
}

Routine ColosseumPanel::CoStartBattle()
{
    mBusy = true;
    // Clears the flag on every way out, early returns included; without it, one cancelled popup
    // would block the button for good.
    const ScopeGuard done([this] { mBusy = false; });
    const UserData& user = *DataManager::UserData();
    const auto& settings = DataManager::GameSettings();
    // One free ticket is enough, otherwise the full cost in paid tickets is needed. With no free
    // ticket and 1 paid ticket against a cost of 2, the purchase popup opens and the start ends;
    // with 1 free ticket the paid ones do not matter.
    if (ColosseumFreeTicket < 1 && user.OriColosseumTicket() < COLOSSEUM_COST_TICK)
    {
        PopupManager::Instance()->OpenBuyTicket(ProtoData::SystemItemProto::ARENA_TICKET, settings.LimitArenaPoint,
                                                StringConstants::ARENA_TICKET, settings.ArenaRefillCost);
        co_return;
    }
    if (!co_await ArenaBattles::CoConfirmColosseumTeams())
        co_return;
    // The any-nation row stores UNDEFINED, while the battle start takes UNO for the same choice.
    if (mCurrentSelectNation == SupportedCountry::UNDEFINED)
        mCurrentSelectNation = SupportedCountry::UNO;
    // Asked last, so the player is not troubled about boxes when tickets or teams already rule the
    // battle out.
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
    const WindowResult<int> shown = SoulOpeners::OpenTeamSetting(0, StageType::COLOSSEUM);
    co_await shown;
    // The setting window may have changed the teams, so the slots are redrawn only after it has
    // closed.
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
    // Applied even when nothing was gained, so the user data follows the server; only the redraw
    // and the reward popup are skipped for 0 points.
    request.Result().Apply();
    const int gained = request.Result().GetPoint;
    if (gained <= 0)
        co_return;
    // Refreshed before the popup is awaited, so the tab behind it already shows the new amount.
    mMyInfoTab->UpdateArenaPointInfo();
    const WindowResult<bool> shown = PopupManager::Instance()
                                         ->OpenReward()
                                         .SetRewardItem(ItemRepresentationExtension::GetItemRepresentation(
                                             Enumerations::RewardType::ARENA_POINT, gained))
                                         .AsyncResult();
    co_await shown;
}

void ColosseumPanel::OnClickShopOpen()
{
    StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::COLOSSEUMPOINT);
}
