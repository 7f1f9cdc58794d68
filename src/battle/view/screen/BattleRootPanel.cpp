/*
 * Ties a battle's screen together: top bar, soul slots, speed and auto-skill switches, banners,
 * cut-in and quit popup. One of three setups runs first, for a team of souls, for a battle without
 * them or for a network arena, and each loads the top bar before anything that depends on it. The
 * switches write to the game save and the slots are set from it, so choices carry over between
 * battles. Time scales are registered under the panel itself, which also shows whether the quit
 * popup is open. Banners are routines whose handles the caller can wait for.
 */
#include "battle/view/screen/BattleRootPanel.h"

#include "battle/fighters/SoulController.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/NextBattle.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/effects/SpecialSkillCutScene.h"
#include "battle/view/screen/BattleFriendSoulSlot.h"
#include "battle/view/screen/BattleScreens.h"
#include "battle/view/screen/BattleSoulSlot.h"
#include "battle/view/screen/BattleTopInfoArena.h"
#include "battle/view/screen/BattleTopInfoStage.h"
#include "battle/view/screen/DragDropHandler.h"
#include "battle/view/screen/PopupBattleOption.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/assets/BundleManager.h"
#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/UserData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/audio/SoundClip.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"
#include "ui/parts/ObjectRows.h"

REGISTER_COMPONENT(BattleRootPanel);

using InterfaceUtility::SetActive;

namespace
{
// The least time, in seconds, that CoShowWhenReady holds its lock, even if the panel is ready
// sooner.
constexpr float kEarliestInput = 1;
constexpr int kTextNormalSpeed = 1120028;
constexpr int kTextFastSpeed = 1120029;
// Up to this stage of the first chapter, battles cannot be repeated.
constexpr int kLastGuidedStage = 4;

bool IsStory()
{
    return NextBattle::As<StoryBattleInfo>();
}

// Such a battle can be neither paused by button nor left to itself.
bool IsScripted()
{
    return IsStory() || NextBattle::As<OpeningBattleInfo>();
}

// Slots without a fighter are hidden.
template <class Fighter>
void FillSlots(const std::vector<Ref<BattleSoulSlot>>& slots, const std::vector<Ref<Fighter>>& fighters,
               bool isOpponent)
{
    // With 5 slots and 3 fighters, the last two slots are hidden; fighters beyond the slots get
    // none. The second argument of Setup is true just for the first slot on the player's side.
    for (size_t index = 0; index < slots.size(); ++index)
    {
        slots[index]->Owner().SetActive(index < fighters.size());
        if (index < fighters.size())
            slots[index]->Setup(*fighters[index], index == 0 && !isOpponent, isOpponent);
    }
}

// Returns the saved list itself, so a write through it changes the save. The list grows but never
// shrinks: 3 stored modes and 5 slots give two more entries, both off.
std::vector<bool>& StoredAutoModes(size_t slotCount)
{
    std::vector<bool>& modes = GameInstance::GameSave().SoulsAutoMode;
    modes.resize(std::max(modes.size(), slotCount));
    return modes;
}
} // namespace

void BattleRootPanel::Describe(Members<BattleRootPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mStageStart)).Field(NAMED(mWaveStart)).Field(NAMED(mWaveCountText));
    m.Field(NAMED(mStageEndWin)).Field(NAMED(mStageEndLose)).Optional(NAMED(mObj_Stars));
    m.Optional(NAMED(mObjstarBgParent)).Field(NAMED(mTopInfoParent)).Field(NAMED(mPopupBattleOption));
    m.Field(NAMED(mBattleSoulSlots)).Field(NAMED(mBattleFriendSoulSlot)).Field(NAMED(mSoulSlotLayout));
    m.Field(NAMED(mCommandReceiver)).Optional(NAMED(mChatIconObject)).Optional(NAMED(mChatMessageAreaObject));
    m.Field(NAMED(mAutoSkillToggle)).Field(NAMED(mObj_AutoSkillEffect)).Optional(NAMED(mObj_AutoBattle));
    m.Field(NAMED(mFastModeToggle)).Field(NAMED(mFastModeText)).Field(NAMED(mObj_FastMode));
    m.Field(NAMED(mObj_FastModeEffect)).Field(NAMED(mPauseButton)).Optional(NAMED(mArenaLoading));
    m.Optional(NAMED(BottomLeft)).Optional(NAMED(BottomCenter)).Optional(NAMED(TopRight));
    m.Optional(NAMED(mObjSkillCutScene)).Optional(NAMED(mSpecialSkillCutScene));
    m.Action(NAMED(OnToggleFastMode)).Action(NAMED(OnToggleAutoSkill)).Action(NAMED(OnToggleSemiAutoSKill));
    m.Action(NAMED(OnClickOpenChatting));
}

