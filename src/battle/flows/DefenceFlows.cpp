// The flows of the defence battles on the tower's floors, which put the mode's bar over the battle screen.

#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/fighters/TowerDefenceFighters.h"
#include "battle/flows/BattleManager.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/model/BattleGroup.h"
#include "battle/modes/CharacterDefence.h"
#include "battle/modes/TowerDefence.h"
#include "battle/rules/BattleUtility.h"
#include "battle/view/actors/FighterLoading.h"
#include "battle/view/actors/FighterPlacement.h"
#include "battle/view/cameras/CameraFovModifier.h"
#include "battle/view/screen/BattleDefence_CD.h"
#include "battle/view/screen/BattleDefence_TD.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"
#include "core/stats/StatusHelper.h"
#include "engine/gfx/Camera.h"
#include "engine/runtime/ScopeGuard.h"

using Enumerations::StageType;

namespace
{
// The identity rotation, with w first.
const Quat kNoTurn{1, 0, 0, 0};

// Character defence.
constexpr float kFormationDistance = 35;
constexpr float kCameraFov = 40;
constexpr Vec3 kCameraStepBack{0, 3, -9};
constexpr const char* kPlayerObjectModel = "mob_Cave_B_00";
constexpr const char* kMonsterObjectModel = "mob_Cave_R_00";
constexpr Vec3 kPlayerObjectLoad{-5, 0, 0};
constexpr Vec3 kPlayerObjectPlace{-16.5f, 0, 1};
constexpr Vec3 kMonsterObjectPlace{16.5f, 0, 1};
constexpr float kPauseBeforeBanner = 0.3f;
constexpr float kPauseAfterBanner = 0.1f;
constexpr float kPauseBeforeGauge = 0.5f;
constexpr float kPauseAfterEnd = 2;

// Tower defence.
constexpr float kSecondsBeforeStart = 2;
} // namespace

