/*
 * Shows the outcome of a battle and decides what comes next. Open fills the window at once and
 * then starts two routines: CoCelebrate times the stars and rewards, and CoProcessStageResult
 * waits for it before it opens the popups that follow, one after another. When those are done, it
 * starts a lesson or, with the repeat toggle on, an automatic restart. The buttons leave by
 * writing the destination into the next battle's record and changing the scene. The toggle and the
 * saved repeat setting are kept in step throughout.
 */
#include "adventure/stages/PopupStageResult.h"

#include "adventure/stages/PopupAccountLevelUp.h"
#include "adventure/stages/PopupDefeatedTip.h"
#include "adventure/stages/PopupNewChapterOpen.h"
#include "adventure/stages/ResultCelebration.h"
#include "adventure/stages/StageRewardList.h"
#include "adventure/stages/StoryStages.h"
#include "adventure/widgets/StageResultSoulSlot.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/NextBattle.h"
#include "battle/view/screen/BattleScreens.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/ItemStacks.h"
#include "core/state/Lessons.h"
#include "core/state/OpenStageData.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkError.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/SoulMessages.h"
#include "raids/RaidOpeners.h"
#include "shell/ShellOpeners.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/parts/ObjectRows.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/window/UIAnimation.h"

using ProtoData::SystemItemProto;

REGISTER_COMPONENT(PopupStageResult);

namespace
{
// Filling the opener is the purpose of this constant. Battle code can then show the result through
// it and need not know this class.
const bool kRegistered =
    BattleScreens::StageResultOpener.Fill([](PopupStageResult::Outcome outcome, std::vector<Shared<BaseSoulData>> team,
                                             bool isWin, bool isStage, Shared<BattleGroup> battle) {
        return BattleWindowLinker::Instance()->StageResultPopup()->Open(std::move(outcome), std::move(team), isWin,
                                                                        isStage, std::move(battle));
    });

constexpr int kErrorTicketRefused = NetworkErrorExtension::Code(NetworkError::NotEnoughEventItem);
constexpr int kErrorInventoryFull = NetworkErrorExtension::Code(NetworkError::MaxInventoryCount);
constexpr float kSecondsBeforeTips = 1;
constexpr float kSecondsBeforeRestart = 0.1f;
// While repeating, the popups that would wait for the player close by themselves.
constexpr float kRepeatTimeout = 3;
// The window's own entrance plays before the first star.
constexpr float kSecondsBeforeStars = 0.35f;
// The first three stages of the story teach; repeating them is not offered.
constexpr int kLastTeachingStage = 4;

// Null when the last battle was not one of this kind, for instance a daily dungeon. Callers use
// that as their test before they touch anything that belongs to a stage.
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
    return ItemStacks::FirstWithAny(SystemItemProto::BP_TICKET);
}
} // namespace

// The optional members may be absent from a layout, which is why the code tests them before use.
void PopupStageResult::Describe(Members<PopupStageResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mStageName)).Field(NAMED(mStageDifficultyText)).Field(NAMED(mWinObject));
    m.Field(NAMED(mLoseObject))
        .Field(NAMED(mRepeatToggle))
        .Field(NAMED(mRewardScroll))
        .Field(NAMED(mMonthRewardScroll));
    m.Field(NAMED(mResultSoulSlots)).Field(NAMED(mObj_DailyDungeon)).Field(NAMED(mObj_NextDungeon));
    m.Optional(NAMED(mRaidDiscover));
    m.Field(NAMED(mObj_WorldMap))
        .Field(NAMED(mObj_AreaMap))
        .Field(NAMED(mObj_PlayAgain))
        .Field(NAMED(mNextStageButton));
    m.Field(NAMED(mText_StageClearContion)).Field(NAMED(mObj_Star)).Field(NAMED(mSweepConditionRoot));
    m.Optional(NAMED(mStageIcon)).Optional(NAMED(mObj_Star_Effect)).Optional(NAMED(mAnimator_Reward));
    m.Action(NAMED(OnToggleRepeatBattle)).Action(NAMED(OnRestartButton)).Action(NAMED(OnNextStageButton));
    m.Action(NAMED(OnWorldMapSelectButton)).Action(NAMED(OnDungeonSelectButton)).Action(NAMED(OnToLobbyButton));
    m.Action(NAMED(OnToRaid)).Action(NAMED(OnToDailyDungeon)).Action(NAMED(OnClickDetailInfo));
}

