/*
 * Applies battle effects built from one or more sentences and checks what they do to hit points,
 * statuses, stats and the body on its path. Reset makes a fresh battle of Caster against Bearer
 * and Neighbour, Apply puts an effect on Bearer in Caster's name, and RunSeconds carries it past
 * its ticks and its end. The expected numbers rest on an attack of 114, a plain hit of 150 and a
 * factor of 1500 / 1140 for damage that meets no defence.
 */
#include "battle/view/actors/BattleActor_TD.h"
#include "tests/battle/SentenceFixture.h"

namespace
{
// The caster has 500 of 2000 hit points; the bearer, who leads the other side, has 600 of 1000.
class EffectSentences : public SentenceFixture
{
public:
    EffectSentences() { Reset(); }

    // Replaces all three fighters, so a reference taken from them earlier is stale afterwards. The
    // constructor calls it once for the tests that need no special rules.
    void Reset(bool isWorld = false)
    {
        NewBattle();
        SetWorldRules(isWorld);
        Caster = AddSoul(kPlayer);
        Bearer = AddSoul(kEnemy, {.IsLeader = true});
        Neighbour = AddSoul(kEnemy);
        StartBattle();
        Caster->MaxHp = 2000;
        Caster->CurrentHp = 500;
        Bearer->CurrentHp = 600;
    }

    bool Apply(const EffectRow& effect, float duration)
    {
        return Bearer->BattleEffects.AddEffect(effect, *Caster, duration);
    }

    FighterRef Caster, Bearer, Neighbour;
};

// Half of the caster's attack is 57 a tick. Without the world rules that lands as 57 x 1500 / 1140
// = 75, so two ticks leave 600 - 150 = 450; with them it lands as it is and leaves 486. The heal
// by attack goes by the 57 too: 600 + 114 = 714. An interval of 0 gives no tick at all.
TEST_F(EffectSentences, TicksAndEndingsChangeHitPoints)
{
    struct Case
    {
        ProtoData::BattleSentence Sentence;
        bool IsWorld;
        float Bearer, Caster = 500, Neighbour = kHp;
    };
    // Each runs for 4 seconds, which has room for two ticks of 1.5.
    const Case cases[] = {
        {{EFFECT_DAMAGE_OVER_TIME, {1.5f, 0.5f}}, false, 450},
        {{EFFECT_DAMAGE_OVER_TIME, {1.5f, 0.5f}}, true, 486},
        {{EFFECT_DAMAGE_OVER_TIME, {0, 0.5f}}, false, 600},
        {{EFFECT_DAMAGE_OVER_TIME_PCT, {1.5f, 0.1f}}, true, 400},
        {{EFFECT_HEAL_OVER_TIME_PCT, {1.5f, 0.1f}}, false, 800},
        {{EFFECT_HEAL_OVER_TIME_PCT_CASTERATK, {1.5f, 0.5f}}, false, 714},
        {{EFFECT_DAMAGE_OVER_TIME_ABSORB, {1.5f, 1, 0.5f}}, false, 300, 650},
        {{EFFECT_DAMAGE_OVER_TIME_ABSORB, {1.5f, 2, 0.5f}}, true, 486, 557},
        {{EFFECT_ENDTIME_DAMAGE, {0.7f, 0, 2}}, false, 300, 500, 700},
        {{EFFECT_ENDTIME_DAMAGE, {0.7f, 0, 1}}, false, 450},
        {{EFFECT_ENDTIME_DAMAGE, {0.6f, 0, 2}}, false, 600},
        {{EFFECT_ENDTIME_DEAD, {0.7f}}, false, 0},
        {{EFFECT_ENDTIME_DEAD, {0.3f}}, false, 600},
    };
    // Bearer stands at 0.6 of its hit points: the endings with 0.7 strike, those with 0.6 or 0.3
    // do not. The first ending takes 114 x 2 x 1500 / 1140 = 300 from Bearer and Neighbour alike.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        Reset(test.IsWorld);
        Apply(AddEffect({test.Sentence}), 4);
        // Three seconds past the end, so a tick that outlived its effect would show.
        RunSeconds(7);
        EXPECT_NEAR(Bearer->CurrentHp, test.Bearer, 0.01);
        EXPECT_NEAR(Caster->CurrentHp, test.Caster, 0.01);
        EXPECT_NEAR(Neighbour->CurrentHp, test.Neighbour, 0.01);
    }
}

