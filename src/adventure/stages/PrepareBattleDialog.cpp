/*
 * Runs the screen shown before a story stage, up to the scene change into battle, and a small
 * panel for battle points and tickets. Open stores the stage id; the team, reward, sweep and start
 * steps look the stage up by it again, so it has to be set before they run. RefreshTeamInfo writes
 * the chosen team to the game save, and CoStartBattle builds its request from there. StartBattle
 * makes the quick checks, then the coroutine waits for the player and the server. The helper is
 * dropped by each successful Open, while team and repeat stay in the save.
 */
#include "adventure/stages/PrepareBattleDialog.h"

#include "adventure/AdventureOpeners.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/PopupPrepareBattleFriendList.h"
#include "adventure/stages/PopupSweepCountSetting.h"
#include "adventure/stages/PrepareBattleHelperFriendSlot.h"
#include "adventure/stages/StageInfoDialog.h"
#include "adventure/stages/StoryStages.h"
#include "adventure/widgets/StageMonsterViewer.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/enums/StoreEnums.h"
#include "core/data/records/ItemDropProto.h"
#include "core/data/records/ItemProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/FriendData.h"
#include "core/state/ItemData.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/ItemStacks.h"
#include "core/state/OpenStageData.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringConstants.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkError.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "shell/lobby/LobbyOpeners.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/ProgressBar.h"

using ProtoData::SystemItemProto;

using Enumerations::kEveryUser;
using Enumerations::kNormalPassUser;
using Enumerations::kPremiumPassUser;
using MonthBuyType = UserData::MonthBuyType;

REGISTER_COMPONENT(AutoBattleInfo);
REGISTER_COMPONENT(PrepareBattleDialog);

namespace
{
// The error's code serves as a text id here: StartBattle hands it straight to the toast.
constexpr int kTextDispatched = NetworkErrorExtension::Code(NetworkError::DuplicatedSoulWithDispatch);
const Color kTicketOn{1, 1, 1, 1};
const Color kTicketOff{0.5f, 0.5f, 0.5f, 1};

// Null when no ticket stack is found, so callers test the result before they read a count or allow
// the switch.
Shared<ItemData> BattlePointTicket()
{
    return ItemStacks::FirstWithAny(SystemItemProto::BP_TICKET);
}

// Tells whether a drop row meant for one kind of user applies to this player's monthly purchase.
// With Normal bought, rows for every user and for normal pass users pass, and premium rows don't;
// with Both, each row passes. A purchase type outside the four cases matches nothing.
bool SuitsPass(int userType)
{
    switch (DataManager::UserData()->GetMontyType())
    {
    case MonthBuyType::Null: return userType == kEveryUser;
    case MonthBuyType::Normal: return userType == kEveryUser || userType == kNormalPassUser;
    case MonthBuyType::Premium: return userType == kEveryUser || userType == kPremiumPassUser;
    case MonthBuyType::Both: return true;
    }
    return false;
}

} // namespace

void AutoBattleInfo::Describe(Members<AutoBattleInfo>& m)
{
    // The two Optional members may stay unbound, which is why OnUpdate tests them and not the
    // ticket count. A member moved from Field to Optional needs such a test wherever it is used.
    m.Optional(NAMED(mBPGuage)).Optional(NAMED(mBPText)).Field(NAMED(mBPTicketCount));
    m.Field(NAMED(mBPTicketAutoUseToggle)).Field(NAMED(mBPTicketNumberText)).Action(NAMED(OnAutoBPTicketUseToggle));
}

void AutoBattleInfo::OnStart()
{
    const bool isOn = GameInstance::OptionSave().IsAutoBPTicketUse;
    // Setting the switch silently skips its handler, so the tint is applied by hand on the next
    // line and the option isn't written back.
    mBPTicketAutoUseToggle->SetOnSilently(isOn);
    Tint(isOn);
}

