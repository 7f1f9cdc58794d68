// Tower defence: the tower floors on which monsters walk paths towards a goal and the player places souls against them.

#include "battle/modes/TowerDefence.h"

#include "battle/fighters/TowerDefenceFighters.h"
#include "battle/flows/BattleManager.h"
#include "battle/flows/BattleTeam.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/actors/BattleActor_TD.h"
#include "battle/view/actors/FighterLoading.h"
#include "battle/view/actors/MonsterPool.h"
#include "battle/view/screen/BattleDefence_TD.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/UtilManager.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"
#include "core/stats/StatusHelper.h"
#include "engine/gfx/ParticleEmitter.h"

using Enumerations::StageType;

REGISTER_COMPONENT(PlayerFormation_TD);
REGISTER_COMPONENT(MonsterPath_TD);
REGISTER_COMPONENT(PathEffect_TD);
REGISTER_COMPONENT(TowerDefence);

namespace
{
constexpr float kSecondsBeforeStart = 2;
const Quat kNoTurn{1, 0, 0, 0};
} // namespace

void PlayerFormation_TD::Describe(Members<PlayerFormation_TD>& m)
{
    m.Optional(NAMED(BaseSpawnEffect)).Optional(NAMED(SelectionEffect));
}

void PlayerFormation_TD::OnCreate()
{
    InitFormation_TD();
}

void PlayerFormation_TD::InitFormation_TD()
{
    if (BaseSpawnEffect)
        BaseSpawnEffect->SetActive(false);
    if (SelectionEffect)
        SelectionEffect->SetActive(false);
    IsUsedFormation = false;
}

void PlayerFormation_TD::SelectFormation(bool isSelect)
{
    if (SelectionEffect && SelectionEffect->IsActive() != isSelect)
        SelectionEffect->SetActive(isSelect);
}

void PlayerFormation_TD::ShowFormation(bool show)
{
    if (BaseSpawnEffect && BaseSpawnEffect->IsActive() != show)
        BaseSpawnEffect->SetActive(show);
}

void MonsterPath_TD::Describe(Members<MonsterPath_TD>& m)
{
    m.Optional(NAMED(Type));
}

WaypointPath MonsterPath_TD::Route() const
{
    std::vector<Vec3> points{Owner().Position()};
    for (const Ref<Object>& point : Owner().Children())
        points.push_back(point->Position());
    return WaypointPath(points, Type);
}

void PathEffect_TD::Describe(Members<PathEffect_TD>& m)
{
    m.Field(NAMED(path)).Field(NAMED(effectTemplate)).Optional(NAMED(disableDelay)).Optional(NAMED(restartDelay));
    m.Optional(NAMED(offsetY)).Optional(NAMED(speed));
}

void PathEffect_TD::OnEnable()
{
    Run();
}

void PathEffect_TD::OnDisable()
{
    mTween.Kill();
    mTween = {};
}

void PathEffect_TD::Run()
{
    if (!path)
        return;
    const WaypointPath route = path->Route();
    mTween.Kill();
    mTween = Tween::FollowPath(Owner(), route, route.Length() / std::max(speed, 0.1f))
                 .SetEase(Ease::Linear)
                 .OnComplete([self = Ref(this)] {
                     if (self)
                         self->OnCompleteEffect();
                 });
    OnPlayEffect();
}

void PathEffect_TD::OnPlayEffect()
{
    effectQueue.push_back(GetEffectObject());
}

Ref<Object> PathEffect_TD::GetEffectObject()
{
    Ref<Object> effect;
    for (const Ref<Object>& pooled : effectPool | std::views::reverse)
    {
        if (pooled && !pooled->IsActive())
        {
            effect = pooled;
            break;
        }
    }
    if (!effect)
    {
        effect = Instantiate(*effectTemplate, &Owner());
        effect->SetLocalPosition(Vec3(0, offsetY, 0));
        effectPool.push_back(effect);
    }
    effect->SetActive(true);
    // A particle lives as long as the mark takes to fade once its lap is done.
    for (const Ref<ParticleEmitter>& particles : effect->GetAllInChildren<ParticleEmitter>())
        particles->Lifetime = Vec2(disableDelay);
    if (const Ref<ParticleEmitter> particles = effect->GetInChildren<ParticleEmitter>())
        particles->Play();
    return effect;
}

