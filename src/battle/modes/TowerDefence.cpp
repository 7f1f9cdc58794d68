// Tower defence: the tower floors on which monsters walk paths towards a goal and the player places souls against them.

#include "battle/modes/TowerDefence.h"

#include "battle/fighters/FighterBody.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/TowerDefenceFighters.h"
#include "battle/model/BattleGroup.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"
#include "engine/gfx/ParticleEmitter.h"

using Enumerations::StageType;

REGISTER_COMPONENT(PlayerFormation_TD);
REGISTER_COMPONENT(MonsterPath_TD);
REGISTER_COMPONENT(PathEffect_TD);
REGISTER_COMPONENT(TowerDefence);

namespace
{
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
    // The spot is marked free again here, so calling this on a spot in use forgets that use.
    IsUsedFormation = false;
}

void PlayerFormation_TD::SelectFormation(bool isSelect)
{
    // The state is compared first, so repeated calls with the same value do not switch the object
    // again.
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
    // The path's own object is the first point, ahead of its children: three children make a route
    // of four points. Positions are read at each call, so a route already handed out does not
    // follow later moves.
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
    // Stops the lap in progress; `OnEnable` starts a new one from the beginning of the path.
    mTween.Kill();
    mTween = {};
}

void PathEffect_TD::Run()
{
    if (!path)
        return;
    const WaypointPath route = path->Route();
    mTween.Kill();
    // The time is chosen so that the speed stays constant: 12 units at speed 6 take 2 seconds.
    // Speeds below 0.1 count as 0.1, which also keeps a speed of 0 from dividing.
    mTween = Tween::FollowPath(Owner(), route, route.Length() / std::max(speed, 0.1f))
                 .SetEase(Ease::Linear)
                 .OnComplete([self = Ref(this)] {
                     // The tween can outlive the component, so the callback checks its reference
                     // before using it.
                     if (self)
                         self->OnCompleteEffect();
                 });
    OnPlayEffect();
}

void PathEffect_TD::OnPlayEffect()
{
    // Marks queue in the order of their laps, and `CoRetire` takes the oldest from the front.
    effectQueue.push_back(GetEffectObject());
}

Ref<Object> PathEffect_TD::GetEffectObject()
{
    Ref<Object> effect;
    for (const Ref<Object>& pooled : effectPool | std::views::reverse)
    {
        // Only a mark that has been switched off is free for reuse; destroyed ones leave null
        // entries, which are passed over.
        if (pooled && !pooled->IsActive())
        {
            effect = pooled;
            break;
        }
    }
    if (!effect)
    {
        // The tween moves this component's object, and the mark rides along as its child, raised
        // by `offsetY`.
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
    // The two waits run side by side. With `disableDelay` 3 and `restartDelay` 1, the next lap
    // begins while the old mark is still fading, so the pool needs a second mark.
    Start(CoRetire());
    Start(CoRestart());
}

Routine PathEffect_TD::CoRetire()
{
    if (effectQueue.empty())
        co_return;
    const Ref<Object> effect = effectQueue.front();
    // Taken out before the wait, so that a lap starting meanwhile finds its own mark at the front
    // when it completes.
    effectQueue.pop_front();
    if (const Ref<ParticleEmitter> particles = effect ? effect->GetInChildren<ParticleEmitter>() : nullptr)
        particles->Stop();
    co_await Seconds(disableDelay);
    // The mark may have been destroyed during the wait.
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
    // Another instance may have registered itself since; its entry must survive the end of this
    // one.
    if (sInstance == this)
        sInstance = nullptr;
}

void TowerDefence::Begin(Shared<BattleGroup> battle, const ProtoData::StageTDProto& stage)
{
    mBattleGroup = std::move(battle);
    mBattleGroup->IsTDMode = true;
    mBattleGroup->TowerDefenceMode = this;
    // Kept parallel to `monsterPaths`, because `SpawnMonster` uses one index for both. The paths
    // have to be in place before this runs.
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
    // Tells the spawner whether to stop. A forced end is first turned into a loss here, while a
    // battle that has already ended is not reported again.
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
        // The reference stays valid across the waits because the coroutine's own `stage` parameter
        // holds the record.
        const auto& wave = stage->waveSetInfos[currentWave];
        for (const int id : wave.monsterSetID)
        {
            // Asked before each monster, since the battle can end during any of the waits.
            if (stopped())
                co_return;
            SpawnMonster(*DataManager::MonsterTDProtos()[id]);
            // The wait follows the last monster too. With an interval of 2 and 10 seconds between
            // waves, the next wave begins about 12 seconds after that monster.
            co_await Seconds(wave.spawnInterval);
        }
        co_await Seconds(nextWave);
        if (currentWave + 1 < std::ssize(stage->waveSetInfos))
            co_await NextFrame();
    }
    // All waves are out, so the battle now hangs on the monsters still alive. None left means a
    // win; a forced end is a loss only while one remains.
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
        // The battle may have ended during the wait, and then no more cost is paid out.
        if (!IsGameEnd)
            AddCost(1);
    }
}

void TowerDefence::SpawnMonster(const ProtoData::MonsterTDProto& record)
{
    const auto monster = DataManager::Monsters()[record.MonsterID];
    const Ref<MonsterController_TD> fighter = FighterMaker::PathMonster(monster, Vec3(0), kNoTurn);
    fighter->recieveCost = record.RecieveCost;
    fighter->SetBattleGroup(*mBattleGroup, false);
    // An index outside the list falls back to the first path: with three paths, both -1 and 3 give
    // 0. With no paths at all, the `at` calls below throw.
    const size_t path = record.PathIndex >= 0 && record.PathIndex < std::ssize(monsterPaths) ? record.PathIndex : 0;
    // A record's HP of 0 or less leaves the fighter with the health it was made with.
    if (record.HP > 0)
    {
        fighter->MaxHp = fighter->CurrentHp = static_cast<float>(record.HP);
        fighter->Owner().SetPosition(pathOriginPositions.at(path));
    }
    fighter->Body()->SetupPath(monsterPaths.at(path)->Route(), record.MoveSpeed);
}

void TowerDefence::AddCost(int amount)
{
    // Cost beyond the maximum is lost, as in a gauge that is full.
    soulCostCount = std::min(soulCostCount + amount, DataManager::GameSettings().TD_MaxSoulCost);
    if (mBar)
        mBar->RefreshSoulCostUI(soulCostCount);
}

void TowerDefence::UseCost(int amount)
{
    // The balance is not checked here, so the caller must know that the amount can be paid;
    // otherwise the count goes below 0.
    soulCostCount -= amount;
    if (mBar)
        mBar->RefreshSoulCostUI(soulCostCount);
}

void TowerDefence::AddGoalCount()
{
    // Goals reached after the end no longer count, though the bar is still refreshed below.
    if (!IsGameEnd && !mBattleGroup->ForceEnded)
    {
        ++goalCount;
        // The monster that reaches the limit loses the battle: with a maximum of 3, the third one
        // does.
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
    // Sets the flag and tests its old value in one step, so only the first result counts. A call
    // made from within `EndBattle` or `Ended` returns here as well.
    if (std::exchange(IsGameEnd, true))
        return;
    mBattleGroup->EndBattle(!win);
    if (mBar)
        mBar->EndSelection();
    if (Ended)
        Ended(win);
}

void TowerDefence::ShowFormationEffect(bool show)
{
    for (const Ref<PlayerFormation_TD>& spot : mFormationsTD)
    {
        if (spot)
            spot->ShowFormation(show);
    }
}