// Reads the points and tickets afresh on each update, so a change in the user data shows without
// this panel being told.
void AutoBattleInfo::OnUpdate()
{
    const IntervalPoint& points = DataManager::UserData()->BattlePoint;
    if (mBPText)
        mBPText->SetText(InterfaceUtility::FormatCurrency(points.Current) + " / " +
                         InterfaceUtility::FormatCurrency(points.Max));
    // A maximum of zero gives an empty bar instead of a division by zero. The cast keeps the
    // fraction: 30 of 120 points fills 0.25, where whole-number division would give 0.
    if (mBPGuage)
        mBPGuage->SetFillAmount(points.Max > 0 ? static_cast<float>(points.Current) / points.Max : 0);
    const Shared<ItemData> ticket = BattlePointTicket();
    mBPTicketCount->SetText(ticket ? ToText(ticket->Count) : "0");
}

void AutoBattleInfo::OnAutoBPTicketUseToggle(bool isOn)
{
    // With no ticket the switch goes back to off, and the return comes before the tint and the
    // saved option are touched.
    if (!BattlePointTicket())
        return mBPTicketAutoUseToggle->SetOnSilently(false);
    Tint(isOn);
    GameInstance::OptionSave().IsAutoBPTicketUse = isOn;
}

void AutoBattleInfo::Tint(bool isOn)
{
    mBPTicketNumberText->SetColor(isOn ? kTicketOn : kTicketOff);
}

void PrepareBattleDialog::Describe(Members<PrepareBattleDialog>& m)
{
    m.Field(NAMED(mStageName)).Field(NAMED(mBattlePoint)).Field(NAMED(mStageInfo)).Field(NAMED(mDialogTabs));
    m.Field(NAMED(mInfoTabs)).Field(NAMED(mTeamTabs)).Field(NAMED(mTeamSlots)).Field(NAMED(mLeaderSkillSlot));
    m.Field(NAMED(mLeaderSkillText)).Field(NAMED(mChapterAttribute)).Field(NAMED(mRepeatToggle));
    m.Field(NAMED(mFirstRewardRoot)).Field(NAMED(mFirstRewardSlot)).Field(NAMED(mFirstRewardDone));
    m.Field(NAMED(mRewardList)).Field(NAMED(mNextStageButton)).Field(NAMED(mPrevStageButton));
    m.Optional(NAMED(mBackground)).Field(NAMED(mSweepPopup)).Field(NAMED(mHelperSlot)).Field(NAMED(mHelperList));
    m.Action(NAMED(OnClickFriendListSlot));
    m.Action(NAMED(OnTeamTab)).Action(NAMED(OnChangedValueInfoTab)).Action(NAMED(OnTeamSettingButton));
    m.Action(NAMED(OnRepeatToggleButton));
    m.Action(NAMED(StartBattle)).Action(NAMED(OnClickSweep)).Action(NAMED(OpenPrevStage)).Action(NAMED(OpenNextStage));
}

// Fills the whole screen for one stage. An unknown id returns before anything changes, so whatever
// was shown stays as it was.
void PrepareBattleDialog::Open(int stageId, bool openSweep)
{
    const StoryStages::Row stage = DataManager::Stages().Find(stageId);
    if (!stage)
        return;
    if (mBackground)
        mBackground->SetActive(true);
    // A helper picked for the stage before doesn't carry over; the slot is emptied to match
    // further down.
    mLastSelectedData = nullptr;
    // Tabs are set without their callbacks, as the steps below do that work themselves, once and
    // in their own order.
    mDialogTabs->SelectTabWithoutCallback(0);
    mInfoTabs->SelectTabWithoutCallback(0);
    // Must come before RefreshTeamInfo, SetupReward and OnClickSweep, which take the stage from
    // this field and not from the argument.
    mCurrentStageID = stageId;
    mHelperSlot->Setup(nullptr);
    SetActiveCanvas(true);
    // Once shown, as its pictures load in turn.
    mStageInfo->Open(stageId);

    // A neighbour counts as reachable if its row exists, the player has it open and the data
    // doesn't lock it. The row is tested first because the other two conditions read from it.
    const auto isReachable = [](const StoryStages::Row& other) {
        return other && StoryStages::IsOpen(other->ID) && other->LockType == Enumerations::ProtoLockType::Unlocked;
    };
    // An id of 0 means there is no neighbour, and the lookup is then skipped.
    mNextStageButton->SetActive(stage->NextStageID != 0 && isReachable(stage->NextStage()));
    mPrevStageButton->SetActive(stage->PrevStageID != 0 && isReachable(stage->PrevStage()));
    mChapterAttribute->SetSprite(StaticResourceManager::Instance()->AttributeSprites[stage->ElementalType]);
    mStageName->SetText(StoryStages::Number(*stage) + " " + StringTable::GetString(stage->Name));
    mBattlePoint->SetText(ToText(stage->BattlePoint));

    const int teamIndex = GameInstance::GameSave().StageTeamIndex;
    mTeamTabs->SelectTabWithoutCallback(teamIndex);
    RefreshTeamInfo(teamIndex);
    SetupReward();
    // Comes last, since the sweep acts on the current stage and its popup or toast belongs over a
    // finished screen.
    if (openSweep)
        OnClickSweep();
}