void BattleRootPanel::OnCreate()
{
    RootPanelBase::OnCreate();
    // Must come before the SetSkillCutScene call below, which moves the cut-in to this stored
    // position when hiding it.
    if (mObjSkillCutScene)
        vCutSceneCashPos = mObjSkillCutScene->Owner().LocalPosition();
    SetSkillCutScene(false, 0, 0);
    SetActive(mObj_Stars, false);
    SetActive({mObjstarBgParent, mPauseButton}, false);
    Start(CoShowWhenReady());
}

Routine BattleRootPanel::CoShowWhenReady()
{
    // Held until the routine ends, so it covers both waits and the decision whether to show the
    // panel.
    const ScopeGuard lock = ScopedLock();
    co_await Seconds(kEarliestInput);
    co_await Until([this] { return IsReady(); });
    // The story's flow shows it when the opening scene has played, which a quick skip makes happen before now.
    Owner().SetActive(!IsStory() || mHasStoryEnded || (mCurrentBattleGroup && mCurrentBattleGroup->IsInBattle()));
}

// The flag is set as well because CoShowWhenReady may still be waiting; without it, that routine
// would hide the panel again when it finishes.
void BattleRootPanel::ShowAfterStory()
{
    mHasStoryEnded = true;
    Owner().SetActive(true);
}

// What follows from the bar goes with the bar's class.
void BattleRootPanel::SetupStageSpecific(StageType type, const StageRow& stage, const Shared<BattleGroup>& group,
                                         const Formations& formations)
{
    // The mode's entry decides bar, music and chat. The bar has to be loaded first, as the casts
    // below ask what class it is. A mode without a bar loads none, which is why later calls test
    // mCurrentBattleTopInfo for null.
    const GameMode& mode = GameModes::Of(type);
    if (!mode.TopBar.empty())
        LoadTopInfo(mode.TopBar, group);
    if (const auto bar = mCurrentBattleTopInfo.As<BattleTopInfoArena>())
        mList_OpponentsSlot = bar->OpponentSlots();
    if (const auto bar = mCurrentBattleTopInfo.As<BattleTopInfoStage>())
    {
        // The repeat control belongs to the bar, so SetupRepeatBattle can show or hide the right
        // object only after this.
        mObj_AutoBattle = bar->RepeatBattleControl();
        bar->SetAdditionalInfo(*stage, formations);
    }
    if (mode.PlayMusic)
        mode.PlayMusic(stage);
    SetActive({mChatIconObject, mChatMessageAreaObject}, mode.ShowsChat);
}

void BattleRootPanel::LoadTopInfo(std::string_view templateName, const Shared<BattleGroup>& group)
{
    mCurrentBattleTopInfo =
        UtilManager::AssetLoadTemplate(BundleNames::ContentsBattleScene, templateName, mTopInfoParent)
            ->Get<BattleTopInfoBase>();
    mCurrentBattleTopInfo->Setup(group);
}

void BattleRootPanel::Setup(SoulFighters souls, Shared<BattleGroup> group, Shared<FriendSoulData> friendSoul,
                            StageType type, StageRow stage, const Formations& formations)
{
    // Borrows the group and so must come before the move into the member on the next line, which
    // leaves the parameter empty.
    SetupStageSpecific(type, stage, group, formations);
    mCurrentBattleGroup = std::move(group);
    mSoulControllers = std::move(souls);

    FillSlots(mBattleSoulSlots, mSoulControllers, false);
    mBattleFriendSoulSlot->Owner().SetActive(friendSoul != nullptr);
    if (friendSoul)
        mBattleFriendSoulSlot->Setup(*friendSoul->SoulData);
    // Needs the slots filled, because the state of the common switch depends on which slots hold a
    // soul.
    SetupAutoModes();
    SetupSpeed();
    mCommandReceiver->Setup();
    mSetup = true;

    SetupRepeatBattle(stage);
    SetupOpponents(type);
    if (type == StageType::SOUL_DEFENCE)
        SetActive({BottomLeft, BottomCenter, TopRight}, false);
}