// Runs one character defence battle to its end and returns whether the player won. The battle,
// both guardians and the bar are made while the ground loads; then the flow waits for the ground
// and the scene change, shows the banner, and starts the spawning, cost and timer routines beside
// itself. After that it only waits for BattleEnd and reads the result.
RoutineOf<bool> CharacterDefence::CoProcess(Shared<ProtoData::StageProto> stage,
                                            std::vector<Shared<BaseSoulData>> souls)
{
    BattleManager& manager = *BattleManager::Instance();
    const Ref<BattleRootPanel> screen = manager.RootUIPanel();
    mBar = UtilManager::AssetLoadTemplate(BundleNames::ContentsBattleScene, "BattleDefenceUI_CD", screen->Owner())
               ->Get<BattleDefence_CD>();

    // The line is far longer than a stage's field; the next battle of the scene has the usual one again.
    const float distance = std::exchange(BattleFormationBase::Distance, kFormationDistance);
    // The guard lives in the coroutine's frame, so the old distance returns when the flow ends,
    // whether normally or by an exception. It has to be in place for the whole battle, as the
    // field's width and height are asked for more than once.
    const ScopeGuard restore([distance] { BattleFormationBase::Distance = distance; });
    if (const Ref<Camera> camera = BattleManager::BattleCamera())
    {
        if (const Ref<CameraFovModifier> fov = camera->Owner().Get<CameraFovModifier>())
        {
            fov->DefaultFov = kCameraFov;
            fov->SetProperFov();
        }
    }
    BattleManager::CommonSetup();
    manager.LoadGround(stage->ResourceGround);
    // CreateBattle sizes the field from the distance set above. The souls are moved away here, so
    // the code below reads mListSouls.
    Begin(manager.CreateBattle(), std::move(souls), static_cast<float>(stage->cd_max_cost));
    mBattle->Bound.SetRectSize(BattleFormationBase::Width(), BattleFormationBase::Height());
    mBar->SetSlot(*this, mListSouls);

    // Both guardians get the same hit points, which grow in step with the floor: floor 10 has ten
    // times those of floor 1.
    const auto maxHp = static_cast<float>(stage->Stage * kObjectHpPerFloor);
    const Ref<SoulController> ours = BattleUtility::LoadDefenceObj(kPlayerObjectModel, kPlayerObjectLoad, kNoTurn);
    ours->Owner().SetPosition(Vec3(0));
    ours->SetupPlayer(true);
    // The guardian is set up from the team's first soul; an empty team gets default data, since
    // front() on an empty list is undefined.
    if (!mListSouls.empty())
        ours->SetupDefenceObj(mListSouls.front(), maxHp, true);
    else
        ours->SetupDefenceObj(MakeShared<BaseSoulData>(), maxHp, true);
    ours->SetBattleGroup(*mBattle, true);
    ours->Owner().SetActive(true);
    ours->Owner().SetPosition(kPlayerObjectPlace);

    const Ref<MonsterController> theirs =
        BattleUtility::LoadDefenceMonsterObj(kMonsterObjectModel, kMonsterObjectPlace, kNoTurn);
    theirs->SetupDefenceObj(DataManager::Monsters()[kMonsterObject], true, maxHp);
    theirs->SetBattleGroup(*mBattle, false);
    theirs->Owner().SetActive(true);
    mBar->Init(maxHp);
    mBar->SetTimer(mSecondsLeft);

    // The first wait of the flow. What stands above runs in one go, so the battle, the guardians
    // and the bar all exist before the screen is set up.
    co_await manager.CoEnterGround(stage->ResourceGround);
    screen->Setup(mBattle, StageType::SOUL_DEFENCE, stage, {});
    // The camera stands back far enough to see both guardians.
    manager.CameraRoot->SetPosition(manager.CameraRoot->Position() + kCameraStepBack);
    // Set directly and not copied from the camera, as CreateBattle does, so the step back above
    // does not shift the field.
    mBattle->Bound.SetPosition(BattleUtility::SetupBoundPosition(0));
    co_await While(GameInstance::IsInSceneTransition);
    co_await Seconds(kPauseBeforeBanner);
    co_await screen->ShowBattleStart();
    co_await Seconds(kPauseAfterBanner);

    // Started and not awaited: spawning, cost and the timer each run on their own while this
    // routine goes on to the battle's start and end.
    Start(CoMonsterSpawn(stage));
    co_await Seconds(kPauseBeforeGauge);
    Start(CoCostProgress());
    Start(CoTImer());
    co_await screen->ShowWaveStart(0);

    // Monsters arrive over time, so a moment without enemies must not decide the battle; this flow
    // leaves the end to BattleEnd.
    mBattle->GetGroup(false).CanBeEnded = false;
    mBattle->StartBattle(0);
    co_await Until([this] { return BattleEnd(); });

    // The outcome is fixed here because the slow motion and the pause below take time, in which
    // the timer routine or the fighters could still change what these lines read.
    const bool defeat = mBattle->GetGroup(true).IsGameEndDefence();
    // Less than 1 left counts as run out. A battle forced to end is treated the same way, so it is
    // not a win even if the player's side still stands.
    const bool outOfTime = mSecondsLeft < 1 || mBattle->ForceEnded;
    mBattle->EndBattle(defeat);
    co_await manager.CoPlayBattleEndCameraWork();
    co_await Seconds(kPauseAfterEnd);
    co_return !defeat && !outOfTime;
}

Routine BattleManager::CoProcessSoulDefenceStage(StageRow stage, BattleTeam team, bool)
{
    const Ref<CharacterDefence> mode = Owner().Add<CharacterDefence>();
    const bool isWin = co_await mode->CoProcess(std::move(stage), std::move(team.Souls));
    // Reached only when the mode finishes; an exception passes by it to CoRunFlow, and the player
    // leaves without a result.
    mRootUIPanel->OnBattleEnded(isWin);
}