void PrepareBattleDialog::Close()
{
    mStageInfo->Close();
    if (mBackground)
        mBackground->SetActive(false);
    SetActiveCanvas(false);
}

// Shows a team and makes it the current one, both here and in the save. It runs on opening, on a
// team tab and after the team setting window, so these three can't drift apart.
void PrepareBattleDialog::RefreshTeamInfo(int teamIndex)
{
    // Team names count from 1 and indexes from 0, so index 0 asks for team "1". The slots are
    // filled before the leader is read from the first of them below.
    mTeamSlots->RefreshMyTeamInfo(ToText(teamIndex + 1), Enumerations::StageType::NONE);
    if (const StoryStages::Row stage = DataManager::Stages().Find(mCurrentStageID))
        mTeamSlots->SetupElement(stage->ElementalType);
    mRepeatToggle->SetOnSilently(GameInstance::GameSave().RepeatBattle);
    const Shared<BaseSoulData> leader = mTeamSlots->SoulAt(0);
    // An empty first slot, or a leader without such a skill, gives null here; the skill slot then
    // gets null and the text is cleared, so the last team's skill doesn't linger.
    const auto skill = leader ? leader->LeaderSkill() : nullptr;
    mLeaderSkillSlot->SetSkill(skill);
    mLeaderSkillText->SetText(skill ? DescriptionStringHelper::GetDescription(*skill) : std::string());

    mCurrentTeamIndex = teamIndex;
    // The save never gets a negative index: -1 is stored as 0. CoStartBattle and the next Open
    // read this value, while the field above keeps the index as it came.
    GameInstance::GameSave().StageTeamIndex = std::max(teamIndex, 0);
    LobbyOpeners::ShowTeam(teamIndex);
}

// Shows the first-clear reward, if the stage has one, then builds the list of possible drops:
// event items first, then the stage's drop group.
void PrepareBattleDialog::SetupReward()
{
    const StoryStages::Row stage = DataManager::Stages().Find(mCurrentStageID);
    const auto& first = stage->FirstClearReward;
    const bool hasFirst = first.Type != Enumerations::RewardType::NONE;
    mFirstRewardRoot->SetActive(hasFirst);
    if (hasFirst)
    {
        const Shared<OpenStageData> open = ValueOr(DataManager::UserData()->OpenStages, stage->ID);
        // The done mark needs an open-stage record that says cleared; a stage without a record
        // counts as not cleared.
        mFirstRewardDone->SetActive(open && open->IsCleared);
        if (first.Type == Enumerations::RewardType::CARD_PIECE)
            mFirstRewardSlot->SetupCardPiece(first.ID, first.Count);
        else
            mFirstRewardSlot->SetupProtoItem(first.ID, first.Count);
    }

    std::vector<ItemRepresentation> drops;
    // Empty until the drop limits have been loaded once.
    for (const auto& [protoId, limit] : DataManager::UserData()->EventLimitItem)
    {
        // An event item is listed while its limit has room: at 4 of 5 it shows, at 5 of 5 it is
        // left out.
        if (limit && limit->DropCnt < limit->MaxLimitCnt)
            drops.push_back(ItemRepresentation::Prototype(protoId, 1));
    }
    const ProtoData::ItemDropProtoSet& table = DataManager::AdventureItemDrops();
    if (table.HasGroup(stage->DropGroupID))
    {
        for (const auto& row : table.GetWithGroupID(stage->DropGroupID))
        {
            // Rows that can't drop, or that belong to a pass the player lacks, are not promised in
            // the list.
            if (row->DropRate <= 0 || !SuitsPass(row->UserType))
                continue;
            const ItemRepresentation item = ItemRepresentationExtension::GetItemRepresentation(*row, 1);
            // Several rows may lead to the same item, so it is added once. The search covers the
            // event items too, and both kinds are built with a count of 1, so the count can't set
            // them apart.
            if (std::ranges::find(drops, item) == drops.end())
                drops.push_back(item);
        }
    }
    mRewardList->ShowRow(std::move(drops));
}