void PathEffect_TD::OnCompleteEffect()
{
    Start(CoRetire());
    Start(CoRestart());
}

Routine PathEffect_TD::CoRetire()
{
    if (effectQueue.empty())
        co_return;
    const Ref<Object> effect = effectQueue.front();
    effectQueue.pop_front();
    if (const Ref<ParticleEmitter> particles = effect ? effect->GetInChildren<ParticleEmitter>() : nullptr)
        particles->Stop();
    co_await Seconds(disableDelay);
    if (effect)
        effect->SetActive(false);
}

Routine PathEffect_TD::CoRestart()
{
    co_await Seconds(restartDelay);
    Run();
}

void TowerDefence::Describe(Members<TowerDefence>& m)
{
    m.Field(NAMED(monsterPaths)).Optional(NAMED(pathEffectGroup)).Field(NAMED(playerFormationGroup));
    m.Optional(NAMED(prepareSoulPosition));
}

void TowerDefence::OnCreate()
{
    sInstance = this;
}

void TowerDefence::OnDestroy()
{
    if (sInstance == this)
        sInstance = nullptr;
}

void TowerDefence::StartTowerDefense(const ProtoData::StageTDProto& stage, std::vector<Shared<BaseSoulData>> souls,
                                     bool hasLeader)
{
    const auto record = DataManager::StageTDProtos().Find(stage.ID);
    for (size_t group = 0; group < playerFormationGroup.size(); ++group)
        playerFormationGroup[group]->SetActive(static_cast<int>(group) == record->formationGroup);
    mFormationsTD.clear();
    if (record->formationGroup >= 0 && record->formationGroup < std::ssize(playerFormationGroup))
        mFormationsTD = playerFormationGroup[record->formationGroup]->GetAllInChildren<PlayerFormation_TD>(true);
    for (size_t group = 0; group < pathEffectGroup.size(); ++group)
        pathEffectGroup[group]->SetActive(static_cast<int>(group) == record->pathEffectGroup);
    BattleManager::Instance()->StartFlow(CoProcessTowerDefence(record, std::move(souls), hasLeader));
}

Routine TowerDefence::CoProcessTowerDefence(Shared<ProtoData::StageTDProto> stage,
                                            std::vector<Shared<BaseSoulData>> souls, bool hasLeader)
{
    BattleManager& manager = *BattleManager::Instance();
    BattleManager::CommonSetup();
    const auto floor = DataManager::Stages()[stage->ID];
    manager.LoadGround(floor->ResourceGround);
    Begin(manager.CreateBattle(), *stage);
    const Ref<BattleRootPanel> screen = manager.RootUIPanel();
    mBar = UtilManager::AssetLoadTemplate(BundleNames::ContentsBattleScene, "BattleDefenceUI_TD", screen->Owner())
               ->Get<BattleDefence_TD>();

    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(souls);
    const BattleTeam team{.Souls = souls, .HasLeader = hasLeader};
    const auto leaderSkill = team.LeaderSkill();
    mSouls.clear();
    for (const Shared<BaseSoulData>& soul : souls)
    {
        const Ref<SoulController_TD> fighter = BattleUtility::LoadSoul_TD(*soul, prepareSoulPosition, kNoTurn, nullptr);
        fighter->SetActorTD();
        fighter->Setup(&synergies, soul, leaderSkill, StageType::INFINITY_, nullptr);
        fighter->SetBattleGroup(*mBattleGroup, true);
        fighter->SetTDModeDefaultRange();
        mSouls.push_back(fighter);
    }
    if (hasLeader && !mSouls.empty())
        mBattleGroup->GetGroup(true).LeaderSoulController = mSouls.front();

    co_await manager.CoEnterGround(floor->ResourceGround);
    screen->Setup(mBattleGroup, StageType::INFINITY_, floor, {});
    mBar->Setup(mSouls, mBattleGroup);
    mBar->RefreshSoulCostUI(soulCostCount);
    mBar->RefreshGoalCount(goalCount, maxGoalCount);
    co_await While(GameInstance::IsInSceneTransition);
    co_await Seconds(kSecondsBeforeStart);

    mBattleGroup->StartBattle(0);
    Start(RecieveCost());
    co_await SpawnProcess(stage);
}