TEST_F(EffectSentences, ADispelledDoomDoesNothing)
{
    const EffectRow doom = AddEffect({{EFFECT_ENDTIME_DEAD, {1}}, {EFFECT_ENDTIME_DAMAGE, {1, 0, 2}}});
    Apply(doom, 4);
    // Left to run out, both endings would strike; the early removal alone spares the bearer.
    Bearer->BattleEffects.RemoveEffect(*doom, BattleEffectRemoveReason::Skill);
    EXPECT_EQ(Bearer->CurrentHp, 600);
}

TEST_F(EffectSentences, ShieldsStandBetweenTwoHitsAndTheBearer)
{
    struct Case
    {
        ProtoData::BattleSentence Sentence;
        bool IsWorld;
        float Loss;
        bool IsSpent;
        float CastersLoss = 0;
    };
    // Two plain hits bring 300. The leader's shield takes 0.2 x 1000 = 200 of it, the one by
    // attack 2 x 114 = 228, and the one by the caster's maximum 0.1 x 2000 = 200. Under the world
    // rules the row with 1 and 0.5 absorbs 250, half of the 500 the caster has left. Sharing takes
    // 0.4 x 150 = 60 off each hit, and half of that reaches the caster: 60 in total.
    const Case cases[] = {
        {{EFFECT_COUNT_SHIELD, {1}}, false, 150, true},
        {{EFFECT_COUNT_SHIELD, {3}}, false, 0, false},
        {{EFFECT_IGNORE_DAMAGE}, false, 0, false},
        {{EFFECT_IGNORE_HEAL}, false, 300, false},
        {{EFFECT_SHIELD_LEADERHP, {0.2f}}, false, 100, true},
        {{EFFECT_SHIELD_CASTERATK, {2}}, false, 72, true},
        {{EFFECT_SHIELD_CASTERHP, {0.1f, 0.5f}}, false, 100, true},
        {{EFFECT_SHIELD_CASTERHP, {0.1f, 0.5f}}, true, 0, false},
        {{EFFECT_SHIELD_CASTERHP, {1, 0.5f}}, true, 50, true},
        {{EFFECT_DISTRIBUTE_DAMAGE, {0.4f, 0.5f}}, false, 180, false, 60},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        Reset(test.IsWorld);
        Apply(AddEffect({test.Sentence}), 4);
        // Neighbour strikes its own side here, so a loss of Caster's can only come from sharing.
        Hit(*Neighbour, *Bearer);
        Hit(*Neighbour, *Bearer);
        EXPECT_NEAR(600 - Bearer->CurrentHp, test.Loss, 0.01);
        EXPECT_NEAR(500 - Caster->CurrentHp, test.CastersLoss, 0.01);
        EXPECT_EQ(Bearer->BattleEffects.Count(), test.IsSpent ? 0 : 1);
    }
}

TEST_F(EffectSentences, GuardsStopOnlyTheirOwnKinds)
{
    Apply(AddEffect(
              {{EFFECT_COUNT_SHIELD, {1}}, {EFFECT_IGNORE_HEAL}, {EFFECT_RESIST_EFFECTGROUP, {kLikely, kMarkGroup}}}),
          4);

    // The shield for one hit is still unspent, so the tick passes it because of its kind.
    EXPECT_FALSE(Deal(*Caster, *Bearer, 10, Kind::Dot).IsImmuned);
    EXPECT_TRUE(Deal(*Caster, *Bearer, 10, Kind::DotHeal).IsImmuned);
    EXPECT_FALSE(Apply(Tables.BattleEffects[Id(kMark)], 1));
    EXPECT_TRUE(Apply(Tables.BattleEffects[Id(kOtherMark)], 1));
}

// Of the 100, 0.4 x 100 = 40 goes to Neighbour and 60 stays. Were it passed on again, 0.4 x 40 =
// 16 would come back to Bearer.
TEST_F(EffectSentences, TwoWhoShareDamageWithEachOtherPassItOnOnce)
{
    const EffectRow bond = AddEffect({{EFFECT_DISTRIBUTE_DAMAGE, {0.4f, 0}}});
    Bearer->BattleEffects.AddEffect(bond, *Neighbour, -1);
    Neighbour->BattleEffects.AddEffect(bond, *Bearer, -1);

    Deal(*Caster, *Bearer, 100);
    EXPECT_FLOAT_EQ(Bearer->CurrentHp, 540);
    EXPECT_FLOAT_EQ(Neighbour->CurrentHp, 960);
}

