/*
 * Checks what single battle sentences do to one hit, with tables that give a sentence, the
 * settings of the blow and the expected losses, gains and marks. Check builds a new battle for
 * each row, hands the sentence to the skill, the attacker or the defender, and sends one blow
 * through Strike, which calls the hooks of an attack in order. Results are read from the health
 * and marks of both fighters. The tests after the tables cover state that lasts over several
 * blows, and hits made with the fixture's Hit.
 */
#include "tests/battle/SentenceFixture.h"

namespace
{
// A knight with 400 hit points strikes a knight with 800, for 150 unless a sentence changes that.
class HitSentences : public SentenceFixture
{
public:
    // Single bits, so that a row can join several: kPenetrating | kDefenderMarked is 4 + 32 = 36.
    // The joined value is a plain number and no longer a Setting, hence the int in Case.
    enum Setting
    {
        kWorld = 1,
        kCritical = 2,
        kPenetrating = 4,
        kDefaultAttack = 8,
        kAttackerMarked = 16,
        kDefenderMarked = 32,
        kRaidBoss = 64,
    };
    // Rows fill these in order and leave off the rest, so {} is a plain hit to which the sentence
    // added nothing, while {0} is a hit that does no damage. A negative AttackerGain is health the
    // attacker lost.
    struct Outcome
    {
        float DefenderLoss = kPlainHit;
        float AttackerGain = 0;
        int DefenderMarks = 0;
        int AttackerMarks = 0;
    };
    struct Case
    {
        ProtoData::BattleSentence Sentence;
        int Settings;
        Outcome Expected;
    };
    enum class Carrier
    {
        Skill,
        Attacker,
        Defender
    };

    // Takes one blow through its stages by hand, so that critical hits and penetration are set and
    // not left to chance. The order matters: the hooks for the start of the attack get the damage
    // before CalculateAttackDamage works out its amount, and OnFinalAttackEnd comes after the
    // defender has taken it.
    static void Strike(Fighter& attacker, Fighter& defender, int settings)
    {
        const SkillRow skill = settings & kDefaultAttack ? attacker.DefaultSkills[0] : attacker.Skills[0];
        DamageInfo damage = attacker.CreateDamage(Kind::Attack, skill);
        damage.ApplySkillEffect = true;
        damage.IsCritical = settings & kCritical;
        damage.IsPanerated = settings & kPenetrating;
        BattleSentencePassive::OnUseSkill(attacker, skill);
        BattleSentencePassive::OnAttackStart(attacker, defender, damage);
        BattleSentenceSkill::OnAttackStart(skill, attacker, defender, damage);
        attacker.CalculateAttackDamage(damage, defender);
        defender.OnDamageTaken(damage);
        BattleSentencePassive::OnFinalAttackEnd(attacker, defender, damage);
    }

    // Gives each row a battle of its own, so that neither health nor marks carry over to the next.
    void Check(Carrier carrier, const std::vector<Case>& cases)
    {
        for (const auto& [sentence, settings, expected] : cases)
        {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(sentence.Type) << " with "
                                            << testing::PrintToString(sentence.Params) << ", settings " << settings);
            NewBattle();
            SetWorldRules(settings & kWorld);
            // Only the chosen holder gets the sentence and the other two places stay empty, so a
            // difference from the plain hit has one source.
            const auto heldBy = [&](Carrier holder) { return carrier == holder ? Sentences{sentence} : Sentences{}; };
            Fighter& attacker =
                AddSoul(kPlayer, {.Passive = heldBy(Carrier::Attacker), .Skill1 = heldBy(Carrier::Skill)});
            Fighter& defender = AddSoul(kEnemy, {.Passive = heldBy(Carrier::Defender)});
            StartBattle();
            // Set after StartBattle, so that nothing done at the start enters the numbers. Both
            // fighters have a maximum of 1000, which puts the attacker at 40 percent and the
            // defender at 80; the rows with health conditions rely on that.
            attacker.CurrentHp = 400;
            defender.CurrentHp = 800;
            if (settings & kAttackerMarked)
                Mark(attacker);
            if (settings & kDefenderMarked)
                Mark(defender);
            if (settings & kRaidBoss)
                defender.TargetCode = BattleTargetCode::Character_RaidBoss;

            Strike(attacker, defender, settings);

            // Health the defender gets back counts against its loss: a hit of 150 with a heal of
            // 100 reads as 50.
            EXPECT_NEAR(800 - defender.CurrentHp, expected.DefenderLoss, 0.01);
            EXPECT_NEAR(attacker.CurrentHp - 400, expected.AttackerGain, 0.01);
            EXPECT_EQ(Marks(defender), expected.DefenderMarks);
            EXPECT_EQ(Marks(attacker), expected.AttackerMarks);
        }
    }
};

