/*
 * Adds the costs and goals of tower defence to souls and monsters. A soul pays when it first takes
 * a spot, and a monster gives cost back when it dies or adds to the goal count when it gets
 * through. Both reach the mode through their battle group, and skip these dealings when there is
 * none.
 */
#include "battle/fighters/TowerDefenceFighters.h"

#include "battle/fighters/FighterBody.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/model/BattleGroup.h"
#include "battle/modes/TowerDefence.h"
#include "battle/rules/DefenceCosts.h"
#include "core/data/records/SoulProto.h"

using Enumerations::CharacterType;

namespace
{
// Empty before it joins the battle of tower defence.
Ref<TowerDefence> ModeOf(const BattleControllerBase& fighter)
{
    return fighter.CurrentBattleGroup ? fighter.CurrentBattleGroup->TowerDefenceMode : nullptr;
}
} // namespace

REGISTER_COMPONENT(SoulController_TD);
REGISTER_COMPONENT(MonsterController_TD);

int SoulController_TD::TDSoulCost() const
{
    return DefenceCosts::TowerDefence(*SoulData());
}

bool SoulController_TD::IsEnoughCost() const
{
    const Ref<TowerDefence> mode = ModeOf(*this);
    // Without a mode there is nothing to pay from, so the answer is no.
    return mode && mode->soulCostCount >= TDSoulCost();
}

void SoulController_TD::SetTDModeDefaultRange()
{
    switch (SoulData()->Proto()->eClassType)
    {
    case CharacterType::Knight:
    case CharacterType::Assassin: DefaultAttackRange = kMeleeRange; break;
    case CharacterType::Archer:
    case CharacterType::Wizard:
    case CharacterType::Shaman:
    case CharacterType::Priest: DefaultAttackRange = kRangedRange; break;
    default: break;
    }
}

void SoulController_TD::SetFormationTD(PlayerFormation_TD& spot)
{
    // The old spot is freed before the new one is marked, so placing a soul on its present spot
    // again leaves it in use.
    if (currentFormationTD)
        currentFormationTD->IsUsedFormation = false;
    currentFormationTD = &spot;
    spot.IsUsedFormation = true;
    Body()->SetTarget(nullptr);
    Owner().SetPosition(spot.Owner().Position());
    // Only the first placement costs anything; later moves find the flag already set and stop
    // here.
    if (std::exchange(IsInFormationTD, true))
        return;
    if (const Ref<TowerDefence> mode = ModeOf(*this))
        mode->UseCost(TDSoulCost());
}

void MonsterController_TD::Setup(Shared<ProtoData::MonsterProto> monster, std::optional<int> customLevel)
{
    MonsterController::Setup(std::move(monster), customLevel);
    isGoal = false;
}

void MonsterController_TD::Dead()
{
    MonsterController::Dead();
    if (const Ref<FighterBody>& body = Body())
        body->PathPause(true);
    if (const Ref<TowerDefence> mode = ModeOf(*this))
        mode->AddCost(recieveCost);
}

void MonsterController_TD::OnEndBattle(int wave)
{
    MonsterController::OnEndBattle(wave);
    if (const Ref<FighterBody>& body = Body())
        body->PathPause(true);
}

void MonsterController_TD::TDMonsterGoal()
{
    // Makes a repeated call harmless, so the goal is counted and the monster returned once. Setup
    // clears the flag for the next use.
    if (std::exchange(isGoal, true))
        return;
    if (const Ref<TowerDefence> mode = ModeOf(*this))
        mode->AddGoalCount();
    // Ends the monster without going through Dead, so one that gets through gives no cost back.
    TowerDefenseGoal();
    FighterMaker::ReturnMonster(*this);
}

void MonsterController_TD::TowerDefenseGoal()
{
    SetIsDead(true);
    if (IsPolymorphed())
        OnPolymorphEnd();
    Body()->Stop();
    ClearAllDamageAndBuff();
    if (CurrentBattleGroup)
        CurrentBattleGroup->RemoveActor(*this, IsPlayer);
    OnDead(*this);
    IsInBattle = false;
}
