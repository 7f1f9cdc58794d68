/*
 * Gathers the spawn points of a formation, keeps its children inside the field and starts the
 * routine that each kind of wave supplies. Derived formations use the helpers here to load a
 * monster at a point and to let the enemy side end.
 */
#include "battle/formations/BattleFormationBase.h"

#include "battle/model/BattleGroup.h"
#include "battle/view/actors/MonsterPool.h"

REGISTER_COMPONENT(BattleFormationElement);
REGISTER_COMPONENT(PlayerFormation);
REGISTER_COMPONENT(RaidFormation);

void BattleFormationElement::Describe(Members<BattleFormationElement>& m)
{
    m.Base<Component>().Optional(NAMED(MonsterIndex)).Optional(NAMED(Grade));
    m.Optional(NAMED(Delay)).Optional(NAMED(DelayTime));
}

void BattleFormationBase::OnCreate()
{
    mElements = Owner().GetAllInChildren<BattleFormationElement>();
    ClampPositions();
}

void BattleFormationBase::ClampPositions()
{
    // With the present measures x runs from -5 to 5 and z from -2.5 to 12.5: one box of depth 5
    // around the origin, a gap of 5, then the second box from 7.5. Height is forced to 0.
    const Vec3 least{-MaxSize.x / 2, 0, -MaxSize.z / 2};
    const Vec3 most{MaxSize.x / 2, 0, 1.5f * MaxSize.z + Distance};
    for (const Ref<Object>& child : Owner().Children())
        child->SetLocalPosition(glm::clamp(child->LocalPosition(), least, most));
}

RoutineHandle BattleFormationBase::ProcessFormation(int waveCount, int grade, StageRow stage,
                                                    Shared<BattleGroup> battle)
{
    return Start(CoProcessFormation(waveCount, grade, std::move(stage), std::move(battle)));
}

Ref<MonsterController> BattleFormationBase::LoadMonsterAt(const BattleFormationElement& point,
                                                          const Shared<ProtoData::MonsterProto>& monster)
{
    return MonsterPool::Instance()->LoadMonster(monster, point.Owner().Position(), point.Owner().Rotation());
}

void BattleFormationBase::AllowEnd(BattleGroup& battle)
{
    BattleGroup::Group& enemies = battle.GetGroup(false);
    enemies.CanBeEnded = true;
    // The last enemy may have fallen while ending was forbidden, and no later death would then
    // finish the wave.
    if (!enemies.HasRemainder())
        battle.EndBattle(false);
}

void PlayerFormation::SpawnInitialMonsters(int, const StageRow&, Monsters&, BattleGroup&)
{
    throw std::logic_error("The player's formation has no monsters");
}

Routine PlayerFormation::CoProcessFormation(int, int, StageRow, Shared<BattleGroup>)
{
    // With no co_await or co_return in it this is a plain function, so it throws at the call and
    // not when a routine is resumed.
    throw std::logic_error("The player's formation runs no wave");
}

void RaidFormation::Describe(Members<RaidFormation>& m)
{
    m.Base<Component>().Optional(NAMED(Radius)).Field(NAMED(RaidBossPosition)).Field(NAMED(PlayerPositions));
}