void PopupStageResult::OnCreate()
{
    PanelWindow<>::OnCreate();
    // The battle behind stays; the lobby's home button has nothing to return to here.
    OnToRoot = nullptr;
    // Kept off until ShowRewards starts it, so a result without rewards does not play the
    // animation.
    if (mAnimator_Reward)
        mAnimator_Reward->SetEnabled(false);
}

// isStage tells a story stage from the other battles that share this window; it chooses the
// buttons, the sweep condition and whether souls show earned experience. The outcome is moved into
// the window, because the routines started here and several buttons read it later.
WindowResult<> PopupStageResult::Open(Outcome outcome, std::vector<Shared<BaseSoulData>> partySouls, bool isWin,
                                      bool isStage, Shared<BattleGroup> battle)
{
    const WindowResult<> result = OpenWindow();
    mBattleGroup = std::move(battle);
    InterfaceUtility::SetActive(mObj_Star, false);
    InterfaceUtility::SetActive(mObj_Star_Effect, false);
    mIsWin = isWin;
    mOutcome = std::move(outcome);
    // Added to the list and not put in its place, so souls that have not been offered a place in
    // the team are kept. CoProcessStageResult empties the list when it fills the team.
    mNewSoulList.insert(mNewSoulList.end(), mOutcome->list_NewSouls.begin(), mOutcome->list_NewSouls.end());
    mWinObject->SetActive(isWin);
    mLoseObject->SetActive(!isWin);

    const auto* staged = dynamic_cast<StagedBattleInfo*>(GameInstance::NextBattleInfo().get());
    const auto stage = staged ? staged->Proto() : nullptr;
    // Without a stage behind the battle only the win or loss is shown: nothing below is filled in,
    // and neither routine starts.
    if (!stage)
        return result;

    std::vector<int> earnedStars;
    mSweepConditionRoot->SetActive(isStage);
    for (const Ref<Object>& group : {mObj_NextDungeon, mObj_WorldMap, mObj_AreaMap})
        group->SetActive(isStage);
    mRepeatToggle->Owner().SetActive(isStage);
    mObj_DailyDungeon->SetActive(!isStage);
    mObj_PlayAgain->SetActive(true);
    if (isStage)
    {
        if (mOutcome->RaidData && mRaidDiscover)
            RaidOpeners::OpenRaidDiscover(*mRaidDiscover, *mOutcome->RaidData);
        // The stars come from the player's record of the stage, not from the outcome. If there is
        // no record, the list stays empty and the rewards begin right after the entrance.
        if (const Shared<OpenStageData> open = ValueOr(DataManager::UserData()->OpenStages, stage->ID))
            earnedStars = open->GetStarEnableList();
        if (const auto sweep = DataManager::Sweeps().Find(stage->ID))
            sweep->SetupSweepNames(mText_StageClearContion);
    }
    else if (mRaidDiscover)
        RaidOpeners::CloseRaidDiscover(*mRaidDiscover);

    // With the setting saved as on, a callback here would reach OnRestartButton and start the next
    // battle before this result had been shown.
    mSkipToggleCallback = true;
    mRepeatToggle->SetOnSilently(GameInstance::GameSave().RepeatBattle);
    mSkipToggleCallback = false;
    mIsRepeat = GameInstance::GameSave().RepeatBattle;
    if (stage->StageType == Enumerations::StageType::DUNGEON && IsTeachingStage(*stage))
    {
        // Hiding the toggle is not enough, since the saved setting would still be on for the next
        // stage. So the setting, the member and the toggle are all switched off.
        mRepeatToggle->Owner().SetActive(false);
        GameInstance::GameSave().RepeatBattle = mIsRepeat = false;
        mRepeatToggle->SetOnSilently(false);
    }

    const std::string name = StringTable::GetString(stage->Name);
    mStageName->SetText(isStage ? StoryStages::Number(*stage) + " " + name : name);
    mStageDifficultyText->SetTextId(StringConstants::STAGE_DIFFICULTIES.at(stage->Difficulty));
    if (mStageIcon)
        mStageIcon->SetSprite(StaticResourceManager::Instance()->DifficultySprites[stage->Difficulty]);
    // A next id of zero means that no stage follows. OnNextStageButton relies on this test and
    // makes none of its own.
    mNextStageButton->Get<Button>()->Interactable = stage->NextStageID != 0 && StoryStages::IsOpen(stage->NextStageID);
    // The rewards follow the last star. With three stars they begin 0.35 seconds plus three turns
    // after the opening.
    const float rewardsFrom =
        kSecondsBeforeStars + static_cast<float>(earnedStars.size()) * ResultCelebration::kTurnSeconds;
    const int rewardsShown = ShowRewards(rewardsFrom);
    // Started after ShowRewards, because the routine needs the number of rewards to know when the
    // last one has appeared.
    mCelebration = Start(CoCelebrate(earnedStars, static_cast<float>(rewardsShown) * ResultCelebration::kTurnSeconds));

    for (int index = 0; index < std::ssize(mResultSoulSlots); ++index)
    {
        // Slots beyond the size of the party are hidden: with three souls, slots 0 to 2 are filled
        // and the rest disappear.
        const bool shows = index < std::ssize(partySouls);
        mResultSoulSlots[index]->Owner().SetActive(shows);
        if (!shows)
            continue;
        const Shared<BaseSoulData>& soul = partySouls[index];
        // A soul missing from the outcome counts as having earned nothing, as do all souls outside
        // the story.
        const int64_t earned = isStage ? ValueOr(mOutcome->SoulExp, soul->ProtoID, 0) : 0;
        mResultSoulSlots[index]->Setup(soul, earned, true);
    }
    // Started last, because it waits on the celebration and on the slots' animations, which must
    // both have been set up by then.
    Start(CoProcessStageResult());
    return result;
}