TEST_F(HitSentences, OfSkills)
{
    // SKILL_HEALTH_ATTACKBUFF looks at the attacker for 1 and at the defender for 0, and its 0.8
    // row shows that standing exactly on the limit can count. The percent and absolute attack
    // buffs read their second parameter as the bonus under plain rules, 150 + 20 = 170, but as the
    // chance under kWorld, where the third is the bonus, 150 + 70 = 220. A percentage of 0 there
    // still adds one percent, 151.5. SKILL_HEALTHBASE_DAMAGE adds 0.1 * 1000 = 100 from maximum
    // health or 0.1 * 400 = 40 from the attacker's current health.
    Check(Carrier::Skill,
          {
              {{SKILL_ATTCKDAMAGE_ABSORB, {0.2f}}, 0, {150, 30}},
              {{SKILL_ATTCKDAMAGE_ABSORB, {}}, 0, {}},
              {{SKILL_ATTCKDAMAGE_ABSORB, {0.2f}}, kDefaultAttack, {}},
              {{SKILL_ATTCKDAMAGE_HEAL_ALL, {0.4f}}, 0, {150, 60}},
              {{SKILL_SELF_DAMAGE, {0.2f}}, 0, {150, -30}},
              {{SKILL_APPLY_EFFECT, {kKnight, 0, kMark, 5}}, 0, {150, 0, 1}},
              {{SKILL_APPLY_EFFECT, {kKnight, 0, 6.6f, 5}}, 0, {150, 0, 1}},
              {{SKILL_APPLY_EFFECT, {kPriest, 1, kMark, 5}}, 0, {}},
              {{SKILL_APPLY_EFFECT_TARGET, {kAnyone, 104, kLikely, kMark, 5}}, 0, {150, 0, 1}},
              {{SKILL_APPLY_EFFECT_TARGET, {kAnyone, 105, kLikely, kMark, 5}}, 0, {}},
              {{SKILL_APPLY_EFFECT_TARGET, {kAnyone, 104, kUnlikely, kMark, 5}}, 0, {}},
              {{SKILL_CRIT_APPLY_EFFECT, {kLikely, kMark, 5}}, kCritical, {225, 0, 1}},
              {{SKILL_CRIT_APPLY_EFFECT, {kLikely, kMark, 5}}, 0, {}},
              {{SKILL_REMOVE_BUFF_GROUP, {kAnyone, kMarkGroup, kLikely, 0}}, kDefenderMarked, {}},
              {{SKILL_REMOVE_BUFF_GROUP, {kAnyone, kMarkGroup, kUnlikely, 1}}, kDefenderMarked, {150, 0, 1}},
              {{SKILL_EFFECT_GROUP_ATTACKBUFF, {1, kMarkGroup, 1}}, kAttackerMarked, {300, 0, 0, 1}},
              {{SKILL_EFFECT_GROUP_ATTACKBUFF, {0.5f, kMarkGroup, 1}}, kAttackerMarked, {150, 0, 0, 1}},
              {{SKILL_EFFECT_ATTACKBUFF, {0, kMark, 1}}, kDefenderMarked, {300, 0, 1}},
              {{SKILL_EFFECT_ATTACKBUFF, {0, kOtherMark, 1}}, kDefenderMarked, {150, 0, 1}},
              {{SKILL_HEALTH_ATTACKBUFF, {1, 0.5f, 1, 1}}, 0, {300}},
              {{SKILL_HEALTH_ATTACKBUFF, {0, 0.5f, 1, 1}}, 0, {}},
              {{SKILL_HEALTH_ATTACKBUFF, {0, 0.8f, 0, 1}}, 0, {300}},
              {{SKILL_PERCENT_HEAL, {kAnyone, 0.1f}}, 0, {50}},
              {{SKILL_HEAL, {kAnyone, 0.5f}}, 0, {93}},
              {{SKILL_PERCENT_ATTACKBUFF, {kKnight, kUnlikely, 1}}, 0, {210}},
              {{SKILL_PERCENT_ATTACKBUFF, {kPriest, kUnlikely, 1}}, 0, {}},
              {{SKILL_PERCENT_ATTACKBUFF, {kKnight, kUnlikely, 1}}, kWorld, {}},
              {{SKILL_PERCENT_ATTACKBUFF, {kKnight, kLikely, 1}}, kWorld, {300}},
              {{SKILL_PERCENT_ATTACKBUFF, {kKnight, kLikely, 0}}, kWorld, {151.5f}},
              {{SKILL_ABSOLUTE_ATTACKBUFF, {kKnight, 20, 70}}, 0, {170}},
              {{SKILL_ABSOLUTE_ATTACKBUFF, {kKnight, kLikely, 70}}, kWorld, {220}},
              {{SKILL_ABSOLUTE_ATTACKBUFF, {kKnight, kUnlikely, 70}}, kWorld, {}},
              {{SKILL_HEALTHBASE_DAMAGE, {0, 0, 0.1f}}, 0, {250}},
              {{SKILL_HEALTHBASE_DAMAGE, {1, 1, 0.1f}}, 0, {190}},
              {{SKILL_HEALTHBASE_DAMAGE, {0, 0, 0.1f}}, kRaidBoss, {}},
              {{SKILL_LOWEST_HEAL, {0.1f}}, 0, {}},
              {{SKILL_SACRIFICE_SELF, {0.1f}}, 0, {}},
              {{PASSIVE_PERCENT_ATTACKBUFF, {kAnyone, 1}}, 0, {}},
          });
}