// The setup for battles without soul fighters. mSoulControllers stays empty, and OnBattleStart
// relies on that to keep the auto-skill switch hidden.
void BattleRootPanel::Setup(Shared<BattleGroup> group, StageType type, StageRow stage, const Formations& formations)
{
    SetupStageSpecific(type, stage, group, formations);
    mCurrentBattleGroup = std::move(group);
    SetupSpeed();
    mCommandReceiver->Setup();
    mSetup = true;

    SetActive({mBattleFriendSoulSlot->Owner(), BottomLeft, BottomCenter, mObj_AutoBattle, mAutoSkillToggle->Owner()},
              false);
    if (const auto bar = mCurrentBattleTopInfo.As<BattleTopInfoStage>())
        bar->HideWavesAndTime();
}

// Both sides come from the group's remote controllers, and there is no stage. Unreversed,
// GetGroup(true) fills the player's slots and GetGroup(false) the opponents'; with ReversePosition
// the two swap, so the player's own team stays in the same place on screen.
void BattleRootPanel::SetupNetwork(Shared<BattleGroup> group)
{
    SetupStageSpecific(StageType::ARENA, nullptr, group, {});
    mCurrentBattleGroup = std::move(group);
    SetupSpeed();
    mSetup = true;

    SetActive({mBattleFriendSoulSlot->Owner(), mObj_AutoBattle, mAutoSkillToggle->Owner()}, false);
    const bool isReversed = mCurrentBattleGroup->ReversePosition;
    FillSlots(mBattleSoulSlots, mCurrentBattleGroup->GetGroup(!isReversed).RemoteSoulControllers, false);
    FillSlots(mList_OpponentsSlot, mCurrentBattleGroup->GetGroup(isReversed).RemoteSoulControllers, true);
}

void BattleRootPanel::SetupAutoModes()
{
    const std::vector<bool>& modes = StoredAutoModes(mBattleSoulSlots.size());
    for (size_t index = 0; index < mBattleSoulSlots.size(); ++index)
        mBattleSoulSlots[index]->SetAutoMode(modes[index]);
    mAutoSkillToggle->Owner().SetActive(!IsScripted());
    // Set silently so that OnToggleAutoSkill does not run. With saved modes on, off, on the switch
    // stands at off, and the handler would turn all three slots off.
    mAutoSkillToggle->SetOnSilently(AreAllSoulsOnAuto());
    mObj_AutoSkillEffect->SetActive(mAutoSkillToggle->IsOn());
}

// Reads the speed from the save, so OnToggleFastMode has to store the new value before calling
// this. It changes the default time scale, not the temporary ones that popups and choices
// register.
void BattleRootPanel::SetupSpeed()
{
    const bool isFast = GameInstance::GameSave().FastMode;
    const auto& settings = DataManager::GameSettings();
    mObj_FastMode->SetActive(!IsStory());
    mFastModeToggle->SetOnSilently(isFast);
    mFastModeText->SetTextId(isFast ? kTextFastSpeed : kTextNormalSpeed);
    mObj_FastModeEffect->SetActive(isFast);
    BattleTimeManager::Instance()->SetDefaultTimeScale(isFast ? settings.BattleFastModeRatio
                                                              : settings.BattleNormalModeRatio);
}

void BattleRootPanel::SetupRepeatBattle(const StageRow& stage)
{
    const Shared<UserData>& user = DataManager::UserData();
    // Null without user data, without a stage, or when the stage is not among the user's open
    // ones.
    const Shared<OpenStageData> progress = user && stage ? ValueOr(user->OpenStages, stage->ID) : nullptr;
    const bool isGuided = progress && stage->Chapter == 1 && stage->Difficulty == Enumerations::StageDifficulty::Easy &&
                          stage->Stage >= 1 && stage->Stage <= kLastGuidedStage;
    // Without user data the repeat control is shown, except in a story. With user data the stage
    // must be open and must not be a guided one: in the easy first chapter, stage 4 hides the
    // control and stage 5 shows it.
    SetActive({mObj_AutoBattle}, (!user || progress) && !isGuided && !IsStory());
    if (!isGuided)
        return;
    // The control is hidden here, so a repeat setting saved earlier has to be switched off, or the
    // player could not stop it from this screen.
    GameInstance::GameSave().RepeatBattle = false;
    // On a first stage not yet cleared, both flags are reset so that TutorialBattleMode can log
    // the two events again.
    if (stage->Stage == 1 && !progress->IsCleared)
        TutorialAutoBattle = TutorialFastMode = false;
}

// Only an arena collects fighters, leaving out those without soul data. For other types the list
// stays empty, which makes FillSlots hide whatever opponent slots there are.
void BattleRootPanel::SetupOpponents(StageType type)
{
    SoulFighters opponents;
    if (type == StageType::ARENA)
        std::ranges::copy_if(mCurrentBattleGroup->GetGroup(false).SoulControllers, std::back_inserter(opponents),
                             [](const Ref<SoulController>& fighter) { return fighter->SoulData() != nullptr; });
    FillSlots(mList_OpponentsSlot, opponents, true);
}

