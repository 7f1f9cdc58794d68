/*
 * Swaps a fighter's body for that of a soul or a monster for a given duration. Both ways in first
 * look up the record in the data tables, then build the body where the fighter stands, hand it
 * over with SetPolymorph and set range, attack delay and speed from the record. Neither asks
 * IsPossible itself, so that question belongs before the call.
 */
#include "battle/sentences/Polymorph.h"

#include "battle/fighters/FighterBody.h"
#include "battle/fighters/FighterMaker.h"
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "core/state/DataManager.h"

namespace
{
using Fighter = BattleControllerBase;
using MonsterRow = Shared<ProtoData::MonsterProto>;

constexpr int kNoFixedSkill = -1;

// Needs a record that was found, since it is handed straight to the maker.
Ref<FighterBody> LoadMonsterBody(const Fighter& fighter, const MonsterRow& monster)
{
    const Object& place = fighter.Owner();
    return FighterMaker::MonsterBody(monster, place.Position(), place.Rotation(), fighter.IsTDMode());
}

// The common end of both monster paths. It takes only range, delay and speed from the record, and
// leaves default skills to the caller.
void BecomeMonster(Fighter& fighter, const Ref<FighterBody>& body, const ProtoData::MonsterProto& monster,
                   float duration)
{
    fighter.SetPolymorph(body, duration, kNoFixedSkill);
    fighter.ActorSetup(monster.DefaultAttackRange, monster.DefaultAttackDelay, monster.MoveSpeed);
}

// The table's record gives the combat numbers, while the body is made from the model itself.
void CopySoul(Fighter& fighter, const SoulController& model, float duration)
{
    const auto soul = DataManager::Souls().Find(model.SoulData()->ProtoID);
    if (!soul)
        return;
    fighter.SetPolymorph(
        FighterMaker::SoulBody(model, fighter.Position(), fighter.Owner().Rotation(), fighter.IsTDMode()), duration,
        kNoFixedSkill);
    fighter.ActorSetup(soul->DefaultAttackRange, soul->DefaultAttackDelay, soul->fMoveSpeed);
    // Only a soul can put on the model's items and costume. A monster that copies a soul gets the
    // body and the numbers alone.
    if (auto* wearer = dynamic_cast<SoulController*>(&fighter))
        wearer->SetItemAndCostume(*model.SoulData(), model.ForeignItems());
}

// Unlike IntoMonster, this leaves the fighter its own default skills and does not touch the boss
// staging.
void CopyMonster(Fighter& fighter, const MonsterController& model, float duration)
{
    if (const MonsterRow monster = DataManager::Monsters().Find(model.MonsterProto()->ID))
        BecomeMonster(fighter, LoadMonsterBody(fighter, monster), *monster, duration);
}
} // namespace

namespace Polymorph
{
bool IsPossible(const Fighter& fighter)
{
    return !fighter.IsDead() && !fighter.HaveStatus(Fighter::SpecialStatus::Polymorphed);
}

// The model's class decides the path; a model that is neither soul nor monster changes nothing.
void IntoCopyOf(Fighter& fighter, const Fighter& model, float duration)
{
    if (const auto* soul = dynamic_cast<const SoulController*>(&model))
        CopySoul(fighter, *soul, duration);
    else if (const auto* monster = dynamic_cast<const MonsterController*>(&model))
        CopyMonster(fighter, *monster, duration);
}

void IntoMonster(Fighter& fighter, int monsterId, float duration)
{
    const MonsterRow monster = DataManager::Monsters().Find(monsterId);
    if (!monster)
        return;
    const Ref<FighterBody> body = LoadMonsterBody(fighter, monster);
    // Done while the body is still in hand, before BecomeMonster gives it to the fighter.
    if (!fighter.IsTDMode())
        body->SwitchOffBossStaging();
    BecomeMonster(fighter, body, *monster, duration);
    fighter.ChangeDefaultSkills(monster->DefaultAttackIds);
}
} // namespace Polymorph
