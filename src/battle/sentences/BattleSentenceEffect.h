#pragma once

#include "battle/rules/BattleEffectList.h"

// Runs the sentences of an effect that runs on a fighter, its bearer, in list order.
namespace BattleSentenceEffect
{
using RunningBattleEffect = BattleEffectList::RunningBattleEffect;

// Also for each renewal of a stacking effect.
void OnAdd(BattleControllerBase& bearer, RunningBattleEffect& effect);
void OnRemove(BattleControllerBase& bearer, RunningBattleEffect& effect, BattleEffectRemoveReason reason);
// Runs only that sentence.
void OnTick(BattleControllerBase& bearer, RunningBattleEffect& effect, int sentenceIndex);
// True when the damage has used the effect up.
bool OnGetHit(BattleControllerBase& bearer, RunningBattleEffect& effect, DamageInfo& damage);
// Another effect, `incoming`, is being applied to the bearer.
void OnEffectApply(BattleControllerBase& bearer, RunningBattleEffect& effect,
                   const Shared<ProtoData::BattleEffectProto>& incoming, bool& success, float& duration);
} // namespace BattleSentenceEffect