TEST_F(HitSentences, OfTheAttacker)
{
    // PASSIVE_TARGETCODE_ATTACKBUFF adds its value to 1 under plain rules, 150 * 2.2 = 330, so -1
    // brings the hit to 0. Under kWorld the same 1.2 gives 150 * 1.2 = 180, and a last parameter
    // of 0 gives no bonus. In PASSIVE_ATTACK_APPLY_EFFECT a first parameter of 1 marks the
    // attacker itself and 0 its target. PASSIVE_ATTACK_HEALTHBASE_ADDDAMAGE takes 0.05 of a
    // maximum of 1000, which makes 150 + 50 = 200. Penetration alone leaves the damage at 150,
    // while a critical hit does 225.
    Check(
        Carrier::Attacker,
        {
            {{PASSIVE_ABSORB_ON_ATTACK, {kLikely, 0.2f}}, 0, {150, 30}},
            {{PASSIVE_PERCENT_ATTACKBUFF, {kKnight, 1}}, 0, {300}},
            {{PASSIVE_PERCENT_ATTACKBUFF, {kPriest, 1}}, 0, {}},
            {{PASSIVE_ABSOLUTE_ATTACKBUFF, {kKnight, 25}}, 0, {175}},
            {{PASSIVE_CRIT_APPLY_EFFECT, {kLikely, kMark, 5}}, kCritical, {225, 0, 1}},
            {{PASSIVE_CRIT_APPLY_EFFECT, {kLikely, kMark, 5}}, 0, {}},
            {{PASSIVE_TARGETCODE_ATTACKBUFF, {kKnight, kLikely, 1.2f, 0}}, 0, {330}},
            {{PASSIVE_TARGETCODE_ATTACKBUFF, {kKnight, kLikely, -1, 0}}, 0, {0}},
            {{PASSIVE_TARGETCODE_ATTACKBUFF, {kKnight, kLikely, 1.2f, 1}}, kWorld, {180}},
            {{PASSIVE_TARGETCODE_ATTACKBUFF, {kKnight, kLikely, 1.2f, 0}}, kWorld, {}},
            {{PASSIVE_TARGETCODE_ATTACKBUFF, {kKnight, kUnlikely, 1.2f, 0}}, 0, {}},
            {{PASSIVE_ATTACKBUFF_HP, {0.5f, 1, 1}}, 0, {300}},
            {{PASSIVE_ATTACKBUFF_HP, {0.5f, 0, 1}}, 0, {}},
            {{PASSIVE_PANETRATE_EFFECTGROUP_REMOVE, {kLikely, kMarkGroup, 1}}, kPenetrating | kDefenderMarked, {}},
            {{PASSIVE_PANETRATE_EFFECTGROUP_REMOVE, {kLikely, kMarkGroup, 1}}, kDefenderMarked, {150, 0, 1}},
            {{PASSIVE_ATTACKBUFF_EFFECTGROUP, {kMarkGroup, 1}}, kDefenderMarked, {300, 0, 1}},
            {{PASSIVE_SKILLHIT_APPLY_EFFECT, {kLikely, kMark, 5}}, 0, {150, 0, 1}},
            {{PASSIVE_SKILLHIT_APPLY_EFFECT, {kLikely, kMark, 5}}, kDefaultAttack, {}},
            {{PASSIVE_ATTACK_APPLY_EFFECT, {1, kLikely, kMark, 5}}, 0, {150, 0, 0, 1}},
            {{PASSIVE_ATTACK_APPLY_EFFECT, {0, kLikely, kMark, 5}}, 0, {150, 0, 1}},
            {{PASSIVE_PANETRATE_ATTACKBUFF, {kLikely, 1}}, kPenetrating, {300}},
            {{PASSIVE_PANETRATE_ATTACKBUFF, {kLikely, 1}}, 0, {}},
            {{PASSIVE_SKILLINDEX_ATTACKBUFF, {1, 1}}, 0, {300}},
            {{PASSIVE_SKILLINDEX_ATTACKBUFF, {2, 1}}, 0, {}},
            {{PASSIVE_DEFAULT_ATTACK_EFFECTGROUP_REMOVE, {kMarkGroup, kLikely}}, kDefenderMarked, {150, 0, 1}},
            {{PASSIVE_DEFAULT_ATTACK_EFFECTGROUP_REMOVE, {kMarkGroup, kLikely}}, kDefenderMarked | kDefaultAttack, {}},
            {{PASSIVE_SKILL_ATTACK_EFFECTGROUP_REMOVE, {kMarkGroup, kLikely}}, kDefenderMarked, {}},
            {{PASSIVE_EFFECT_ATTACKBUFF, {1, kMark, 1}}, kAttackerMarked, {300, 0, 0, 1}},
            {{PASSIVE_PENETRATE_APPLY_EFFECT, {0, kLikely, kMark, 5}}, kPenetrating, {150, 0, 1}},
            {{PASSIVE_PENETRATE_APPLY_EFFECT, {0, kLikely, kMark, 5}}, 0, {}},
            {{PASSIVE_DEFAULT_ATTACK_APPLY_EFFECT, {0, kLikely, kMark, 5}}, kDefaultAttack, {150, 0, 1}},
            {{PASSIVE_DEFAULT_ATTACK_APPLY_EFFECT, {0, kLikely, kMark, 5}}, 0, {}},
            {{PASSIVE_ATTACK_HEALTHBASE_ADDDAMAGE, {-1, 0.05f}}, 0, {200}},
            {{PASSIVE_HEALTHBASE_ADDDAMAGE, {1, 0.5f, 1, 0.2f}}, 0, {180}},
            {{PASSIVE_HEALTHBASE_ADDDAMAGE, {0, 0.5f, 1, 0.2f}}, 0, {}},
            {{PASSIVE_ATTACK_TARGET_ADDDAMAGE, {kKnight, 1, kLikely, 0.2f}}, 0, {180}},
            {{PASSIVE_ATTACK_TARGET_ADDDAMAGE, {kKnight, 0, kLikely, 0.2f}}, 0, {}},
            {{PASSIVE_ATTACK_HEALTHBASE_CRITICAL, {0.5f, 0.5f, 1}}, 0, {225}},
            {{PASSIVE_ATTACK_HEALTHBASE_CRITICAL, {0, 0.5f, 1}}, 0, {}},
        });
}