// Shows the stars one per turn, then does nothing but wait while the rewards appear by their own
// delays. Its end is the signal for CoProcessStageResult that the whole display is over, so its
// times must agree with the delay that Open gives to ShowRewards.
Routine PopupStageResult::CoCelebrate(std::vector<int> earned, float rewardSeconds)
{
    co_await RealSeconds(kSecondsBeforeStars);
    for (const int star : earned)
    {
        // The list holds positions of stars, not a number of them: the entries 0 and 2 light the
        // first and third star and leave the second dark. A position without an object is passed
        // over without a wait.
        if (star >= std::ssize(mObj_Star))
            continue;
        mObj_Star[star]->SetActive(true);
        ResultCelebration::PopInTurn({mObj_Star[star]}, 0);
        if (star < std::ssize(mObj_Star_Effect))
            mObj_Star_Effect[star]->SetActive(true);
        co_await RealSeconds(ResultCelebration::kTurnSeconds);
    }
    // The last reward starts its turn at the end of the row, so the time that it takes to pop is
    // added.
    co_await RealSeconds(rewardSeconds + ResultCelebration::kPopSeconds);
}

// Splits the rewards into an ordinary row and a monthly one and lets them appear in turn after the
// delay. The result counts the rewards of both rows, which is what CoCelebrate needs for its
// waiting time.
int PopupStageResult::ShowRewards(float delay)
{
    // Each monthly item takes the kind of pass whose list it came from; kind 0 needs none.
    std::vector<Shared<MonthRewardItemInfo>> monthItems;
    for (int kind = 0; kind < std::ssize(mOutcome->MonthRewards); ++kind)
    {
        for (const Shared<MonthRewardItemInfo>& item : mOutcome->MonthRewards[kind]->MonthRewardIItems)
        {
            // The kind is the position of the list in the answer. It is written to the items of
            // kind 0 too, but those are not gathered and so count as ordinary.
            item->mItemType = kind;
            if (kind >= 1)
                monthItems.push_back(item);
        }
    }

    std::vector<StageItemRepresentation> rewards;
    // Rewards for a first clear come before the normal ones; the flag beside each item keeps them
    // apart.
    for (const ItemRepresentation& item : mOutcome->FirstItems)
        rewards.push_back({item, true, 0});
    for (const ItemRepresentation& item : mOutcome->NormalItems)
        rewards.push_back({item, false, 0});

    // The month items name prototypes; the received items say which owned stack each became.
    std::map<uint64_t, int> protoOfOwned;
    for (const StageItemRepresentation& entry : rewards)
    {
        const auto received = std::ranges::find(mOutcome->items, entry.Representation.ID,
                                                [](const Shared<ItemData>& item) { return item->ID; });
        if (received != mOutcome->items.end())
            protoOfOwned.try_emplace((*received)->ID, (*received)->ProtoID);
    }
    // Writes the id of the owned stack into the month item, so that the next loop can match by
    // stack. If stack 900 is of prototype 41 and a month item of kind 2 names 41, that item gets
    // the id 900, and the reward with id 900 then goes to the monthly row with kind 2.
    for (const auto& [owned, proto] : protoOfOwned)
    {
        const auto item = std::ranges::find(monthItems, static_cast<uint64_t>(proto), &MonthRewardItemInfo::ProtoId);
        if (item != monthItems.end())
            (*item)->Id = owned;
    }

    std::vector<StageItemRepresentation> ordinary;
    std::vector<StageItemRepresentation> monthly;
    for (StageItemRepresentation entry : rewards)
    {
        const auto item = std::ranges::find(monthItems, entry.Representation.ID, &MonthRewardItemInfo::Id);
        // A reward that no month item claims gets kind 0 and stays in the ordinary row.
        entry.mUserType = monthItems.empty() || item == monthItems.end() ? 0 : (*item)->mItemType;
        (entry.mUserType != 0 ? monthly : ordinary).push_back(entry);
    }
    // Without monthly rewards in the answer the month view stays as it was.
    const bool hasMonthly = !mOutcome->MonthRewards.empty();
    // Counted here because the list may be moved away below, after which its size would say
    // nothing.
    const int count = static_cast<int>(rewards.size());
    if (hasMonthly)
    {
        mMonthRewardScroll->Owner().SetActive(true);
        mRewardScroll->ShowRowInTurn(std::move(ordinary), delay);
        mMonthRewardScroll->SetCellData(std::move(monthly));
        // The monthly cells wait until the ordinary row is through. With five ordinary rewards
        // they begin five turns after the delay, so the ordinary row has to be filled before this
        // line reads its size.
        ResultCelebration::PopInTurn(ResultCelebration::FilledCells(*mMonthRewardScroll),
                                     delay + static_cast<float>(mRewardScroll->CellData().size()) *
                                                 ResultCelebration::kTurnSeconds);
    }
    else
        mRewardScroll->ShowRowInTurn(std::move(rewards), delay);
    if (count > 0 && mAnimator_Reward)
        InterfaceExtensionMethods::StartUIAnimation(*this, *mAnimator_Reward, false);
    return count;
}