// The two effects are separate rows of 1 and 2 seconds. At 1.5 the first has ended and must not
// take the status with it; at 2.5 both are gone.
TEST_F(EffectSentences, AStatusLastsUntilItsLastCauseEnds)
{
    for (const auto [type, status] : {std::pair{EFFECT_PROVOKE, Status::Taunted},
                                      {EFFECT_CANNOT_BE_TARGET, Status::Hidden},
                                      {EFFECT_CRAZY, Status::TeamReversed},
                                      {EFFECT_SKILL_BLOCK, Status::SkillBlocked},
                                      {EFFECT_STUN, Status::Stunned},
                                      {EFFECT_FLEE, Status::Fleed}})
    {
        SCOPED_TRACE(static_cast<int>(type));
        Reset();
        Bearer->SetTarget(Neighbour);
        Apply(AddEffect({{type}}), 1);
        Apply(AddEffect({{type}}), 2);
        EXPECT_EQ(Bearer->TargetController() == Caster, type == EFFECT_PROVOKE);
        RunSeconds(1.5f);
        EXPECT_TRUE(Bearer->HaveStatus(status));
        EXPECT_EQ(Bearer->IsPlayer, type == EFFECT_CRAZY);
        RunSeconds(1);
        EXPECT_FALSE(Bearer->HaveStatus(status) || Bearer->IsPlayer);
    }
}

// There is no Reset between the types: the end of each must set the body running again, or the
// next would start from a halted one.
TEST_F(EffectSentences, InTowerDefenceCrowdControlHoldsTheBodyOnItsPath)
{
    Bearer->SetActorTD();
    Bearer->GetActorTD()->isRunAnimation = true;
    for (const auto type : {EFFECT_PROVOKE, EFFECT_STUN, EFFECT_FLEE})
    {
        SCOPED_TRACE(static_cast<int>(type));
        Apply(AddEffect({{type}}), 1);
        EXPECT_FALSE(Bearer->GetActorTD()->isRunAnimation);
        EXPECT_FALSE(Bearer->HaveStatus(Status::Stunned) || Bearer->HaveStatus(Status::Fleed));
        RunSeconds(1.2f);
        EXPECT_TRUE(Bearer->GetActorTD()->isRunAnimation);
    }
}

// The override gains 0.25 with each renewal up to 3 stacks, while its sibling's 1 counts once: 1 +
// 1 + 0.25 = 2.25, then 2.5 and 2.75, where it stays.
TEST_F(EffectSentences, RenewalsAddStacksButNotTheirSiblings)
{
    constexpr float kAttackPercent = static_cast<float>(Property::AttackBonusPercent);
    const EffectRow rage = AddEffect({{EFFECT_STATUS_BUFF_OVERRIDE, {kAttackPercent, 0.25f, 3}},
                                      {EFFECT_STATUS_BUFF, {kAttackPercent, 1}},
                                      {EFFECT_SKILL_BLOCK}});
    rage->PriorityGroup = 1;
    for (const float factor : {2.25f, 2.5f, 2.75f, 2.75f})
    {
        Apply(rage, 2);
        EXPECT_FLOAT_EQ(Bearer->GetFinalStat(Stat::PhysicalAttack), kAttack * factor);
    }

    Apply(AddEffect({{EFFECT_ZERO_STATUS, {static_cast<float>(Stat::PhysicalAttack)}}}), 1);
    EXPECT_EQ(Bearer->GetFinalStat(Stat::PhysicalAttack), 0);
    // Outlasts the 2 seconds of rage, so its stacks, the sibling's bonus and the skill block must
    // all be undone.
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Bearer->GetFinalStat(Stat::PhysicalAttack), kAttack);
    EXPECT_FALSE(Bearer->HaveStatus(Status::SkillBlocked));
}

TEST_F(EffectSentences, TheTableRefusesATickWithoutAnInterval)
{
    EXPECT_ANY_THROW(Tables.LoadCsv("battle_effect", "ID,SentenceID_01,SentenceVal_01\n1,EFFECT_DAMAGE_OVER_TIME,0"));
    EXPECT_NO_THROW(Tables.LoadCsv("battle_effect", "ID,SentenceID_01,SentenceVal_01\n1,EFFECT_DAMAGE_OVER_TIME,1"));
}
} // namespace
