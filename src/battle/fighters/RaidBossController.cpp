/*
 * Builds a raid boss from the raid's record, introduces it only once it has a monster record, and
 * keeps a skill chosen while it fights. Its own hit event feeds the damage tallies.
 */
#include "battle/fighters/RaidBossController.h"

#include "battle/fighters/FighterBody.h"
#include "battle/fighters/FighterEvents.h"
#include "battle/rules/BattleUtility.h"

void RaidBossController::OnCreate()
{
    BattleControllerBase::OnCreate();
    OnHit.Subscribe(this, &RaidBossController::CheckDamage);
}

void RaidBossController::Setup(const ProtoData::RaidProto& raid, float currentHp)
{
    AdoptRecord(raid.MonsterProto(), raid.Level);
    Level = mProto->iLevel;
    ResetProperties();
    // Written after the reset, so the raid's own hit points stand whatever the reset puts there.
    MaxHp = static_cast<float>(raid.MaxHp);
    CurrentHp = currentHp;
    ReturnActor();

    LearnSkills(raid.Skills);
    StaggerCooldowns();
    BattleEffects.ResistGroupIDs.insert(raid.ResistGroups.begin(), raid.ResistGroups.end());
    Body()->SetRaidMode(true);
    Body()->PlayStartAnimation();
}

void RaidBossController::OnEnable()
{
    if (MonsterProto())
        BattleControllerBase::OnEnable();
}

void RaidBossController::OnUpdate()
{
    BattleControllerBase::OnUpdate();
    if (IsInBattle && !NextSkill)
        ChooseLastReadySkill(true);
}

void RaidBossController::CheckDamage(BattleControllerBase&, const DamageResult& result)
{
    // Healing and sacrifice damage leave both tallies alone. Hits of 50, 80 and 30 give a maximum
    // of 80 and a count of 3.
    if (!BattleUtility::IsNegative(result.Type) || result.Type == DamageInfo::Type::Sacrifice)
        return;
    MaxDamageReceived = std::max(MaxDamageReceived, result.Amount);
    ++DamageReceiveCount;
}

void RaidBossController::OnIntroduceEvent()
{
    FighterEvents::RaidBossIntroduced(*this);
}