void TowerDefence::Begin(Shared<BattleGroup> battle, const ProtoData::StageTDProto& stage)
{
    mBattleGroup = std::move(battle);
    mBattleGroup->IsTDMode = true;
    pathOriginPositions.clear();
    for (const Ref<MonsterPath_TD>& path : monsterPaths)
        pathOriginPositions.push_back(path->Owner().Position());
    IsGameEnd = false;
    currentWave = 0;
    goalCount = 0;
    maxGoalCount = stage.monsterGoalCount;
    soulCostCount = DataManager::GameSettings().TD_StartSoulCost;
}

void TowerDefence::StartRoutines(Shared<ProtoData::StageTDProto> stage)
{
    Start(RecieveCost());
    Start(SpawnProcess(std::move(stage)));
}

Routine TowerDefence::SpawnProcess(Shared<ProtoData::StageTDProto> stage)
{
    const auto stopped = [this] {
        if (IsGameEnd)
            return true;
        if (!mBattleGroup->ForceEnded)
            return false;
        BattleEnded(false);
        return true;
    };
    const float nextWave = static_cast<float>(DataManager::GameSettings().TD_NextWaveInterval);
    for (; currentWave < std::ssize(stage->waveSetInfos); ++currentWave)
    {
        if (stopped())
            co_return;
        const auto& wave = stage->waveSetInfos[currentWave];
        for (const int id : wave.monsterSetID)
        {
            if (stopped())
                co_return;
            SpawnMonster(*DataManager::MonsterTDProtos()[id]);
            co_await Seconds(wave.spawnInterval);
        }
        co_await Seconds(nextWave);
        if (currentWave + 1 < std::ssize(stage->waveSetInfos))
            co_await NextFrame();
    }
    while (!IsGameEnd)
    {
        if (mBattleGroup->IsAliveMonster() && mBattleGroup->ForceEnded)
            co_return BattleEnded(false);
        if (!mBattleGroup->IsAliveMonster())
            co_return BattleEnded(true);
        co_await NextFrame();
    }
}

Routine TowerDefence::RecieveCost()
{
    const float period = DataManager::GameSettings().TD_GuageSpeedSec;
    while (!IsGameEnd)
    {
        co_await Seconds(period);
        if (!IsGameEnd)
            AddCost(1);
    }
}

void TowerDefence::SpawnMonster(const ProtoData::MonsterTDProto& record)
{
    const auto monster = DataManager::Monsters()[record.MonsterID];
    const Ref<MonsterController_TD> fighter = MonsterPool_TD::Instance()->LoadMonsterTD(monster, Vec3(0), kNoTurn);
    fighter->recieveCost = record.RecieveCost;
    fighter->SetBattleGroup(*mBattleGroup, false);
    const size_t path = record.PathIndex >= 0 && record.PathIndex < std::ssize(monsterPaths) ? record.PathIndex : 0;
    if (record.HP > 0)
    {
        fighter->MaxHp = fighter->CurrentHp = static_cast<float>(record.HP);
        fighter->Owner().SetPosition(pathOriginPositions.at(path));
    }
    fighter->GetActorTD()->SetupPath(monsterPaths.at(path)->Route(), record.MoveSpeed);
}

void TowerDefence::AddCost(int amount)
{
    soulCostCount = std::min(soulCostCount + amount, DataManager::GameSettings().TD_MaxSoulCost);
    if (mBar)
        mBar->RefreshSoulCostUI(soulCostCount);
}

void TowerDefence::UseCost(int amount)
{
    soulCostCount -= amount;
    if (mBar)
        mBar->RefreshSoulCostUI(soulCostCount);
}

void TowerDefence::AddGoalCount()
{
    if (!IsGameEnd && !mBattleGroup->ForceEnded)
    {
        ++goalCount;
        if (goalCount >= maxGoalCount)
        {
            BattleEnded(false);
            IsGameEnd = true;
        }
    }
    if (mBar)
        mBar->RefreshGoalCount(goalCount, maxGoalCount);
}

void TowerDefence::BattleEnded(bool win)
{
    if (std::exchange(IsGameEnd, true))
        return;
    mBattleGroup->EndBattle(!win);
    if (mBar)
        mBar->EndSelection();
    if (const Ref<BattleManager> manager = BattleManager::Instance())
        manager->RootUIPanel()->OnBattleEnded(win);
}

void TowerDefence::ShowFormationEffect(bool show)
{
    for (const Ref<PlayerFormation_TD>& spot : mFormationsTD)
    {
        if (spot)
            spot->ShowFormation(show);
    }
}