// Slots without a soul, whose id is 0, do not count. If no slot has a soul, the answer is true.
bool BattleRootPanel::AreAllSoulsOnAuto() const
{
    const std::vector<bool>& modes = StoredAutoModes(mBattleSoulSlots.size());
    for (size_t index = 0; index < mBattleSoulSlots.size(); ++index)
    {
        if (mBattleSoulSlots[index]->soulProtoId() != 0 && !modes[index])
            return false;
    }
    return true;
}

// Counts only in stage 1 of chapter 1. Speed and Auto are logged while their flag is still false,
// and the exchange sets it in the same step; Cleared has no flag and is logged at every call.
void BattleRootPanel::TutorialBattleMode(FirstStageEvent event)
{
    const auto* battle = NextBattle::As<StageBattleInfo>();
    if (!battle || battle->Proto()->Chapter != 1 || battle->Proto()->Stage != 1)
        return;

    if (event == FirstStageEvent::Speed && !std::exchange(TutorialFastMode, true))
        AnalyticsHelper::LogTutorial("2x_101");
    if (event == FirstStageEvent::Auto && !std::exchange(TutorialAutoBattle, true))
        AnalyticsHelper::LogTutorial("auto_101");
    if (event == FirstStageEvent::Cleared)
    {
        AnalyticsHelper::LogTutorial("clear_101");
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf("first_stage_clear"));
    }
}

void BattleRootPanel::OnToggleFastMode(bool on)
{
    GameInstance::GameSave().FastMode = on;
    if (on)
        TutorialBattleMode(FirstStageEvent::Speed);
    SetupSpeed();
}

void BattleRootPanel::OnToggleAutoSkill(bool on)
{
    mObj_AutoSkillEffect->SetActive(on);
    if (on)
    {
        TutorialAutoBattle = false;
        TutorialBattleMode(FirstStageEvent::Auto);
    }
    // Save and slots are changed together. Entries stored beyond the current number of slots keep
    // their value.
    std::vector<bool>& modes = StoredAutoModes(mBattleSoulSlots.size());
    for (size_t index = 0; index < mBattleSoulSlots.size(); ++index)
    {
        modes[index] = on;
        mBattleSoulSlots[index]->SetAutoMode(on);
    }
}

// Switches one slot and brings the common switch into line. If two of three souls are on auto and
// the third is switched on, the common switch goes on; switching any one off turns it off.
void BattleRootPanel::OnToggleSemiAutoSKill(int slotIndex)
{
    std::vector<bool>& modes = StoredAutoModes(mBattleSoulSlots.size());
    // An index outside the stored modes throws here, before anything has been changed.
    const bool on = !modes.at(slotIndex);
    modes[slotIndex] = on;
    mBattleSoulSlots[slotIndex]->SetAutoMode(on);

    if (!on)
    {
        // Silent, because OnToggleAutoSkill(false) would also switch off the slots that should
        // stay on auto.
        mAutoSkillToggle->SetOnSilently(false);
        mObj_AutoSkillEffect->SetActive(false);
    }
    else if (AreAllSoulsOnAuto())
    {
        // Not silent, so OnToggleAutoSkill can follow and light the effect. The souls' modes are
        // already on, and empty slots are switched on with them.
        mAutoSkillToggle->SetOn(true);
    }
    for (const Ref<BattleSoulSlot>& slot : mBattleSoulSlots)
        slot->SetChangeSkillIcon();
}

void BattleRootPanel::OnClickOpenChatting()
{
    BattleScreens::ChatOpener();
}

// Leaving the app acts like the back button, so the player returns to a stopped battle with the
// quit popup open.
void BattleRootPanel::OnApplicationPause(bool paused)
{
    if (paused)
        OnBackButton();
}

void BattleRootPanel::OnBackButton()
{
    if (!mCurrentBattleGroup || !mCurrentBattleGroup->IsInBattle() || IsStory())
        return;
    // The popup's routine holds a time scale under this panel for as long as it is open. Finding
    // one means that it is already showing, and a second is not started.
    if (!BattleTimeManager::Instance()->ContainsRefernce(this))
        Start(CoShowQuitBattle());
}