// The player's own parties change only after the server has accepted the new ones, so a failed
// request leaves both sides as they were. The map is taken by value, since the routine needs it
// beyond its first wait.
Routine PopupStageResult::SavePartyToServer(OrderedMap<std::string, std::vector<int>> parties)
{
    const NetworkMessages::SetPartyRequest save{.PartyType = "DEFAULT_PARTY", .Parties = parties};
    auto request = NetworkManager::Instance().SendRequest(save);
    co_await request;
    if (request.IsSucceeded())
        save.Apply(DataManager::UserData()->Parties);
}

// Runs everything that follows the result in a fixed order: new souls join the team, the tips
// after a loss, popups for missions and new souls, the level-up, the new chapter, and last the
// lesson or the automatic restart. Each popup is awaited, so two of them never cover each other.
Routine PopupStageResult::CoProcessStageResult()
{
    const std::optional<float> timeout = std::nullopt;
    {
        // Held to the end of this block, and so through every popup that is awaited inside it. The
        // guard lets go when the block ends.
        const ScopeGuard locked = ScopedLock();
        GameSaveData& save = GameInstance::GameSave();
        const Shared<PartyData> first = ValueOr(DataManager::UserData()->Parties, std::string("1"));
        if (!mNewSoulList.empty() && save.AutoTeamSetting && first)
        {
            // A copy, so the player's party stays untouched until the server has agreed.
            std::vector<int> souls = first->SoulIDs;
            auto next = mNewSoulList.begin();
            for (int& place : souls)
            {
                // Only empty places are filled and nobody is moved. A party of 7, 0, 0 with the
                // new soul 12 becomes 7, 12, 0.
                if (place == 0 && next != mNewSoulList.end())
                    place = (*next++)->ProtoID;
            }
            // Emptied even when there were more souls than places; those left over are not offered
            // a place again.
            mNewSoulList.clear();
            // Automatic filling stays on while a place is still empty, and ends with the first
            // full team.
            save.AutoTeamSetting = std::ranges::count(souls, 0) > 0;
            co_await SavePartyToServer({{"1", souls}});
        }
        if (!mIsWin)
        {
            co_await RealSeconds(kSecondsBeforeTips);
            // The answer is not used here: a player who follows a tip leaves through the scene
            // change that the tip's popup starts itself.
            co_await BattleWindowLinker::Instance()->DefeatedTip()->Open();
        }
        // A hidden toggle counts as off, whatever its state. While repeating, the later popups get
        // a time-out of 3 seconds; otherwise they get none and stay until the player closes them.
        const bool isRepeating = mRepeatToggle->Owner().IsActive() && mRepeatToggle->IsOn();
        const std::optional<float> wait = isRepeating ? std::optional(kRepeatTimeout) : timeout;
        if (!isRepeating)
        {
            co_await ShellOpeners::CoPackageMission();
            // The loop runs over a copy, because it pauses at each popup and the outcome's list
            // could change in the meantime.
            for (const Shared<BaseSoulData>& soul : std::vector(mOutcome->list_NewSouls))
                co_await PopupManager::NewSoulOpener(soul);
        }
        // What follows covers the result, so its stars and rewards have their moment first.
        co_await Until([this] { return !mCelebration.IsRunning(); });
        // The experience bars must have finished as well. A hidden slot counts as done, since it
        // was never set up and would otherwise hold up the result for good.
        co_await Until([this] {
            return std::ranges::all_of(mResultSoulSlots, [](const auto& slot) {
                return !slot->Owner().IsActive() || slot->IsAnimationDone();
            });
        });
        mOutcome->ApplyPartySouls();
        if (mOutcome->AccountLevelUp)
        {
            // Noted in the battle's record and not in this window, so the fact is still there
            // after the scene has changed.
            if (const Shared<StageBattleInfo> record = StageRecord())
                record->AccountLevelUp = true;
            co_await BattleWindowLinker::Instance()->AccountLevelupPopup()->Open(wait, mOutcome->PreviousAccountLevel);
        }
        if (mOutcome->NewChapterOpen)
            co_await BattleWindowLinker::Instance()->NewChapterOpenPopup()->Open(wait);
    }
    // A discovered raid would offer its guide here. The guide never answers in this game, so the result goes on
    // rather than wait for it.
    const bool isRepeatOn = mRepeatToggle->Owner().IsActive() && mRepeatToggle->IsOn();
    // A lesson that starts now would lead away from the result: the player answers the raid boss first.
    if (!isRepeatOn)
        co_await Until([this] { return !mRaidDiscover || !RaidOpeners::IsRaidDiscoverOpen(*mRaidDiscover); });
    // Comes after the lock has been released and the raid has been answered, since the lesson
    // needs the player's input.
    if (mOutcome->AccountLevelUp)
        BattleWindowLinker::Instance()->AccountLevelupPopup()->CheckTutorials();

    // Read again, because the player may have used the toggle during the waits above.
    const bool isRepeating = mRepeatToggle->Owner().IsActive() && mRepeatToggle->IsOn();
    Lessons& tutorials = *Lessons::Instance();
    if (!isRepeating)
    {
        // A lesson has asked to put the popup check off. The request is used up here, the first
        // soul is noted for later, and neither a lesson nor a restart begins.
        if (tutorials.IsDelayShowPopupCheck)
        {
            tutorials.IsDelayShowPopupCheck = false;
            tutorials.IsFirstGetSoul = mOutcome->FirstGetSoul;
            co_return;
        }
        if (mIsWin && StartTutorialsOfAWin())
            co_return;
    }
    // CheckTutorials may have started a lesson just now, and an automatic restart would tear the
    // player out of it.
    if (isRepeating && !tutorials.IsTutorialRunning())
        mAutoRepeatRoutine = Start(CoWaitAnAutoRestart());
}