// Waits for the helper list and replaces the earlier choice with its result. The same value goes
// to the slot and to the field that CoStartBattle reads, so the helper on screen is the one sent.
Routine PrepareBattleDialog::CoWaitSettingFriendSlot()
{
    const auto chosen = mHelperList->Open();
    co_await chosen;
    mLastSelectedData = chosen.Value();
    mHelperSlot->Setup(mLastSelectedData);
}

void PrepareBattleDialog::OnTeamSettingButton()
{
    Start(CoWaitForTeamSetting());
}

// Clears the model stage, waits for the team setting window, then restores the monsters and takes
// over the team index it returns.
Routine PrepareBattleDialog::CoWaitForTeamSetting()
{
    // Whatever soul the lobby's model stage draws gives way.
    SoulOpeners::HideCostumePreview();
    if (const Ref<StageMonsterViewer> viewer = StageMonsterViewer::Instance())
        viewer->Hide();
    const WindowResult<int> chosen = SoulOpeners::OpenTeamSetting(mCurrentTeamIndex, Enumerations::StageType::DUNGEON);
    co_await chosen;
    // Opening the info dialog again brings back the monsters hidden above, as its Refresh ends by
    // showing the viewer. The test matters because Open would also turn on the canvas of a dialog
    // that isn't showing.
    if (mStageInfo->Owner().IsActiveInScene())
        mStageInfo->Open(mStageInfo->CurrentStageIndex);
    mTeamTabs->SelectTabWithoutCallback(chosen.Value());
    // Runs even if the same index comes back, as the souls within that team may have changed.
    RefreshTeamInfo(chosen.Value());
}

void PrepareBattleDialog::OnChangedValueInfoTab(int index)
{
    // Index 0 is the stage info tab; other tabs need no work here.
    if (index == 0)
        mStageInfo->Open(mCurrentStageID);
}

void PrepareBattleDialog::OnRepeatToggleButton(bool isOn)
{
    GameInstance::GameSave().RepeatBattle = isOn;
}

// Opens the sweep popup, or says why not. A stage with no record, no sweep data or a record that
// doesn't allow it gets the general toast; one that qualifies but has no sweeps left gets the
// toast about the count.
void PrepareBattleDialog::OnClickSweep()
{
    const Shared<OpenStageData> open = ValueOr(DataManager::UserData()->OpenStages, mCurrentStageID);
    if (!open || !DataManager::Sweeps().Find(mCurrentStageID) || !open->OnAutoButtonAndSweep())
        return ToastManager::Show(StringConstants::SWEEP_TOAST);
    if (open->SweepCount <= 0)
        return ToastManager::Show(StringConstants::SWEEP_NOT_ENOUGH_COUNT);
    mSweepPopup->Open(mCurrentStageID);
}

void PrepareBattleDialog::OpenPrevStage()
{
    if (const StoryStages::Row stage = DataManager::Stages().Find(mCurrentStageID))
        OpenNeighbour(stage->PrevStageID);
}