void TowerDefence::StartTowerDefense(const ProtoData::StageTDProto& stage, std::vector<Shared<BaseSoulData>> souls,
                                     bool hasLeader)
{
    // Looks the row up again by its ID to get a shared pointer, which the coroutine can hold
    // across its waits; the caller passed only a reference.
    const auto record = DataManager::StageTDProtos().Find(stage.ID);
    // Shows the one group whose index the row names and hides the rest. An index outside the list,
    // such as -1, hides them all and leaves mFormationsTD empty.
    for (size_t group = 0; group < playerFormationGroup.size(); ++group)
        playerFormationGroup[group]->SetActive(static_cast<int>(group) == record->formationGroup);
    mFormationsTD.clear();
    if (record->formationGroup >= 0 && record->formationGroup < std::ssize(playerFormationGroup))
        mFormationsTD = playerFormationGroup[record->formationGroup]->GetAllInChildren<PlayerFormation_TD>(true);
    for (size_t group = 0; group < pathEffectGroup.size(); ++group)
        pathEffectGroup[group]->SetActive(static_cast<int>(group) == record->pathEffectGroup);
    // Goes through the manager so that a failure in this mode is handled by CoRunFlow like that of
    // other flows.
    BattleManager::Instance()->StartFlow(CoProcessTowerDefence(record, std::move(souls), hasLeader));
}

// Follows the order of the character defence, with the fighters made while the ground loads, but
// returns no result: a win or loss is reported through Ended.
Routine TowerDefence::CoProcessTowerDefence(Shared<ProtoData::StageTDProto> stage,
                                            std::vector<Shared<BaseSoulData>> souls, bool hasLeader)
{
    BattleManager& manager = *BattleManager::Instance();
    // Looks the manager up when called and captures nothing, so a call after the battle scene has
    // gone does nothing.
    Ended = [](bool win) {
        if (const Ref<BattleManager> manager = BattleManager::Instance())
            manager->RootUIPanel()->OnBattleEnded(win);
    };
    BattleManager::CommonSetup();
    // The row shares its ID with one in the stage table, which supplies the ground and what the
    // screen shows of the stage.
    const auto floor = DataManager::Stages()[stage->ID];
    manager.LoadGround(floor->ResourceGround);
    Begin(manager.CreateBattle(), *stage);
    const Ref<BattleRootPanel> screen = manager.RootUIPanel();
    mBar = UtilManager::AssetLoadTemplate(BundleNames::ContentsBattleScene, "BattleDefenceUI_TD", screen->Owner())
               ->Get<BattleDefence_TD>();

    // Counted over the whole team at once, so a soul's synergies do not depend on which others the
    // player has placed so far.
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(souls);
    // Made only to apply BattleTeam's rule for the leader skill: the first soul's when the team is
    // led, otherwise null.
    const BattleTeam team{.Souls = souls, .HasLeader = hasLeader};
    const auto leaderSkill = team.LeaderSkill();
    mSouls.clear();
    for (const Shared<BaseSoulData>& soul : souls)
    {
        const Ref<SoulController_TD> fighter = BattleUtility::LoadSoul_TD(*soul, prepareSoulPosition, kNoTurn, nullptr);
        fighter->SetActorTD();
        fighter->Setup(&synergies, soul, leaderSkill, StageType::INFINITY_, nullptr);
        // The souls join the player's side here, while they still wait at prepareSoulPosition and
        // before one has been placed on a spot.
        fighter->SetBattleGroup(*mBattleGroup, true);
        fighter->SetTDModeDefaultRange();
        mSouls.push_back(fighter);
    }
    // The flag alone is not enough, as front() needs at least one fighter.
    if (hasLeader && !mSouls.empty())
        mBattleGroup->GetGroup(true).LeaderSoulController = mSouls.front();

    co_await manager.CoEnterGround(floor->ResourceGround);
    screen->Setup(mBattleGroup, StageType::INFINITY_, floor, {});
    // The bar is given the list of fighters, so it can be set up only after the loop above has
    // filled it.
    mBar->Setup(mSouls, mBattleGroup);
    mBar->RefreshSoulCostUI(soulCostCount);
    mBar->RefreshGoalCount(goalCount, maxGoalCount);
    // The two seconds that follow count from the end of the scene change, so a slow transition
    // does not eat into them.
    co_await While(GameInstance::IsInSceneTransition);
    co_await Seconds(kSecondsBeforeStart);

    mBattleGroup->StartBattle(0);
    Start(RecieveCost());
    // Awaited, unlike the cost routine, so an exception while spawning reaches CoRunFlow and the
    // flow lasts as long as the spawning does.
    co_await SpawnProcess(stage);
}