// Starts the lesson that belongs to the kind of battle won, if it is available. True means that a
// lesson has taken over and the caller must stop there.
bool PopupStageResult::StartTutorialsOfAWin()
{
    using enum TUTORIAL_TARGET;
    Lessons& tutorials = *Lessons::Instance();
    const auto start = [&](TUTORIAL_TARGET target) {
        if (!tutorials.CheckTutorialAvailable(target))
            return false;
        tutorials.StartTutorial(target);
        return true;
    };
    const auto& battle = GameInstance::NextBattleInfo();
    switch (battle ? battle->Type : Enumerations::StageType::NONE)
    {
    case Enumerations::StageType::DAILY: {
        using Enumerations::DailyDungeonType;
        const auto* daily = NextBattle::As<DailyDungeonBattleInfo>();
        // Tested before each start below, so a lesson for another kind of dungeon is neither
        // checked nor started.
        const DailyDungeonType kind = daily ? daily->DungeonType : DailyDungeonType{};
        return (kind == DailyDungeonType::Piece && start(OPEN_PIECE_TEMPLE_2)) ||
               (kind == DailyDungeonType::Class && start(OPEN_JOB_TEMPLE_2)) ||
               (kind == DailyDungeonType::Attribute && start(OPEN_ATTRIBUTE_TEMPLE_2));
    }
    case Enumerations::StageType::DEFENCE: return start(OPEN_ATTRIBUTE_TEMPLE_1);
    case Enumerations::StageType::DUNGEON:
        // The answer is left out of the result, so the lessons on souls and their pieces still get
        // their check. Of those two the one on pieces goes first, and the other is tried only if
        // it did not start.
        start(FIRST_TEAM_MEMBER);
        return (mOutcome->FirstGetSoulPieces && start(FIRST_SOUL_PIECE)) ||
               (mOutcome->FirstGetSoul && start(FIRST_SOUL));
    default: return false;
    }
}

