/*
 * Runs a monster from its setup to its fading out. Setup prepares a new monster or one that has
 * lived before, and SpawnAndSetBattleGroup lets it join at once or after its start animation. In
 * battle, a direct hit stores the attacker's id, and OnUpdate tries to turn to that attacker
 * through TryChangeTarget. After a fall, OnFallen pays the reward and starts the fade, and
 * OnFadedOut gives the monster back to the pool.
 */
#include "battle/fighters/MonsterController.h"

#include "battle/fighters/FighterBody.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/model/BattleGroup.h"
#include "battle/modes/CharacterDefence.h"
#include "battle/rules/BattleUtility.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"

using Stat = Enumerations::SoulStatusType;

namespace
{
constexpr int kDefenceObjLevel = 10;
constexpr float kShortestLoyalty = 3, kLongestLoyalty = 5;
} // namespace

void MonsterController::Setup(Shared<ProtoData::MonsterProto> monster, std::optional<int> customLevel)
{
    ForgetPastLife();
    mNextTargetBattleId = 0;
    mNextTargetChangeTime = 0;
    // A monster reused with the same row keeps its record and level, so customLevel counts only
    // when the row is new or no stats exist yet.
    if (monster != mProto || mStats.empty())
    {
        Level = customLevel.value_or(monster->iLevel);
        AdoptRecord(std::move(monster), Level);
        if (CharacterType == Enumerations::CharacterType::Boss)
            SwitchOffStaging();
    }

    // Cleared first, or a reused monster would gather its passives once more in each life.
    Passives.clear();
    if (const Shared<ProtoData::PassiveProto> passive = mProto->PassiveSkill())
        AddPassives(passive->Sentences, false);
    ResetProperties();
    // Needs the final stats, so it follows ResetProperties.
    SetCustomHp(GetFinalStat(Stat::Hp));
    ReturnActor();
    StaggerCooldowns();
    if (const Ref<Camera> camera = GetInChildren<Camera>())
        camera->SetEnabled(false);
}

// A boss's model brings the camera work of its raid along.
void MonsterController::SwitchOffStaging()
{
    Body()->StopBossAnimators();
    const Ref<Camera> camera = GetInChildren<Camera>(true);
    if (!camera)
        return;
    camera->SetEnabled(false);
    // The rig may be the monster's own object, and switching that off would switch off the
    // monster.
    if (const Ref<Animator> rig = camera->GetInParents<Animator>(); rig && &rig->Owner() != &Owner())
        rig->Owner().SetActive(false);
}

void MonsterController::SetupDefenceObj(Shared<ProtoData::MonsterProto> monster, bool isDefenceObj, float maxHp)
{
    mProto = std::move(monster);
    BecomeDefenceObj(StatusHelper::GetBaseStats(*mProto, kDefenceObjLevel), maxHp, isDefenceObj);
}

void MonsterController::SetSummoned(float maxHp, float attack, float lifeTime)
{
    SetCustomHp(maxHp);
    // Written straight into the final stats, so a later RefreshSoulStat or BuildFinalStats
    // replaces them. With both attacks equal, GetFinalATK returns this value.
    mFinalStat[Stat::PhysicalAttack] = attack;
    mFinalStat[Stat::MagicalAttack] = attack;
    mSummonLifeTime = lifeTime;
}

RoutineHandle MonsterController::SpawnAndSetBattleGroup(BattleGroup& group, bool isPlayer)
{
    if (Body()->HasStartAnimation())
        return Start(WaitForReadyAndStart(group.shared_from_this(), isPlayer));
    SetBattleGroup(group, isPlayer);
    // A null handle tells the caller that the monster has already joined and there is nothing to
    // wait for.
    return nullptr;
}

Routine MonsterController::WaitForReadyAndStart(std::weak_ptr<BattleGroup> group, bool isPlayer)
{
    co_await Until([this] { return IsReadyForBattle(); });
    // The weak pointer keeps a waiting monster from holding the battle alive. If the battle has
    // gone, the monster joins nothing.
    if (const std::shared_ptr<BattleGroup> battle = group.lock())
        SetBattleGroup(*battle, isPlayer);
}

bool MonsterController::IsReadyForBattle() const
{
    return mIsInitSpawn || BattleControllerBase::IsReadyForBattle();
}

void MonsterController::OnUpdate()
{
    BattleControllerBase::OnUpdate();
    if (!IsInBattle || IsDefenceObj)
        return;
    // The id is cleared only after a successful change, so a refused attacker is tried again on
    // later updates until a newer one replaces it.
    if (Body()->CanUseSkill && mNextTargetBattleId != 0 && TryChangeTarget(mNextTargetBattleId))
        mNextTargetBattleId = 0;
    if (!NextSkill)
        ChooseLastReadySkill(false);
}

void MonsterController::OnDamageTaken(DamageInfo& damage)
{
    BattleControllerBase::OnDamageTaken(damage);
    if (BattleUtility::IsDirect(damage.AttackType))
        mNextTargetBattleId = damage.AttackerBattleID;
}

bool MonsterController::TryChangeTarget(int newTargetId)
{
    // A taunt holds the target fast, and so does the time set by the last change.
    if (!IsFighting() || HaveStatus(SpecialStatus::Taunted) || CurrentBattleGroup->Clock < mNextTargetChangeTime)
        return false;
    const FighterRef candidate = CurrentBattleGroup->GetControllerWithID(newTargetId);
    if (!candidate || !candidate->IsFighting() || candidate->IsPlayer == IsPlayer ||
        candidate->HaveStatus(SpecialStatus::TeamReversed) || candidate->HaveStatus(SpecialStatus::Hidden))
        return false;

    const auto isPreferred = [&](const FighterRef& fighter) {
        return fighter && BattleUtility::IsTargetable(*this, mProto->TargetPriority, *fighter);
    };
    const FighterRef current = TargetController();
    // A target that fits the row's TargetPriority is not given up for one that does not.
    if (candidate == current || (isPreferred(current) && !isPreferred(candidate)))
        return false;

    SetTarget(candidate);
    // After a change at clock 20, the next one has to wait until some moment between 23 and 25.
    mNextTargetChangeTime = CurrentBattleGroup->Clock + Draws().Range(kShortestLoyalty, kLongestLoyalty);
    return true;
}

FighterRef MonsterController::FindNextTarget()
{
    return CurrentBattleGroup->FindClosestEnemy(*this, IsPlayer, mProto->TargetPriority);
}

void MonsterController::OnFallen()
{
    // The cost is earned only in a battle that has this mode.
    if (const Ref<CharacterDefence> mode = CurrentBattleGroup->CharacterDefenceMode)
        mode->EarnCost(mCDRewardCost);
    StartFadeOut();
}

void MonsterController::OnFadedOut()
{
    // A defence object is neither pooled nor switched off.
    if (IsDefenceObj)
        return;
    // The story scenes place monsters without a pool.
    if (!FighterMaker::ReturnMonster(*this))
        Owner().SetActive(false);
}