void PrepareBattleDialog::OpenNextStage()
{
    if (const StoryStages::Row stage = DataManager::Stages().Find(mCurrentStageID))
        OpenNeighbour(stage->NextStageID);
}

// Goes through the chapter map instead of calling Open here, so the map behind and this screen
// agree on the stage. An id without a row does nothing.
void PrepareBattleDialog::OpenNeighbour(int stageId)
{
    const StoryStages::Row current = DataManager::Stages().Find(mCurrentStageID);
    const StoryStages::Row target = DataManager::Stages().Find(stageId);
    if (!current || !target)
        return;
    const Ref<MainChapterMapPanel> map = AdventureOpeners::ChapterMapPanel();
    // The map has to show the target's chapter and difficulty before it opens the stage. From the
    // last stage of chapter 1 to the first of chapter 2 it is refreshed; within a chapter and
    // difficulty it isn't.
    if (target->Chapter != current->Chapter || target->Difficulty != current->Difficulty)
        map->Refresh(target->Chapter, target->Difficulty);
    map->OpenPrepareBattle(stageId);
}

// Checks what can be told without waiting, in order: an empty team, a soul out on dispatch, too
// few battle points. The coroutine starts only when all three pass.
void PrepareBattleDialog::StartBattle()
{
    if (mTeamSlots->SoulSlotCount() == 0)
        return ToastManager::Show(StringConstants::TOAST_TEAM_EMPTY);
    if (mTeamSlots->HasDispathedSoul())
        return ToastManager::Show(kTextDispatched);
    const StoryStages::Row stage = DataManager::Stages().Find(mCurrentStageID);
    if (InterfaceUtility::IsNotEnoughPoint(SystemItemProto::BATTLE_POINT, stage->BattlePoint,
                                           DataManager::UserData()->BattlePoint.Current, false))
        return;
    Start(CoStartBattle());
}

// Makes the checks that wait for the player, asks the server to start, and enters the battle
// scene. Each early exit leaves the player on this screen with no battle info set.
Routine PrepareBattleDialog::CoStartBattle()
{
    if (DataManager::UserData()->IsInventoryMax())
    {
        // Closing the popup doesn't resume the start; the player has to press start again.
        co_await PopupManager::Instance()->OpenMaxInventory();
        co_return;
    }
    const StoryStages::Row stage = DataManager::Stages().Find(mCurrentStageID);
    // Compares the stage's battle power with the team's, and a refusal ends the start before a
    // request is sent.
    if (!co_await InterfaceUtility::CoConfirmTeamPower(StatusHelper::GetBattlePower(*stage),
                                                       mTeamSlots->GetTeamBattlePower()))
        co_return;
    const GameSaveData& save = GameInstance::GameSave();

    const Shared<FriendData> helper = mLastSelectedData;
    // A friend without a current soul counts as no helper, and the request then carries the
    // default nation and zero ids.
    const bool hasHelper = helper && helper->CurrentSoulData;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::AdventureStartRequest{.StageID = stage->ID,
                                               .TeamNumber = save.StageTeamIndex + 1,
                                               .FriendNationId = hasHelper ? helper->Nation : SupportedCountry::UNO,
                                               .FriendUserID = hasHelper ? helper->FriendID : 0,
                                               .FriendSoulProtoID = hasHelper ? helper->CurrentSoulData->ProtoID : 0});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& answer = request.Result();
    // The answer is applied before the open-stage record is read below, and the battle info is set
    // before the scene change, as the battle scene starts from it.
    answer.Apply();
    GameInstance::SetBattleInfo(answer.ToStageInfo(save.StageTeamIndex, stage->ID, answer.FriendSoul));
    const Shared<OpenStageData> open = ValueOr(DataManager::UserData()->OpenStages, stage->ID);
    // The last argument is true for a stage that has a record with no stars yet; without a record
    // it is false.
    AnalyticsHelper::LogStageStart(stage->Difficulty, stage->Chapter, stage->Stage, open && open->StarCount == 0);
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
}
