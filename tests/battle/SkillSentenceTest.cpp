/*
 * Casts skill sentences in small battles and reads off whom they reached, through hit points,
 * cooldowns, targets, bodies and the fighter that Cast returns. Cast with the caster as its own
 * target runs the skill's self event without a blow, while Hit strikes for real. With rolls of
 * 0.5, a sentence with the chance kLikely (0.6) acts and one with kUnlikely (0.4) does not. The
 * expected figures rest on a full health of 1000, so a share of 0.2 is 200 points.
 */
#include "battle/view/actors/BattleActor.h"
#include "tests/battle/SentenceFixture.h"

namespace
{
using SkillSentences = SentenceFixture;

// The two wounded souls tie at 300, and the later one wins the tie for the lowest. Under the world
// rules a sacrifice has a leading parameter that chooses its base: with 1 it takes 0.2 of the
// current 500 and leaves 400; with 0 it takes 0.9 of the full 1000, more than there is, and stops
// at 1. The same share of the current 500 would have left 50.
TEST_F(SkillSentences, SelfEventsPickTheirOwnReceivers)
{
    struct Case
    {
        ProtoData::BattleSentence Sentence;
        bool IsWorld;
        std::array<float, 3> Hp;
        // Place in the team of the fighter that Cast returns, or -1 for null. It need not be the
        // one whose health changes: the heal that reaches the priest still returns the caster.
        int Shown;
    };
    // The caster has 500 hit points; a priest and then a knight have 300 each.
    const Case cases[] = {
        {{SKILL_LOWEST_HEAL, {0.2f}}, false, {500, 300, 500}, 2},
        {{SKILL_REVIVE_OR_HEAL, {0.9f, 0.1f}}, false, {500, 300, 400}, 2},
        {{SKILL_APPLY_EFFECT_ONLOWEST, {kLikely, kMark, 5}}, false, {500, 300, 300}, 2},
        {{SKILL_APPLY_EFFECT_ONLOWEST, {kUnlikely, kMark, 5}}, false, {500, 300, 300}, -1},
        {{SKILL_TARGET_HEAL, {kPriest, 0, 2}}, false, {500, 528, 300}, 0},
        {{SKILL_TARGET_HEAL, {64, 0, 2}}, false, {728, 300, 300}, 0},
        {{SKILL_PERCENT_HEAL, {kSelf, 0.1f}}, false, {600, 300, 300}, 0},
        {{SKILL_PERCENT_HEAL, {kAnyone, 0.1f}}, false, {500, 300, 300}, -1},
        {{SKILL_SACRIFICE_SELF, {0.2f, 0}}, false, {300, 300, 300}, 0},
        {{SKILL_SACRIFICE_SELF, {0.9f, 0}}, false, {1, 300, 300}, 0},
        {{SKILL_SACRIFICE_SELF, {0.9f, 1}}, false, {0, 300, 300}, 0},
        {{SKILL_SACRIFICE_SELF, {1, 0.2f, 0}}, true, {400, 300, 300}, 0},
        {{SKILL_SACRIFICE_SELF, {0, 0.9f, 0}}, true, {1, 300, 300}, 0},
        {{SKILL_HEALTHBASE_DAMAGE, {0, 0, 0.1f}}, false, {500, 300, 300}, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        NewBattle();
        SetWorldRules(test.IsWorld);
        const FighterList team = {AddSoul(kPlayer, {.Skill1 = {test.Sentence}}),
                                  AddSoul(kPlayer, {.Class = Enumerations::CharacterType::Priest}), AddSoul(kPlayer)};
        AddSoul(kEnemy);
        StartBattle();
        // Health is set after the start and right before the cast, so that nothing but the
        // sentence comes between these figures and the check.
        team[0]->CurrentHp = 500;
        team[1]->CurrentHp = team[2]->CurrentHp = 300;

        EXPECT_TRUE(Cast(*team[0], *team[0]) == (test.Shown < 0 ? nullptr : team[test.Shown]));
        for (int member = 0; member < 3; ++member)
            EXPECT_NEAR(team[member]->CurrentHp, test.Hp[member], 0.01) << member;
    }
}

// The phoenix stands before the other dead in the team but is passed over because its own revival
// is pending. One cast raises one soul, so the second stays dead.
TEST_F(SkillSentences, RevivalTakesTheFirstDeadSoulWithoutAPendingOneEvenAfterItFaded)
{
    Fighter& healer = AddSoul(kPlayer, {.Skill1 = {{SKILL_REVIVE_OR_HEAL, {0.3f, 0.1f}}}});
    Fighter& phoenix = AddSoul(kPlayer, {.Passive = {{PASSIVE_REVIVE_SELF, {1}}}});
    Fighter& first = AddSoul(kPlayer);
    Fighter& second = AddSoul(kPlayer);
    Fighter& enemy = AddSoul(kEnemy);
    StartBattle();
    Kill(enemy, first);
    Kill(enemy, second);
    RunSeconds(6);
    // Killed last, directly before the cast, so that its own revival is still to come. The six
    // seconds before this give the other two bodies time to fade.
    Kill(enemy, phoenix);

    // A revival returns null, whereas the same sentence returns the healed soul when nobody is
    // dead.
    EXPECT_FALSE(Cast(healer, healer));
    EXPECT_FLOAT_EQ(first.CurrentHp, 300);
    EXPECT_TRUE(first.Owner().IsActive());
    EXPECT_FLOAT_EQ(glm::distance(first.Position(), healer.Position()), first.Radius() + healer.Radius());
    EXPECT_TRUE(phoenix.IsDead() && second.IsDead());
    EXPECT_EQ(Battle->ReviveAmount[healer.BattleID], 1);
}

TEST_F(SkillSentences, CooldownsAreShortenedAndEndedByKills)
{
    Fighter& caster = AddSoul(kPlayer, {.Skill1 = {{SKILL_COOLDOWN_REDUCTION_PCT, {kSelf, 0.2f}},
                                                   {SKILL_COOLDOWN_REDUCTION_ABS, {kSelf, 1}},
                                                   {SKILL_REFRESHCOOLDOWN_ONKILL, {kLikely}}}});
    Fighter& enemy = AddSoul(kEnemy);
    StartBattle();
    caster.Cooldowns.Clear();
    for (const SkillRow& skill : caster.Skills)
        caster.Cooldowns.UseSkill(skill->ID, 10);

    EXPECT_TRUE(Cast(caster, caster) == &caster);
    // The cuts reach the caster's other skills too, not just the one cast: 10 less a fifth is 8,
    // and less 1 is 7.
    for (const SkillRow& skill : caster.Skills)
        EXPECT_FLOAT_EQ(caster.Cooldowns.TryGetCooldown(skill->ID)->EndTime, 7);

    // With one point left the blow kills, which the refresh depends on. It frees the skill that
    // killed, while the next one stays on its cooldown.
    enemy.CurrentHp = 1;
    Hit(caster, enemy, caster.Skills[0]);
    EXPECT_TRUE(caster.Cooldowns.CanUseSkill(caster.Skills[0]->ID));
    EXPECT_FALSE(caster.Cooldowns.CanUseSkill(caster.Skills[1]->ID));
}

TEST_F(SkillSentences, PriorityTargetsAndFocusFireTurnFighters)
{
    using enum Enumerations::CharacterType;
    Fighter& caller =
        AddSoul(kPlayer, {.Skill1 = {{SKILL_PRIORITY_TARGETCHANGE, {kPriest, 0}}, {SKILL_FOCUS_FIRE, {kKnight}}}});
    Fighter& knight = AddSoul(kPlayer);
    Fighter& archer = AddSoul(kPlayer, {.Class = Archer, .Position = Vec3(-3, 0, -2)});
    Fighter& hunter = AddSoul(
        kPlayer,
        {.Class = Archer, .Passive = {{PASSIVE_PRIORITY_TARGETCHANGE, {kPriest, 0}}}, .Position = Vec3(-3, 0, -4)});
    Fighter& nearest = AddSoul(kEnemy);
    Fighter& priest = AddSoul(kEnemy, {.Class = Priest, .Position = Vec3(15, 0, 0)});
    StartBattle();
    // The passive has turned the hunter by the time the battle starts, although the priest stands
    // much farther away than the other enemy.
    EXPECT_TRUE(hunter.TargetController() == &priest);
    EXPECT_TRUE(caller.TargetController() == &nearest);

    // The caller has to aim at the priest before the self event, because focus fire passes on the
    // caller's own target. It is limited to knights, so the archer keeps its enemy.
    BattleSentenceSkill::OnTarget(caller.Skills[0], caller, nearest);
    Cast(caller, caller);
    EXPECT_TRUE(caller.TargetController() == &priest);
    EXPECT_TRUE(knight.TargetController() == &priest);
    EXPECT_TRUE(archer.TargetController() == &nearest);
}

// The places are out of order on purpose: from x = 1 the arrow meets 3, then 6, then 9, and its
// two hops are spent before 12.
TEST_F(SkillSentences, AChainHopsToTheNearestUnmetEnemiesAndGrows)
{
    SoulController& archer = AddSoul(kPlayer, {.Skill1 = {{SKILL_CHAIN_PROJECTILE, {1, 2, 0.5f}}},
                                               .Skill1Animation = "Shoot",
                                               .Position = Vec3(1, 0, 0),
                                               .Fights = true});
    FighterList enemies;
    for (const float x : {3.f, 12.f, 6.f, 9.f})
        enemies.push_back(AddSoul(kEnemy, {.Position = Vec3(x, 0, 0)}));
    // Longer than the four seconds run below, so that a single shot accounts for the losses.
    Tables.GameSettings.SkillPostDelay = 10;
    archer.Cooldowns.Clear();
    archer.SetNextSkill(archer.Skills[0]);
    StartBattle();

    RunSeconds(4);
    // In the order of the list, not of the hops. Each hop adds half of the first blow: 150, 225,
    // 300. Growth on the previous blow would have made the last one 337.5.
    const float losses[] = {150, 0, 225, 300};
    for (size_t index = 0; index < enemies.size(); ++index)
        EXPECT_NEAR(kHp - enemies[index]->CurrentHp, losses[index], 0.01) << index;
}

TEST_F(SkillSentences, KnockbacksPlayTheAnimation)
{
    Fighter& caster = AddSoul(kPlayer, {.Skill1 = {{SKILL_APPLY_KNOCKBACK, {kLikely}}}});
    Fighter& brute = AddSoul(kPlayer, {.Passive = {{PASSIVE_APPLY_KNOCKBACK, {kLikely}}}});
    Fighter& first = AddSoul(kEnemy);
    Fighter& second = AddSoul(kEnemy);
    StartBattle();
    const auto isReeling = [](const Fighter& fighter) {
        return fighter.GetActor()->Animator->DefaultLayer.IsPlaying();
    };

    Hit(caster, first, caster.Skills[0]);
    // Bare damage does not set off the passive; it takes the blow that follows below.
    Deal(brute, second, 1);
    EXPECT_TRUE(isReeling(first));
    EXPECT_FALSE(isReeling(second));
    Hit(brute, second);
    EXPECT_TRUE(isReeling(second));
}

TEST_F(SkillSentences, APolymorphedFighterAlwaysGetsItsOwnBodyAndAttacksBack)
{
    const auto sheep = AddMonsterRow();
    sheep->DefaultAttackIds = {AddSkill("Double")->ID};
    sheep->DefaultAttackRange = 7;
    Fighter& shepherd =
        AddSoul(kPlayer, {.Skill1 = {{SKILL_POLYMORPH_MONSTER, {kAnyone, 1, static_cast<float>(sheep->ID), 1}}}});
    Fighter& mirror = AddSoul(kPlayer, {.Skill1 = {{SKILL_POLYMORPH_TARGET, {kAnyone, 0, 0, 1}}}});
    Fighter& victim = AddSoul(kEnemy);
    StartBattle();
    const Ref<BattleActor> ownBody = victim.GetActor();
    // A copy, so that the comparison after the change back is not made against the list that was
    // changed.
    const auto ownAttacks = victim.DefaultSkills;

    for (int round = 0; round < 3; ++round)
    {
        Cast(shepherd, victim);
        const Ref<BattleActor> fleece = victim.GetActor();
        // A second change while the first one lasts must leave the body, attacks and range of the
        // sheep alone. Otherwise the mirror's body could be taken for the victim's own when it is
        // time to change back.
        Cast(mirror, victim);
        EXPECT_TRUE(victim.GetActor() == fleece && fleece != ownBody);
        EXPECT_EQ(victim.DefaultSkills[0]->ID, sheep->DefaultAttackIds[0]);
        EXPECT_EQ(victim.DefaultAttackRange, 7);

        // Just past the one second that the change lasts. The borrowed body is destroyed then,
        // which empties its Ref.
        RunSeconds(1.2f);
        EXPECT_TRUE(victim.GetActor() == ownBody && !fleece);
        EXPECT_EQ(victim.DefaultSkills, ownAttacks);
        EXPECT_EQ(victim.DefaultAttackRange, kAttackRange);
    }
    // On a victim in its own body the mirror does work, so its lack of effect in the rounds came
    // from the change already in force.
    Cast(mirror, victim);
    EXPECT_TRUE(victim.GetActor() != ownBody);
}
} // namespace
