#pragma once

#include "battle/sentences/BattleSentencePassive.h"
#include "battle/sentences/BattleSentenceSkill.h"
#include "tests/support/game/BattleFixture.h"

// A battle in which every roll is one half, and two effects that do nothing show where a sentence has acted.
class SentenceFixture : public BattleFixture
{
public:
    using enum BattleSentenceType;
    using Fighter = BattleControllerBase;

    static constexpr float kLikely = 0.6f, kUnlikely = 0.4f;
    static constexpr float kMark = 7, kMarkGroup = 9, kOtherMark = 8;
    static constexpr float kWithSelf = -2, kSelf = -1, kAnyone = 0, kKnight = 16, kPriest = 512;

    SentenceFixture()
    {
        FixRolls(0.5f);
        Tables.BattleEffects.Add(Id(kMark), {.ID = Id(kMark), .GroupIDList = {Id(kMarkGroup)}});
        Tables.BattleEffects.Add(Id(kOtherMark), {.ID = Id(kOtherMark)});
    }

    static int Id(float parameter) { return static_cast<int>(parameter); }
    static float Param(const EffectRow& effect) { return static_cast<float>(effect->ID); }

    void Mark(Fighter& fighter) { fighter.BattleEffects.AddEffect(Tables.BattleEffects[Id(kMark)], fighter, -1); }
    static int Marks(const Fighter& fighter)
    {
        int marks = 0;
        for (int index = 0; index < fighter.BattleEffects.Count(); ++index)
            marks += fighter.BattleEffects.GetEffect(index)->Proto->ID == Id(kMark);
        return marks;
    }

    // The first skill's sentences without a blow; on the caster itself, that is the skill's self event.
    static FighterRef Cast(Fighter& caster, Fighter& target)
    {
        DamageInfo blank{.IsNulDamage = true};
        return BattleSentenceSkill::OnAttack(caster.Skills[0], caster, target, blank);
    }
};