TEST_F(HitSentences, OfTheDefender)
{
    // PASSIVE_REDUCE_OVERFLOW_DAMAGE halves just the part above a share of maximum health: 0.1
    // gives 100 + 50 / 2 = 125, and with 0.2 the hit stays under the limit of 200. The 75
    // reflected is more than 0.38 * 150 = 57, so it is not simply a share of the health lost. An
    // adjustment of -3 stops at 0 and does not heal. In PASSIVE_HIT_EFFECT_APPLY 0 marks the other
    // side, here the attacker. In PASSIVE_EFFECT_RECEIVE_DAMAGE_ADJUST a middle 1 asks that the
    // mark be absent, 0 that it be present.
    Check(Carrier::Defender,
          {
              {{PASSIVE_REFLECT_DAMAGE, {0.38f}}, 0, {150, -75}},
              {{PASSIVE_REFLECT_DAMAGE_TARGETCODE, {kKnight, 0, 0.38f}}, 0, {150, -75}},
              {{PASSIVE_REFLECT_DAMAGE_TARGETCODE, {kKnight, 1, 0.38f}}, 0, {}},
              {{PASSIVE_REDUCE_OVERFLOW_DAMAGE, {0.1f, -0.5f}}, 0, {125}},
              {{PASSIVE_REDUCE_OVERFLOW_DAMAGE, {0.2f, -0.5f}}, 0, {}},
              {{PASSIVE_REDUCE_REFLECT_DAMAGE, {-0.5f}}, 0, {}},
              {{PASSIVE_DAMAGE_ADJUST_TARGETCODE, {kKnight, -0.5f}}, 0, {75}},
              {{PASSIVE_DAMAGE_ADJUST_TARGETCODE, {kKnight, -3}}, 0, {0}},
              {{PASSIVE_DAMAGE_REDUCE_ATTACKER_EFFECT, {kMark, -0.5f}}, kAttackerMarked, {75, 0, 0, 1}},
              {{PASSIVE_EFFECT_RECEIVE_DAMAGE_ADJUST, {kMark, 1, 1}}, 0, {300}},
              {{PASSIVE_EFFECT_RECEIVE_DAMAGE_ADJUST, {kMark, 0, 1}}, 0, {}},
              {{PASSIVE_EFFECT_RECEIVE_DAMAGE_ADJUST, {kMark, 0, 1}}, kDefenderMarked, {300, 0, 1}},
              {{PASSIVE_TARGETCODE_ABSORB, {kKnight, 0.2f}}, 0, {120}},
              {{PASSIVE_RECEIVE_PENETRATE_HEAL, {kLikely, 0.1f}}, kPenetrating, {50}},
              {{PASSIVE_RECEIVE_PENETRATE_HEAL, {kLikely, 0.1f}}, 0, {}},
              {{PASSIVE_HIT_EFFECT_APPLY, {0, kLikely, kMark, 5}}, 0, {150, 0, 0, 1}},
              {{PASSIVE_HIT_EFFECT_APPLY, {0.5f, kLikely, kMark, 5}}, 0, {150, 0, 1}},
          });
}