void PopupStageResult::StopAutoRepeat()
{
    if (mAutoRepeatRoutine)
        mAutoRepeatRoutine.Stop();
}

// Switching on restarts at once and does not wait for the routine; switching off stops a restart
// that is still pending. Changes made by Open itself are ignored through the flag.
void PopupStageResult::OnToggleRepeatBattle(bool isOn)
{
    if (mSkipToggleCallback)
        return;
    StopAutoRepeat();
    mIsRepeat = GameInstance::GameSave().RepeatBattle;
    GameInstance::GameSave().RepeatBattle = isOn;
    if (isOn)
        OnRestartButton();
    // What is saved is what the toggle shows, even when the restart has just switched it off again.
    GameInstance::GameSave().RepeatBattle = mRepeatToggle->IsOn();
}

void PopupStageResult::OnRestartButton()
{
    StopAutoRepeat();
    // Daily dungeons and defence battles are not started from here. Their record is marked so that
    // the preparation opens, and the player goes back to the main scene.
    if (auto* daily = NextBattle::As<DailyDungeonBattleInfo>())
    {
        daily->IsOpenPrepare = true;
        return GoToLobbyScene();
    }
    if (auto* defence = NextBattle::As<DefenceBattleInfo>())
    {
        defence->IsOpenPrepare = true;
        return GoToLobbyScene();
    }
    const Shared<StageBattleInfo> record = StageRecord();
    if (!record)
        return;
    const auto stage = record->Proto();
    // Points are compared before anything is sent. When they are short the toggle goes off, which
    // also ends a series of automatic repeats.
    if (!InterfaceUtility::IsNotEnoughPoint(SystemItemProto::BATTLE_POINT, stage->BattlePoint,
                                            DataManager::UserData()->BattlePoint.Current, true))
        Start(CoRestart());
    else
        mRepeatToggle->SetOn(false);
}

