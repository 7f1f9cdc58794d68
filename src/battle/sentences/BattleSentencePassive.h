#pragma once

#include "battle/fighters/DamageInfo.h"

// Runs the sentences of a fighter's leader skill and passive skill, in list order.
namespace BattleSentencePassive
{
// Before the final stats are built.
void OnSetup(BattleControllerBase& fighter);
void OnStartWave(BattleControllerBase& fighter, int wave);
void OnTick(BattleControllerBase& fighter, float battleTime);
void OnTarget(BattleControllerBase& fighter, const FighterRef& candidate);
void OnUseSkill(BattleControllerBase& fighter, const Shared<ProtoData::SkillProto>& skill);
void OnHpChange(BattleControllerBase& fighter);
// The dying fighter's sentences, then everyone else's.
void OnDead(const FighterRef& attacker, BattleControllerBase& dying, DamageInfo& damage);

// The attacker's sentences.
void OnTargetCount(BattleControllerBase& fighter, const Shared<ProtoData::SkillProto>& skill, int& targetCount);
void OnAttackStart(BattleControllerBase& attacker, BattleControllerBase& defender, DamageInfo& damage);
void OnDamageStart(BattleControllerBase& attacker, BattleControllerBase& defender, DamageInfo& damage);
void OnAttack(BattleControllerBase& attacker, BattleControllerBase& receiver, DamageInfo& damage);
void OnAttackDirect(BattleControllerBase& attacker, BattleControllerBase& receiver, DamageInfo& damage);
void OnFinalAttackEnd(BattleControllerBase& attacker, BattleControllerBase& defender, DamageInfo& damage);

// The receiver's sentences; the attacker may have left the battle.
void OnGetHit(const FighterRef& attacker, BattleControllerBase& receiver, DamageInfo& damage);
void OnGetHitDirect(const FighterRef& attacker, BattleControllerBase& receiver, DamageInfo& damage);
void OnLateGetHit(const FighterRef& attacker, BattleControllerBase& receiver, DamageInfo& damage);
void OnDodge(BattleControllerBase& receiver);

// While an effect is being applied.
void OnEffectApplyCaster(BattleControllerBase& caster, const Shared<ProtoData::BattleEffectProto>& effect,
                         bool& success, float& duration);
void OnEffectApplyOwner(BattleControllerBase& bearer, const Shared<ProtoData::BattleEffectProto>& effect, bool& success,
                        float& duration);
void OnEffectApplySuccessOwner(BattleControllerBase& bearer, const Shared<ProtoData::BattleEffectProto>& effect);
} // namespace BattleSentencePassive