TEST_F(HitSentences, CountersFireOnEveryThirdAttack)
{
    Fighter& attacker = AddSoul(kPlayer, {.Passive = {{PASSIVE_ATTACK_TIMES_ADDDAMAGE, {3, 0.1f}},
                                                      {PASSIVE_ATTACK_TIMES_MORETARGET, {3, 2, 1}},
                                                      {PASSIVE_ATTACK_TIMES_EFFECT_APPLY, {3, kMark, 5}},
                                                      {PASSIVE_MORE_AREA_TARGET, {1, 4}}}});
    Fighter& defender = AddSoul(kEnemy);
    StartBattle();
    // Starts from one target, to which the passives add theirs: after every third attack 1 + 2 =
    // 3.
    const auto targetCount = [&](const SkillRow& skill) {
        int count = 1;
        BattleSentencePassive::OnTargetCount(attacker, skill, count);
        return count;
    };

    for (int attack = 1; attack <= 6; ++attack)
    {
        // Filled up again so that each loss is measured from full health. The six attacks deal 4 *
        // 150 + 2 * 330 = 1260 together, more than the defender's 1000.
        defender.CurrentHp = kHp;
        Strike(attacker, defender, kDefaultAttack);
        // The third and sixth attacks do 150 * 2 * 1.1 = 330. The target count is asked after the
        // Strike that moved the counter, so it belongs to the same attack.
        EXPECT_NEAR(kHp - defender.CurrentHp, attack % 3 ? 150 : 330, 0.01) << attack;
        EXPECT_EQ(targetCount(attacker.DefaultSkills[0]), attack % 3 ? 1 : 3) << attack;
        EXPECT_EQ(Marks(defender), attack / 3);
    }
    // PASSIVE_MORE_AREA_TARGET counts skills from 1, so its {1, 4} raises Skills[0] to 1 + 4
    // targets and leaves Skills[1] at one.
    EXPECT_EQ(targetCount(attacker.Skills[0]), 5);
    EXPECT_EQ(targetCount(attacker.Skills[1]), 1);
}

