/*
 * Shows the outcome of a tower battle and offers the ways on from it. Both tower stage types get
 * EndTowerBattle as their end step; it plays the win or loss banner and then opens the popup. Open
 * hides both outcome panels and starts CoWaitForEndData, which reports the result to the server,
 * fills one panel from the answer and then presents new souls one by one. The buttons start the
 * same floor again, return to the main scene or open the battle's details. The floor comes from
 * the battle record that TowerRecord fetches anew each time.
 */
#include "tower/PopupInfinityTowerResult.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/NextBattle.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleScreens.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleEndMessages.h"
#include "net/messages/BattleStartMessages.h"
#include "tower/TowerTexts.h"
#include "ui/format/TimeFormats.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"

using Enumerations::StageType;
using Enumerations::SubStageType;
using Enumerations::WinResult;
using ProtoData::SystemItemProto;

REGISTER_COMPONENT(PopupInfinityTowerResult);

namespace
{
// May give null: CoWaitForEndData then falls back to the lobby, and SetDataInfo leaves the reward
// hidden.
InfinityTowerBattleInfo* TowerRecord()
{
    return NextBattle::As<InfinityTowerBattleInfo>();
}

void ToLobby()
{
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

// One after the other, as the stage result shows them.
Routine ShowNewSouls(std::vector<Shared<BaseSoulData>> souls)
{
    // The vector is a by-value parameter, so it lives in the coroutine's frame and the loop's
    // references stay valid across each wait.
    for (const Shared<BaseSoulData>& soul : souls)
        co_await PopupManager::NewSoulOpener(soul);
}

Routine EndTowerBattle(Ref<BattleRootPanel> screen, bool isWin)
{
    const Shared<BattleGroup> battle = screen->CurrentBattle();
    const Ref<Object> banner = screen->EndBanner(isWin);
    // The banner animation is awaited before the popup opens, so the two don't overlap. Without a
    // battle the popup gets a clear time of 0 and a null group.
    co_await screen->CoPlayAnimation(banner, false);
    co_await BattleWindowLinker::Instance()->InfinityTowerResultPopup()->Open(isWin, battle ? battle->BattleTime : 0,
                                                                              battle);
}

// Every floor of the tower, whatever its kind, ends in the tower's result.
const bool kInfinityTower =
    GameModes::Fill(StageType::INFINITY_, [](GameMode& mode) { mode.EndBattle = &EndTowerBattle; });
// Initialising these two constants is what runs Fill, as part of static initialisation. The bools
// themselves are not read in this file.
const bool kSoulDefence =
    GameModes::Fill(StageType::SOUL_DEFENCE, [](GameMode& mode) { mode.EndBattle = &EndTowerBattle; });
} // namespace

void PopupInfinityTowerResult::Describe(Members<PopupInfinityTowerResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mText_ClearFloor)).Field(NAMED(mText_ClearTime));
    m.Field(NAMED(mText_RewardItemName)).Field(NAMED(mClearRewardSlot)).Field(NAMED(mClearRewardRoot));
    m.Field(NAMED(mObj_ClearSuccess)).Field(NAMED(mObj_ClearFail)).Field(NAMED(mText_FailClearFloor));
    m.Field(NAMED(mText_FailChallengeFloor)).Action(NAMED(OnClickRestart)).Action(NAMED(OnClickInfinityTower));
    m.Action(NAMED(OnClickNextFloor)).Action(NAMED(OnClickLeave)).Action(NAMED(OnClickBattleDetailInfo));
}

void PopupInfinityTowerResult::OnCreate()
{
    PopupWindow<>::OnCreate();
    OnToRoot = nullptr;
}

WindowResult<> PopupInfinityTowerResult::Open(bool isWin, float clearTime, Shared<BattleGroup> group)
{
    const WindowResult<> result = OpenWindow();
    mBattleGroup = std::move(group);
    // Neither panel shows until the server has answered; OnClearSuccess then turns on exactly one
    // of them.
    mObj_ClearSuccess->SetActive(false);
    mObj_ClearFail->SetActive(false);
    Start(CoWaitForEndData(isWin, clearTime));
    return result;
}

Routine PopupInfinityTowerResult::CoWaitForEndData(bool isWin, float clearTime)
{
    InfinityTowerBattleInfo* const record = TowerRecord();
    if (!record)
        co_return ToLobby();
    // The server gets the time cut to whole seconds, while SetDataInfo rounds it for display: 83.6
    // is sent as 83 and shown as 84 seconds.
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::InfinityTowerEndRequest{.BattleToken = record->BattleToken,
                                                 .Result = isWin ? WinResult::Win : WinResult::Lose,
                                                 .ClearTimeSec = static_cast<int>(clearTime)});
    co_await request;
    // The pipeline has told the player; with nothing to show, the lobby is the way on.
    if (!request.IsSucceeded())
        co_return ToLobby();
    const NetworkMessages::BattleEndResponse& answer = request.Result();
    UserData& user = *DataManager::UserData();
    OnClearSuccess(isWin);
    // Merged ahead of the branch because a win and a loss both need it: OnClickRestart reads this
    // count to decide whether another try is allowed.
    Merges::IfSent(user.TowerPlayCount, answer.TowerPlayCount);
    if (isWin)
    {
        co_await ShowNewSouls(SetDataInfo(answer, clearTime));
        co_return;
    }

    // A win applies the answer inside SetDataInfo and a loss applies it here, so either path does
    // so once.
    const auto outcome = answer.ApplyInfinityTower();
    const int current = user.MaxFloor;
    // With a MaxFloor of 7 the labels read 6 as cleared and 7 as challenged. On floor 1 the lower
    // bound keeps the first label at 1 instead of 0.
    mText_FailClearFloor->SetText(TowerTexts::Floor(std::max(current - 1, 1)));
    mText_FailChallengeFloor->SetText(TowerTexts::Floor(current));
    co_await BattleScreens::DefeatedTipOpener();
    co_await ShowNewSouls(outcome->list_NewSouls);
}

