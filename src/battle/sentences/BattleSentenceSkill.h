#pragma once

#include "battle/fighters/DamageInfo.h"

// Runs the sentences of an active skill, in list order. Default attacks and monsters' skills run none.
namespace BattleSentenceSkill
{
// The skill may be null.
void OnTarget(const Shared<ProtoData::SkillProto>& skill, BattleControllerBase& fighter, const FighterRef& target);
void OnAttackStart(const Shared<ProtoData::SkillProto>& skill, BattleControllerBase& attacker,
                   BattleControllerBase& defender, DamageInfo& damage);
// Returns the fighter to show the hit on, if any sentence acted visibly.
FighterRef OnAttack(const Shared<ProtoData::SkillProto>& skill, BattleControllerBase& attacker,
                    BattleControllerBase& defender, DamageInfo& damage);
void OnKill(const Shared<ProtoData::SkillProto>& skill, BattleControllerBase& attacker, BattleControllerBase& defender,
            DamageInfo& damage);
} // namespace BattleSentenceSkill
