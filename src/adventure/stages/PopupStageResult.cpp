#include "adventure/stages/PopupStageResult.h"

#include "adventure/stages/PopupAccountLevelUp.h"
#include "adventure/stages/PopupDefeatedTip.h"
#include "adventure/stages/PopupNewChapterOpen.h"
#include "adventure/stages/StageResultSoulSlot.h"
#include "adventure/stages/StoryStages.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/app/GameInstance.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/OpenStageData.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/ItemMessages.h"
#include "tutorial/TutorialManager.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"

REGISTER_COMPONENT(PopupStageResult);

namespace
{
constexpr int kBattlePointType = 304001;
constexpr int kBattlePointTicket = 204001;
constexpr int kTextNotice = 108;
constexpr int kTextTicketError = 700046;
constexpr int kTextRepeatLost = 700045;
constexpr int kErrorTicketRefused = 650081;
constexpr int kErrorInventoryFull = 650067;
constexpr float kSecondsBeforeTips = 1;
constexpr float kSecondsBeforeRestart = 0.1f;
// While repeating, the popups that would wait for the player close by themselves.
constexpr float kRepeatTimeout = 3;
// The first three stages of the story teach; repeating them is not offered.
constexpr int kLastTeachingStage = 3;

Shared<StageBattleInfo> StageRecord()
{
    return std::dynamic_pointer_cast<StageBattleInfo>(std::shared_ptr<BattleInfoBase>(GameInstance::NextBattleInfo()));
}

bool IsTeachingStage(const ProtoData::StageProto& stage)
{
    return stage.Chapter == 1 && stage.Difficulty == Enumerations::StageDifficulty::Easy &&
           stage.Stage <= kLastTeachingStage;
}

Shared<ItemData> BattlePointTicket()
{
    for (const auto& [id, item] : DataManager::UserData()->Items)
    {
        if (item->ProtoID == kBattlePointTicket && item->Count > 0)
            return item;
    }
    return nullptr;
}
} // namespace

void PopupStageResult::Describe(Members<PopupStageResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mStars)).Field(NAMED(mStarRow)).Field(NAMED(mTitle)).Field(NAMED(mWinObject));
    m.Field(NAMED(mLoseObject)).Field(NAMED(mRewardList)).Field(NAMED(mSoulSlots)).Field(NAMED(mRepeatToggle));
    m.Field(NAMED(mNextStageButton)).Field(NAMED(mRestartButton));
    m.Action(NAMED(OnToggleRepeatBattle)).Action(NAMED(OnRestartButton)).Action(NAMED(OnNextStageButton));
    m.Action(NAMED(OnWorldMapSelectButton)).Action(NAMED(OnDungeonSelectButton)).Action(NAMED(OnToLobbyButton));
}

WindowResult<> PopupStageResult::Open(bool isWin, Outcome outcome, std::vector<Shared<BaseSoulData>> partySouls)
{
    const WindowResult<> result = OpenWindow();
    mIsWin = isWin;
    mOutcome = std::move(outcome);
    const Shared<StageBattleInfo> record = StageRecord();
    const auto stage = record ? record->Proto() : nullptr;

    mWinObject->SetActive(isWin);
    mLoseObject->SetActive(!isWin);
    mStarRow->SetActive(stage != nullptr);
    const Shared<OpenStageData> open = stage ? ValueOr(DataManager::UserData()->OpenStages, stage->ID) : nullptr;
    const std::vector<int> stars = isWin && open ? open->GetStarEnableList() : std::vector<int>();
    for (int index = 0; index < std::ssize(mStars); ++index)
        mStars[index]->SetActive(std::ranges::count(stars, index) > 0);
    if (stage)
        mTitle->SetText(StoryStages::Number(*stage) + " " + StringTable::GetString(stage->Name));

    const bool hidesRepeat = !stage || IsTeachingStage(*stage);
    if (hidesRepeat && stage)
        GameInstance::GameSave().RepeatBattle = false;
    mRepeatToggle->Owner().SetActive(!hidesRepeat);
    mSkipToggleCallback = true;
    mRepeatToggle->SetOnSilently(GameInstance::GameSave().RepeatBattle);
    mSkipToggleCallback = false;
    mNextStageButton->SetActive(stage && isWin && stage->NextStageID != 0 && StoryStages::IsOpen(stage->NextStageID));
    mRestartButton->SetActive(stage != nullptr);

    std::vector<ItemRepresentation> rewards;
    rewards.insert(rewards.end(), mOutcome->FirstItems.begin(), mOutcome->FirstItems.end());
    rewards.insert(rewards.end(), mOutcome->NormalItems.begin(), mOutcome->NormalItems.end());
    mRewardList->ShowRow(rewards);

    for (int index = 0; index < std::ssize(mSoulSlots); ++index)
    {
        const bool shows = index < std::ssize(partySouls);
        mSoulSlots[index]->Owner().SetActive(shows);
        if (!shows)
            continue;
        const Shared<BaseSoulData>& soul = partySouls[index];
        const int64_t earned = stage ? ValueOr(mOutcome->SoulExp, soul->ProtoID, 0) : 0;
        mSoulSlots[index]->Setup(soul, earned, true);
    }
    Start(CoProcessStageResult());
    return result;
}