// Starts the same stage again with the saved team. The server has to agree first; until then the
// old battle's record stays in place, and a refusal leaves the window as it is.
Routine PopupStageResult::CoRestart()
{
    // Tested before the request, so no battle is started, and no points are spent, for a player
    // who has no room for the rewards.
    if (DataManager::UserData()->IsInventoryMax())
    {
        co_await PopupManager::Instance()->OpenMaxInventory();
        mRepeatToggle->SetOn(false);
        co_return;
    }
    // The shared pointer keeps the old record alive during the wait, and its stage id is read once
    // more afterwards.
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

// The steps between two automatic battles: buy points with a ticket if needed, stop after a loss,
// then restart through the button's own path. Each way of stopping switches the toggle off, so the
// setting does not stay on without a restart to follow.
Routine PopupStageResult::CoWaitAnAutoRestart()
{
    const Shared<StageBattleInfo> record = StageRecord();
    const int cost = record ? record->Proto()->BattlePoint : 0;
    const Shared<ItemData> ticket = BattlePointTicket();
    // A ticket is used only when the points fall short, the option allows it and there is one.
    // With 4 points and a cost of 6 one ticket goes; with 6 points none does.
    if (DataManager::UserData()->BattlePoint.Current < cost && GameInstance::OptionSave().IsAutoBPTicketUse && ticket)
    {
        auto use = NetworkManager::Instance().SendRequest(
            NetworkMessages::ItemUseRequest{.ItemID = ticket->ID, .UseCount = 1});
        co_await use;
        if (use.IsSucceeded())
        {
            use.Result().Apply();
            // The answer brings the points, and the used ticket is taken from its stack here.
            ItemStacks::UseUp(*ticket, 1);
        }
        else if (use.ErrorCode() == kErrorTicketRefused)
        {
            // This message is awaited, so the toggle goes off only after the player has answered
            // it. Any error other than these two falls through, and OnRestartButton then meets the
            // shortage with its own check.
            co_await PopupManager::Instance()
                ->Open()
                .SetSample(StringConstants::WARNING, StringConstants::BATTLE_AUTOREPEATSTOP_BATTLE_POINT)
                .AsyncResult();
            co_return mRepeatToggle->SetOn(false);
        }
        else if (use.ErrorCode() == kErrorInventoryFull)
        {
            co_return mRepeatToggle->SetOn(false);
        }
    }
    if (!mIsWin)
    {
        // Not awaited, in contrast to the message above: the toggle is switched off while the
        // warning is still open.
        PopupManager::Instance()->Open().SetSample(StringConstants::WARNING,
                                                   StringConstants::BATTLE_AUTOREPEATSTOP_LOSE);
        co_return mRepeatToggle->SetOn(false);
    }
    co_await Seconds(kSecondsBeforeRestart);
    // Goes through the button's method to get the same test of points as a restart by hand.
    OnRestartButton();
}

void PopupStageResult::GoToLobbyScene()
{
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void PopupStageResult::OnNextStageButton()
{
    // Switched off before leaving, so that no automatic restart competes with the scene change.
    // The other ways out begin with the same step.
    mRepeatToggle->SetOn(false);
    const Shared<StageBattleInfo> record = StageRecord();
    if (!record)
        return;
    const int next = record->Proto()->NextStageID;
    GameInstance::GameSave().NextStageID = next;
    // The finished battle's record is used again and pointed at the next stage, while the saved id
    // remembers the same choice.
    record->StageProtoID = next;
    record->IsChapterMap = false;
    // CoProcessStageResult makes this call as well, but only after its waits, and the player may
    // press the button before that.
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
    // The back key on a daily dungeon's result only stops repeating.
    if (!record)
        return;
    record->IsChapterMap = true;
    GoToLobbyScene();
}

void PopupStageResult::OnToRaid()
{
    mRepeatToggle->SetOn(false);
    // The stage's record is replaced by one for a friend raid without any particular raid in it.
    GameInstance::SetBattleInfo(MakeShared<RaidBattleInfo>(Enumerations::StageType::FRIENDRAID, 0, "", nullptr));
    GoToLobbyScene();
}

void PopupStageResult::OnToDailyDungeon()
{
    mRepeatToggle->SetOn(false);
    // The battle's record stays as it is, in contrast to OnToLobbyButton, which removes it.
    GoToLobbyScene();
}

void PopupStageResult::OnClickDetailInfo()
{
    // Without details of the battle the button does nothing.
    if (mBattleGroup)
        BattleWindowLinker::Instance()->BattleDetailInfo()->Open(mBattleGroup, false);
}

void PopupStageResult::OnToLobbyButton()
{
    mRepeatToggle->SetOn(false);
    // With the record gone, nothing of the last battle is left for the main scene to go back to.
    GameInstance::SetBattleInfo(nullptr);
    GoToLobbyScene();
}