void PopupInfinityTowerResult::OnClearSuccess(bool isWin)
{
    mObj_ClearSuccess->SetActive(isWin);
    mObj_ClearFail->SetActive(!isWin);
}

std::vector<Shared<BaseSoulData>> PopupInfinityTowerResult::SetDataInfo(
    const NetworkMessages::BattleEndResponse& answer, float clearTime)
{
    const auto outcome = answer.ApplyInfinityTower();
    UserData& user = *DataManager::UserData();
    mClearRewardRoot->SetActive(false);
    // Written before the merge on the next line, so the label doesn't take the MaxFloor that the
    // merge brings in.
    mText_ClearFloor->SetText(TowerTexts::Floor(user.MaxFloor));
    Merges::IfSent(user.MaxFloor, answer.MaxFloor);
    mText_ClearTime->SetText(InterfaceUtility::FormatTimeSpan(static_cast<int>(std::lround(clearTime))));

    InfinityTowerBattleInfo* const record = TowerRecord();
    // Without a record or its floor the reward area stays hidden, but the souls are still returned
    // so that the caller can present them.
    const auto floor = record ? record->Proto() : nullptr;
    if (!floor)
        return outcome->list_NewSouls;
    mClearRewardRoot->SetActive(true);
    const auto& reward = floor->FirstClearReward;
    mClearRewardSlot->SetupProtoItem(reward.ID, reward.Count);
    const auto item = DataManager::Items().Find(reward.ID);
    mText_RewardItemName->SetText(item ? StringTable::GetString(item->iName) : std::string());
    return outcome->list_NewSouls;
}

// Plays left are tested before battle points, so a player short of both sees the message about
// plays. CoRestart relies on the record test made here.
void PopupInfinityTowerResult::OnClickRestart()
{
    InfinityTowerBattleInfo* const record = TowerRecord();
    if (!record)
        return;
    if (DataManager::UserData()->TowerPlayCount < 1)
    {
        PopupManager::Instance()->Open().SetSample(TowerTexts::kNoPlaysTitle, TowerTexts::kNoPlaysLeft);
        return;
    }
    if (InterfaceUtility::IsNotEnoughPoint(SystemItemProto::BATTLE_POINT, record->Proto()->BattlePoint,
                                           DataManager::UserData()->BattlePoint.Current, true))
        return;
    Start(CoRestart());
}

Routine PopupInfinityTowerResult::CoRestart()
{
    if (DataManager::UserData()->IsInventoryMax())
    {
        co_await PopupManager::Instance()->OpenMaxInventory();
        co_return;
    }
    InfinityTowerBattleInfo* const record = TowerRecord();
    const auto floor = record->Proto();
    // The retry uses the team index last saved for the tower. It counts from 0 while the request
    // counts from 1, so index 0 is sent as team 1.
    const int teamIndex = GameInstance::GameSave().InfinityTowerTeamIndex;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::InfinityTowerStartRequest{.TeamIndex = teamIndex + 1, .CurrentFloor = floor->Stage});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    // The battle info is set before the scene change starts, so that the battle scene finds it. A
    // refused start returns earlier and leaves the popup open.
    GameInstance::SetBattleInfo(request.Result().ToTowerInfo(teamIndex, floor->ID));
    GameInstance::Get()->ChangeSceneAsync(floor->SubStageType == SubStageType::TOWERDEFENSE ? "BattleScene_TD"
                                                                                            : "BattleScene");
}

void PopupInfinityTowerResult::OnClickInfinityTower()
{
    ToLobby();
}

void PopupInfinityTowerResult::OnClickNextFloor()
{
    ToLobby();
}

// Unlike the other two ways to the lobby, leaving first sets the record's type to NONE, so the
// record no longer names a tower battle when the main scene loads.
void PopupInfinityTowerResult::OnClickLeave()
{
    if (InfinityTowerBattleInfo* const record = TowerRecord())
        record->Type = StageType::NONE;
    ToLobby();
}

void PopupInfinityTowerResult::OnClickBattleDetailInfo()
{
    if (mBattleGroup)
        BattleWindowLinker::Instance()->BattleDetailInfo()->Open(mBattleGroup, false);
}