TEST_F(HitSentences, OnlyTheFirstAttackAfterASkillCarriesItsEffect)
{
    Fighter& attacker = AddSoul(kPlayer, {.Passive = {{PASSIVE_ATTACK_APPLY_EFFECT_AFTERSKILL, {0, kMark, 5}}}});
    Fighter& defender = AddSoul(kEnemy);
    StartBattle();

    // A default attack before any skill carries nothing, and neither does the skill itself. The
    // third blow brings the mark and uses the effect up, so the fourth leaves the count at 1.
    for (const auto [settings, marks] :
         {std::pair<int, int>{kDefaultAttack, 0}, {0, 0}, {kDefaultAttack, 1}, {kDefaultAttack, 1}})
    {
        Strike(attacker, defender, settings);
        EXPECT_EQ(Marks(defender), marks);
    }
}

TEST_F(HitSentences, AHitWhoseAttackStartMissedKeepsItsDamage)
{
    Fighter& attacker = AddSoul(kPlayer, {.Passive = {{PASSIVE_TARGETCODE_ATTACKBUFF, {kAnyone, 1, 1}}},
                                          .Skill1 = {{SKILL_PERCENT_ATTACKBUFF, {kAnyone, 1}}}});
    Fighter& defender = AddSoul(kEnemy);
    StartBattle();

    // Sentences of both types raise the damage in the tables above. There Strike sets
    // ApplySkillEffect itself; here the blow goes through Hit, and the amount must stay plain.
    EXPECT_FLOAT_EQ(Hit(attacker, defender, attacker.Skills[0]).Amount, kPlainHit);
}

TEST_F(HitSentences, DodgesAndReflectionsReachTheirOwnPassives)
{
    // The attacker's own reflection of 1 is there to show that reflected damage is not reflected
    // again: the defender still loses just the 150 of the hit.
    Fighter& attacker =
        AddSoul(kPlayer, {.Passive = {{PASSIVE_REDUCE_REFLECT_DAMAGE, {-0.5f}}, {PASSIVE_REFLECT_DAMAGE, {1}}}});
    Fighter& defender =
        AddSoul(kEnemy, {.Passive = {{PASSIVE_REFLECT_DAMAGE, {0.76f}}, {PASSIVE_DODGE_EFFECT, {kLikely, kMark, 5}}}});
    StartBattle();

    Hit(attacker, defender);
    // A reflection of 0.38 costs 75 in the defender's table, so 0.76 would cost 150; the
    // attacker's -0.5 halves that to 75.
    EXPECT_NEAR(attacker.CurrentHp, kHp - 75, 0.01);
    EXPECT_NEAR(defender.CurrentHp, kHp - 150, 0.01);
    EXPECT_EQ(Marks(defender), 0);

    // The hit that landed left no mark. With this much dodge the next one misses, which is what
    // PASSIVE_DODGE_EFFECT waits for.
    SetStat(defender, Stat::Dodge, 3);
    Hit(attacker, defender);
    EXPECT_EQ(Marks(defender), 1);
}
} // namespace