Routine BattleRootPanel::CoShowQuitBattle()
{
    BattleTimeManager::Instance()->SetTempTimeScale(0, this);
    const WindowResult<bool> stopBattle = mPopupBattleOption->Open();
    co_await stopBattle;
    // Comes off whatever the answer, and before EndBattle, so the end of the battle does not run
    // at a time scale of 0.
    BattleTimeManager::Instance()->RemoveTempTimeScale(this);
    if (stopBattle.Value())
        mCurrentBattleGroup->EndBattle(true);
}

RoutineHandle BattleRootPanel::ShowBattleStart()
{
    return Start(CoPlayAnimation(mStageStart, false));
}

RoutineHandle BattleRootPanel::ShowWaveStart(int wave)
{
    // Waves count from 0 in the code and from 1 on screen: wave 0 reads "WAVE 1".
    mWaveCountText->SetText(Format("WAVE {0}", wave + 1));
    return Start(CoPlayAnimation(mWaveStart, false));
}

RoutineHandle BattleRootPanel::ShowBattleEnd(bool isWin)
{
    return Start(CoPlayAnimation(isWin ? mStageEndWin : mStageEndLose, false));
}

// The banner is taken by value because the routine goes on after its caller has returned; a
// reference could dangle by then. It is switched on before its animator is asked whether it has
// finished.
Routine BattleRootPanel::CoPlayAnimation(Ref<Object> banner, bool keepVisible)
{
    banner->SetActive(true);
    const Ref<Animator> animator = banner->Get<Animator>();
    co_await Until([animator] { return animator->IsFinished(); });
    banner->SetActive(keepVisible);
}

void BattleRootPanel::OnBattleStart(int wave)
{
    if (mCurrentBattleTopInfo)
        mCurrentBattleTopInfo->OnStartBattle(wave);
    // Hidden since OnCreate and shown only while a battle runs; OnBattleEnd hides it again.
    mPauseButton->SetActive(!IsScripted());
    // Replays and character defence have no souls for it to command.
    mAutoSkillToggle->Owner().SetActive(!IsScripted() && !mSoulControllers.empty());
}

void BattleRootPanel::OnBattleEnd(int wave)
{
    if (mCurrentBattleTopInfo)
        mCurrentBattleTopInfo->OnEndBattle(wave);
    mPauseButton->SetActive(false);
}

void BattleRootPanel::SetActiveTopUI(bool active)
{
    if (mCurrentBattleTopInfo)
        mCurrentBattleTopInfo->Owner().SetActive(active);
}

// Null when no slot has that soul. Callers should not pass 0, since it would match an empty slot.
Ref<BattleSoulSlot> BattleRootPanel::GetSpecialSkillPoint(int soulProtoId) const
{
    const auto slot = std::ranges::find(mBattleSoulSlots, soulProtoId, &BattleSoulSlot::soulProtoId);
    return slot == mBattleSoulSlots.end() ? nullptr : *slot;
}

void BattleRootPanel::SetSkillCutScene(bool visible, int specialSkillId, int soulId)
{
    if (!mObjSkillCutScene)
        return;
    Object& cutIn = mObjSkillCutScene->Owner();
    cutIn.SetActive(visible);
    // Returns the cut-in to the place stored when it was last shown, or in OnCreate if it has not
    // been shown yet.
    if (!visible)
        return cutIn.SetLocalPosition(vCutSceneCashPos);
    mSpecialSkillCutScene->SetUp(specialSkillId, soulId);
    // Stored before Restart sets the cut-in moving, so that hiding it later does not leave it
    // where the movement ended.
    vCutSceneCashPos = cutIn.LocalPosition();
    mObjSkillCutScene->Restart();
}

void BattleRootPanel::SetSkillButtonAction(bool on, int soulProtoId)
{
    // With the layout off, the caster's slot keeps its place while the others are hidden;
    // otherwise it would be moved to close the gaps.
    mSoulSlotLayout->SetEnabled(!on);
    for (const Ref<BattleSoulSlot>& slot : mBattleSoulSlots)
    {
        // Empty slots were hidden by FillSlots. Without this skip, turning the action off would
        // bring them into view.
        if (slot->soulProtoId() == 0)
            continue;
        const bool isCaster = slot->soulProtoId() == soulProtoId;
        slot->Owner().SetActive(isCaster || !on);
        if (isCaster)
            slot->SpecialSkillIconEffect(on);
    }
}

void BattleRootPanel::OnFriendSoulSpawned(SoulController& fighter)
{
    mBattleFriendSoulSlot->OnSpawn(fighter);
    // The friend has no auto mode among the stored ones, so its fighter is put on automatic skills
    // directly.
    fighter.AutoSkill = true;
}
