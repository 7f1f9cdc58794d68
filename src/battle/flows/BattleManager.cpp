/*
 * Carries a battle scene from its start to the way out after a failure. OnCreate publishes the
 * manager and its camera, OnStart resets shared state and dispatches the hand-off record, and
 * OnLateUpdate ticks the battles that flows have created. A flow begins the ground's load with
 * LoadGround, makes its battle and fighters meanwhile, and waits in CoEnterGround before it goes
 * on. CoRunFlow wraps the flows, so an exception in one leads back to the main scene.
 */
#include "battle/flows/BattleManager.h"

#include "battle/fighters/SoulController.h"
#include "battle/flows/GameBattleInputs.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/model/BattleGroup.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/actors/BattleStaticResources.h"
#include "battle/view/actors/FighterLoading.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/huds/BattleHudCanvas.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleManager.h"
#include "engine/gfx/Camera.h"

REGISTER_COMPONENT(BattleManager);

namespace
{
constexpr float kFormationDistance = 5;
constexpr float kEndTimeScale = 0.2f;
constexpr float kEndSlowMotionSeconds = 1.5f;
} // namespace

void BattleManager::Describe(Members<BattleManager>& m)
{
    m.Base<Component>().Field(NAMED(mRootUIPanel)).Field(NAMED(mPlayerFormation)).Field(NAMED(mCameraTransform));
    // The camera animator may be left out of the scene's data, because OnCreate then searches for
    // it under the camera's object.
    m.Optional(NAMED(CameraRoot)).Optional(NAMED(battleCameraAni)).Optional(NAMED(mCameraMovementCurve));
    m.Optional(NAMED(SkillCamera)).Optional(NAMED(TestSlotNumber));
}

void BattleManager::OnCreate()
{
    sInstance = this;
    sBattleCamera = mCameraTransform->GetInChildren<Camera>(true);
    if (!battleCameraAni)
        battleCameraAni = mCameraTransform->GetInChildren<BattleCameraAnimator>(true);
}

void BattleManager::OnStart()
{
    // Has to run before the dispatch: it clears DungeonSubType, which a tower floor's start sets
    // again.
    PrepareScene();
    StartFlow(CoDispatch());
}

void BattleManager::PrepareScene()
{
    // The distance is static and outlives a scene, and CreateBattle sizes the field from it, so it
    // is set anew before a flow can begin.
    BattleFormationBase::Distance = kFormationDistance;
    DungeonSubType = {};
    Debug::Log("change End");
    mHasDispatched = true;
}

void BattleManager::OnLateUpdate()
{
    for (const Shared<BattleGroup>& battle : mBattleGroups)
        battle->Update();
}

void BattleManager::CommonSetup()
{
    BattleStaticResources::Instance()->LoadBattleEffects();
}

void BattleManager::StartStoryMode()
{
    // The record must be in place before the scene changes, since the new scene's CoDispatch reads
    // it to choose the flow.
    GameInstance::SetBattleInfo(MakeShared<StoryBattleInfo>(1, kFirstStoryStage));
    GameSaveData& save = GameInstance::GameSave();
    save.FastMode = false;
    // Keeps the list at its present length and switches each entry off.
    save.SoulsAutoMode.assign(save.SoulsAutoMode.size(), false);
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
}

void BattleManager::PlayCamera(BattleCameraMode mode, Ref<Object> followed)
{
    battleCameraAni->SetMode(mode, std::move(followed));
}

void BattleManager::SetActiveTopUI(bool enabled)
{
    mRootUIPanel->SetActiveTopUI(enabled);
}

void BattleManager::LoadGround(const std::string& sceneName)
{
    CurrentBattleSceneName = sceneName;
    // Additive loading keeps the battle scene, and this manager with it, while the ground comes in
    // beside it.
    LoadSceneAsyncOperation = BundleManager::LoadSceneAssetBundleAsync(sceneName, Scenes::Mode::Additive);
}

Routine BattleManager::CoEnterGround(std::string sceneName)
{
    co_await LoadSceneAsyncOperation;
    // A scene can become active only once it is loaded, hence the wait above. The exception
    // travels through the awaiting flow to CoRunFlow, so a missing ground ends in the lobby and
    // not in a battle without one.
    if (!Scenes::SetActive(sceneName))
        throw std::runtime_error("The ground " + sceneName + " did not load");
}

Routine BattleManager::CoRunFlow(Routine flow)
{
    try
    {
        co_await std::move(flow);
    }
    catch (const std::exception&)
    {
        // C++ forbids co_await inside a catch block, so the way back runs as a routine of its own.
        // The rethrow still lets the failure surface.
        Start(CoAbandonBattle());
        throw;
    }
}

Routine BattleManager::CoAbandonBattle()
{
    // The scene change that brought the player here waits for a ready screen.
    mRootUIPanel->ForceReady();
    BattleTimeManager::Instance()->Clear();
    // Lets the transition into this scene finish before the next one is requested.
    co_await While(GameInstance::IsInSceneTransition);
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

Shared<BattleGroup> BattleManager::CreateBattle(float damageMultiplier, std::optional<uint64_t> seed)
{
    const auto battle = MakeShared<BattleGroup>(GameBattleInputs(damageMultiplier, seed));
    // This replaces the whole list, so a flow adds listeners of its own, such as
    // BattleFriendListener, after this call.
    battle->Listeners = {mRootUIPanel, BattleHudCanvas::Instance()};
    battle->Bound.SetRectSize(BattleFormationBase::Width(), BattleFormationBase::Height());
    mCameraTransform->SetPosition(BattleUtility::SetupBoundPosition(0));
    // The field takes its position from the camera, so the camera has to be moved first.
    battle->Bound.SetPosition(mCameraTransform->Position());
    battleCameraAni->Setup(battle);
    // From here on OnLateUpdate ticks the battle, even before its flow has started it.
    mBattleGroups.push_back(battle);
    return battle;
}

BattleManager::SoulFighters BattleManager::LoadTeam(const BattleTeam& team, BattleGroup& battle,
                                                    Enumerations::StageType stageType)
{
    // Entry i is the formation place of soul i, so fighters keep the team's order wherever they
    // stand: with {2, 0} the first soul stands at place 2 and the second at place 0.
    const std::vector<int> places = BattleUtility::SortSoulsForPosition(team.Souls);
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(team.Souls);
    SoulFighters fighters;
    for (size_t index = 0; index < team.Souls.size(); ++index)
    {
        const Object& place = mPlayerFormation->Place(places[index]);
        fighters.push_back(BattleUtility::LoadSoul(&synergies, team.Souls[index], place.Position(), place.Rotation(),
                                                   team.LeaderSkill(), stageType, team.ForeignItems()));
        fighters.back()->SetBattleGroup(battle, true);
    }
    // The fighters are in team order, so the first one leads. A team marked as led but without
    // souls makes at() throw, which abandons the battle.
    if (team.HasLeader)
        battle.GetGroup(true).LeaderSoulController = fighters.at(0);
    return fighters;
}

Routine BattleManager::CoPlayBattleEndCameraWork()
{
    const ScopeGuard lock = mRootUIPanel->ScopedLock();
    // The manager itself is the key under which the slow motion is set and later removed. The wait
    // counts real time, so it is not stretched: 1.5 seconds on the clock are about 0.3 seconds of
    // battle at a scale of 0.2.
    BattleTimeManager::Instance()->SetTempTimeScale(kEndTimeScale, this);
    co_await RealSeconds(kEndSlowMotionSeconds);
    BattleTimeManager::Instance()->RemoveTempTimeScale(this);
}