Routine PopupStageResult::CoProcessStageResult()
{
    const bool isRepeating = mRepeatToggle->Owner().IsActive() && mRepeatToggle->IsOn();
    const std::optional<float> timeout = isRepeating ? std::optional(kRepeatTimeout) : std::nullopt;
    {
        const ScopeGuard locked = ScopedLock();
        if (!mIsWin)
        {
            co_await RealSeconds(kSecondsBeforeTips);
            co_await BattleWindowLinker::Instance()->DefeatedTip()->Open();
        }
        co_await Until([this] {
            return std::ranges::all_of(
                mSoulSlots, [](const auto& slot) { return !slot->Owner().IsActive() || slot->IsAnimationDone(); });
        });
        mOutcome->ApplyPartySouls();
        if (mOutcome->AccountLevelUp)
        {
            if (const Shared<StageBattleInfo> record = StageRecord())
                record->AccountLevelUp = true;
            co_await BattleWindowLinker::Instance()->AccountLevelupPopup()->Open(timeout);
        }
        if (mOutcome->NewChapterOpen)
            co_await BattleWindowLinker::Instance()->NewChapterOpenPopup()->Open(timeout);
    }
    // A discovered raid would offer its guide here. The guide never answers in this game, so the result goes on
    // rather than wait for it.
    if (mOutcome->AccountLevelUp)
        BattleWindowLinker::Instance()->AccountLevelupPopup()->CheckTutorials();
    if (isRepeating && !TutorialManager::Instance()->IsTutorialRunning())
        mAutoRepeatRoutine = Start(CoWaitAnAutoRestart());
}

void PopupStageResult::StopAutoRepeat()
{
    if (mAutoRepeatRoutine)
        mAutoRepeatRoutine.Stop();
}

void PopupStageResult::OnToggleRepeatBattle(bool isOn)
{
    if (mSkipToggleCallback)
        return;
    StopAutoRepeat();
    GameInstance::GameSave().RepeatBattle = isOn;
    if (isOn)
        OnRestartButton();
    // What is saved is what the toggle shows, even when the restart has just switched it off again.
    GameInstance::GameSave().RepeatBattle = mRepeatToggle->IsOn();
}

void PopupStageResult::OnRestartButton()
{
    StopAutoRepeat();
    const Shared<StageBattleInfo> record = StageRecord();
    if (!record)
        return;
    const auto stage = record->Proto();
    if (!InterfaceUtility::IsNotEnoughPoint(kBattlePointType, stage->BattlePoint,
                                            DataManager::UserData()->BattlePoint.Current, true))
        Start(CoRestart());
    else
        mRepeatToggle->SetOn(false);
}

Routine PopupStageResult::CoRestart()
{
    if (DataManager::UserData()->IsInventoryMax())
    {
        co_await PopupManager::Instance()->OpenMaxInventory();
        mRepeatToggle->SetOn(false);
        co_return;
    }
    const Shared<StageBattleInfo> record = StageRecord();
    const int teamIndex = GameInstance::GameSave().StageTeamIndex;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::AdventureStartRequest{.StageID = record->StageProtoID,
                                               .TeamNumber = teamIndex + 1,
                                               .FriendNationId = SupportedCountry{},
                                               .FriendUserID = 0,
                                               .FriendSoulProtoID = 0});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    GameInstance::SetBattleInfo(
        request.Result().ToStageInfo(teamIndex, record->StageProtoID, request.Result().FriendSoul));
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
}

Routine PopupStageResult::CoWaitAnAutoRestart()
{
    const Shared<StageBattleInfo> record = StageRecord();
    const int cost = record ? record->Proto()->BattlePoint : 0;
    const Shared<ItemData> ticket = BattlePointTicket();
    if (DataManager::UserData()->BattlePoint.Current < cost && GameInstance::OptionSave().IsAutoBPTicketUse && ticket)
    {
        auto use = NetworkManager::Instance().SendRequest(
            NetworkMessages::ItemUseRequest{.ItemID = ticket->ID, .UseCount = 1});
        co_await use;
        if (use.IsSucceeded())
        {
            use.Result().Apply();
            auto left = MakeShared<ItemData>(*ticket);
            left->Count = std::max(left->Count - 1, 0);
            if (left->Count == 0)
                DataManager::UserData()->RemoveItem(ticket->ID);
            else
                DataManager::UserData()->UpdateItem(ticket->ID, left);
        }
        else if (use.ErrorCode() == kErrorTicketRefused)
        {
            co_await PopupManager::Instance()->Open().SetSample(kTextNotice, kTextTicketError).AsyncResult();
            co_return mRepeatToggle->SetOn(false);
        }
        else if (use.ErrorCode() == kErrorInventoryFull)
        {
            co_return mRepeatToggle->SetOn(false);
        }
    }
    if (!mIsWin)
    {
        PopupManager::Instance()->Open().SetSample(kTextNotice, kTextRepeatLost);
        co_return mRepeatToggle->SetOn(false);
    }
    co_await Seconds(kSecondsBeforeRestart);
    OnRestartButton();
}

void PopupStageResult::GoToLobbyScene()
{
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void PopupStageResult::OnNextStageButton()
{
    mRepeatToggle->SetOn(false);
    const Shared<StageBattleInfo> record = StageRecord();
    if (!record)
        return;
    const int next = record->Proto()->NextStageID;
    GameInstance::GameSave().NextStageID = next;
    record->StageProtoID = next;
    record->IsChapterMap = false;
    mOutcome->ApplyPartySouls();
    GoToLobbyScene();
}

void PopupStageResult::OnWorldMapSelectButton()
{
    mRepeatToggle->SetOn(false);
    if (const Shared<StageBattleInfo> record = StageRecord())
        record->IsWorldMap = true;
    GoToLobbyScene();
}

void PopupStageResult::OnDungeonSelectButton()
{
    mRepeatToggle->SetOn(false);
    const Shared<StageBattleInfo> record = StageRecord();
    if (!record)
        return;
    record->IsChapterMap = true;
    GoToLobbyScene();
}

void PopupStageResult::OnToLobbyButton()
{
    mRepeatToggle->SetOn(false);
    GameInstance::SetBattleInfo(nullptr);
    GoToLobbyScene();
}
