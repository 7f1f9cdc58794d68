/*
 * Checks passive sentences over the course of a battle: at setup, at the start of waves, when
 * skills are used, as time passes, as health crosses a limit, and at death and revival. Most tests
 * give a sentence to a soul, start the battle, cause the event that the sentence waits for, and
 * compare health or the number of marks. Marks serve as a visible counter, since each application
 * of kMark adds one. Tests that loop over cases call NewBattle first, so that triggers already
 * spent do not reach the next case.
 */
#include "tests/battle/SentenceFixture.h"

namespace
{
using PassiveSentences = SentenceFixture;
using testing::ElementsAre;

// Keeps the order of the list, so that a result can be compared fighter by fighter.
std::vector<int> MarksOf(const FighterList& fighters)
{
    std::vector<int> marks;
    for (const FighterRef& fighter : fighters)
        marks.push_back(SentenceFixture::Marks(*fighter));
    return marks;
}

TEST_F(PassiveSentences, SetupShapesTheFinalStats)
{
    constexpr float kAttackPercent = static_cast<float>(Property::AttackBonusPercent);
    // The soul is a knight, so the bonus of 9 for priests must not count. The adaptive bonus goes
    // to magical attack, kAttack * 2, and leaves the physical at kAttack * 1.5.
    Fighter& soul = AddSoul(kPlayer, {.Passive = {{PASSIVE_STATUS_BUFF, {kKnight, kAttackPercent, 0.5f}},
                                                  {PASSIVE_STATUS_BUFF, {kPriest, kAttackPercent, 9}},
                                                  {PASSIVE_ADAPTIVE_STATUS_BUFF, {2, 1, 1}}}});
    EXPECT_FLOAT_EQ(soul.GetFinalStat(Stat::PhysicalAttack), kAttack * 1.5f);
    EXPECT_FLOAT_EQ(soul.GetFinalStat(Stat::MagicalAttack), kAttack * 2);
}

TEST_F(PassiveSentences, EffectsReachTheRightFightersOverTwoWavesAndADeath)
{
    struct Case
    {
        ProtoData::BattleSentence Sentence;
        // On the carrier, its leader, the enemy.
        std::vector<int> Marks;
    };
    // Each fighter is marked once beforehand, so {1, 1, 1} means that nothing happened and a
    // removal shows as 0. With a first parameter of 0 PASSIVE_START_EFFECT_APPLY_SELF acts once
    // over the two waves, 1 + 1 = 2, and with 1 in both, 1 + 2 = 3. In
    // PASSIVE_DEATH_REMOVE_EFFECT_TEAM the chance works the other way round: kUnlikely removes the
    // mark and kLikely keeps it.
    const Case cases[] = {
        {{PASSIVE_START_EFFECT_APPLY_SELF, {0, kMark, -1}}, {2, 1, 1}},
        {{PASSIVE_START_EFFECT_APPLY_SELF, {1, kMark, -1}}, {3, 1, 1}},
        {{PASSIVE_START_EFFECT_APPLY, {0, 0, kMark, -1}}, {2, 2, 1}},
        {{PASSIVE_START_EFFECT_APPLY, {1, 1, kMark, -1}}, {1, 1, 3}},
        {{PASSIVE_DIVIDE_DAMAGE_WITH_LEADER, {0, kMark, -1}}, {1, 3, 1}},
        {{PASSIVE_HEALTHBASE_EFFECT_ONCE, {0.5f, 0, kMark, -1}}, {2, 1, 1}},
        {{PASSIVE_HEALTHBASE_EFFECT_ONCE, {0.5f, 1, kMark, -1}}, {1, 1, 1}},
        {{PASSIVE_HEALTHBASE_EFFECT_ONCE_ALL, {0.5f, 0, kMark, -1}}, {2, 2, 1}},
        {{PASSIVE_DEATH_SPREAD_EFFECT, {kMark, -1}}, {1, 2, 1}},
        {{PASSIVE_DEATH_REMOVE_EFFECT_TEAM, {0, kMarkGroup, kUnlikely, 1}}, {1, 0, 1}},
        {{PASSIVE_DEATH_REMOVE_EFFECT_TEAM, {1, kMarkGroup, kUnlikely, 1}}, {1, 1, 0}},
        {{PASSIVE_DEATH_REMOVE_EFFECT_TEAM, {1, kMarkGroup, kLikely, 1}}, {1, 1, 1}},
        {{PASSIVE_EFFECTGROUP_RESIST, {kMarkGroup, kLikely}}, {0, 1, 1}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        NewBattle();
        const FighterList all = {AddSoul(kPlayer, {.Passive = {test.Sentence}}), AddSoul(kPlayer, {.IsLeader = true}),
                                 AddSoul(kEnemy)};
        for (const FighterRef& fighter : all)
            Mark(*fighter);
        StartBattle();
        // A second wave in the same battle separates effects given once from those given at each
        // start. The carrier's death then sets off the passives of dying.
        Battle->EndBattle(true);
        Battle->StartBattle(1);
        Kill(*all[2], *all[0]);
        EXPECT_EQ(MarksOf(all), test.Marks);
    }
}

TEST_F(PassiveSentences, StartEffectsRunTheirFullTimeOnLatecomersAndTheRevived)
{
    const Sentences passive = {{PASSIVE_START_EFFECT_APPLY_SELF, {1, kMark, 2}}};
    Fighter& faded = AddSoul(kPlayer, {.Passive = passive});
    AddSoul(kPlayer);
    StartBattle();
    Kill(AddSoul(kEnemy), faded);
    // Far longer than the effect's 2 seconds. Were its time counted from the start of the battle,
    // it would be over before the revived soul and the new monster got their marks.
    RunSeconds(10);

    faded.Revive(kHp, Vec3(0), Quat(1, 0, 0, 0), 0);
    const FighterList joined = {faded, AddMonster(kPlayer, AddMonsterRow(passive))};
    RunSeconds(1.8f);
    EXPECT_THAT(MarksOf(joined), ElementsAre(1, 1));
    RunSeconds(0.4f);
    EXPECT_THAT(MarksOf(joined), ElementsAre(0, 0));
}

TEST_F(PassiveSentences, ALeaderSkillActsInTheLeadersName)
{
    Fighter& leader = AddSoul(kPlayer, {.IsLeader = true});
    Fighter& follower =
        AddSoul(kPlayer, {.Passive = {{PASSIVE_WAVE_START_PCT_HEAL, {0.1f}}, {PASSIVE_WAVE_START_PCT_HEAL, {0.2f}}}});
    // The first heal, 0.1 * 1000 = 100, is thereby credited to the leader, and the second, 0.2 *
    // 1000 = 200, to the follower. Health starts at 100 so that both fit under the maximum.
    follower.Passives[0].IsLeaderPassive = true;
    follower.CurrentHp = 100;
    StartBattle();

    EXPECT_FLOAT_EQ(Battle->HitHealAmount[leader.BattleID], 100);
    EXPECT_FLOAT_EQ(Battle->HitHealAmount[follower.BattleID], 200);
}

TEST_F(PassiveSentences, SkillUsesShortenCooldownsAndHeal)
{
    struct Case
    {
        ProtoData::BattleSentence Sentence;
        float Cooldown = 100, Hp = 100, AllyHp = 100;
        int Marks = 0;
    };
    // After three active skills and one default attack.
    const Case cases[] = {
        {{PASSIVE_DEFAULT_ATTACK_REDUCE_SKILLCOOLDOWN, {2, 0.3f}}, 97},
        {{PASSIVE_DEFAULT_ATTACK_REDUCE_SKILLCOOLDOWN, {3, 0.3f}}},
        {{PASSIVE_SKILL_REDUCE_SKILLCOOLDOWN, {kLikely, 2, 2}}, 90},
        {{PASSIVE_SKILL_REDUCE_SKILLCOOLDOWN, {kLikely, 2, -1}}, 94},
        {{PASSIVE_SKILL_REDUCE_SKILLCOOLDOWN, {kUnlikely, 2, 2}}},
        {{PASSIVE_SKILL_REDUCE_SKILLCOOLDOWN_PCT, {kLikely, 0.1f, 3}}, 94},
        {{PASSIVE_COOLDOWN_REDUCTION_ABS_ONCE, {1, 1, 1}}},
        {{PASSIVE_USESKILL_HEALTHBASE_HEAL, {0.1f}}, 100, 400},
        {{PASSIVE_USESKILL_HEALTHBASE_HEAL_ALL, {0, kLikely, 0.1f}}, 100, 200, 200},
        {{PASSIVE_USESKILL_APPLYEFFECT_SELF, {kLikely, kMark, 5}}, 100, 100, 100, 3},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(&test - cases);
        NewBattle();
        Fighter& soul = AddSoul(kPlayer, {.Passive = {test.Sentence}});
        Fighter& ally = AddSoul(kPlayer);
        StartBattle();
        soul.CurrentHp = ally.CurrentHp = 100;
        soul.Cooldowns.Clear();
        // The sentences count skills from 1, so a 2 means Skills[1], whose cooldown is set here to
        // end at 100. A sentence that names skill 3 leaves it alone.
        soul.Cooldowns.UseSkill(soul.Skills[1]->ID, 100);

        // PASSIVE_USESKILL_HEALTHBASE_HEAL answers the three active skills but not the default
        // attack: 100 + 3 * 0.1 * 1000 = 400. The three marks of PASSIVE_USESKILL_APPLYEFFECT_SELF
        // come about the same way.
        for (const SkillRow& skill : {soul.Skills[0], soul.Skills[0], soul.Skills[0], soul.DefaultSkills[0]})
            BattleSentencePassive::OnUseSkill(soul, skill);
        EXPECT_FLOAT_EQ(soul.Cooldowns.TryGetCooldown(soul.Skills[1]->ID)->EndTime, test.Cooldown);
        EXPECT_FLOAT_EQ(soul.CurrentHp, test.Hp);
        EXPECT_FLOAT_EQ(ally.CurrentHp, test.AllyHp);
        EXPECT_EQ(Marks(soul), test.Marks);
    }
}

TEST_F(PassiveSentences, ThePeriodicCleanseReachesOnlySoManyOthers)
{
    const FighterList team = {AddSoul(kPlayer, {.Passive = {{PASSIVE_TIME_EFFECTGROUP_REMOVE, {kMarkGroup, 5, 1, 1}}}}),
                              AddSoul(kPlayer), AddSoul(kPlayer)};
    StartBattle();
    for (const FighterRef& member : team)
        Mark(*member);

    // The cleanse falls due 5 and 10 seconds after the start and frees one comrade each time, in
    // the order of the team. The carrier keeps its own mark.
    RunSeconds(4.8f);
    EXPECT_THAT(MarksOf(team), ElementsAre(1, 1, 1));
    RunSeconds(1);
    EXPECT_THAT(MarksOf(team), ElementsAre(1, 0, 1));
    RunSeconds(5);
    EXPECT_THAT(MarksOf(team), ElementsAre(1, 0, 0));
}

TEST_F(PassiveSentences, TheCasterProlongsEffectsOfAGroup)
{
    Fighter& soul = AddSoul(kPlayer, {.Passive = {{PASSIVE_INCREASE_EFFECTGROUP_DURATION, {kMarkGroup, 0.5f}}}});
    soul.BattleEffects.AddEffect(Tables.BattleEffects[Id(kMark)], soul, 4);
    soul.BattleEffects.AddEffect(Tables.BattleEffects[Id(kOtherMark)], soul, 4);
    // The mark belongs to the group and lasts 4 * (1 + 0.5) = 6; the other mark does not and keeps
    // its 4.
    EXPECT_EQ(soul.BattleEffects.GetEffect(0)->Duration, 6);
    EXPECT_EQ(soul.BattleEffects.GetEffect(1)->Duration, 4);
}

TEST_F(PassiveSentences, HealthEffectsComeAndGo)
{
    for (const ProtoData::BattleSentence& sentence :
         Sentences{{PASSIVE_HEALTHBASE_EFFECT, {0.5f, 1, kMark}}, {PASSIVE_LOWESTHP_ATTACKBUFF, {kMark}}})
    {
        NewBattle();
        Fighter& soul = AddSoul(kPlayer, {.Passive = {sentence}});
        // 500 is both half of the soul's maximum and the comrade's health, so the two sentences
        // turn at the same point: no mark at 500, one at 499.
        AddSoul(kPlayer).CurrentHp = 500;
        StartBattle();
        // Health goes through 500, 499, 498, 598 and 398. A further loss below the limit must not
        // add a second mark, and the heal must take the mark away.
        for (const auto [change, marks] : {std::pair{-500.f, 0}, {-1.f, 1}, {-1.f, 1}, {100.f, 0}, {-200.f, 1}})
        {
            Deal(soul, soul, std::abs(change), change < 0 ? Kind::Pure : Kind::Heal);
            EXPECT_EQ(Marks(soul), marks) << soul.CurrentHp;
        }
    }
}

TEST_F(PassiveSentences, HealthTriggersThatHealDoNotTriggerThemselves)
{
    for (const ProtoData::BattleSentence& sentence :
         Sentences{{PASSIVE_HEALTHBASE_HEAL_ONCE, {0.5f, 1, 0.01f}},
                   {PASSIVE_HEALTHBASE_EFFECT, {0.5f, 1, kMark}},
                   {PASSIVE_HEALTHBASE_EFFECT_ONCE, {0.5f, 1, kMark, 5}},
                   {PASSIVE_HEALTHBASE_EFFECT_ONCE_ALL, {0.5f, 1, kMark, 5}},
                   {PASSIVE_LOWESTHP_ATTACKBUFF, {kMark}}})
    {
        NewBattle();
        Fighter& soul = AddSoul(kPlayer, {.Passive = {sentence, {PASSIVE_EFFECT_APPLY_HEAL, {kMarkGroup, 0.01f}}}});
        AddSoul(kPlayer);
        StartBattle();
        Deal(soul, soul, 900);
        // 1000 - 900 + 0.01 * 1000 = 110. A trigger set off again by its own heal would add at
        // least another 10.
        EXPECT_FLOAT_EQ(soul.CurrentHp, 110) << static_cast<int>(sentence.Type);
    }
}

TEST_F(PassiveSentences, DeathIsSkippedOncePerCarrierOrPerSide)
{
    for (const auto type : {PASSIVE_SKIP_DEATH_APPLY_EFFECT, PASSIVE_SKIP_DEATH_APPLY_EFFECT_ALL_ONCE})
    {
        NewBattle();
        const bool isPerSide = type == PASSIVE_SKIP_DEATH_APPLY_EFFECT_ALL_ONCE;
        Fighter& first = AddSoul(kPlayer, {.Passive = {{type, {kMark, 5}}}});
        Fighter& second = AddSoul(kPlayer, {.Passive = {{type, {kMark, 5}}}});
        Fighter& enemy = AddSoul(kEnemy);
        StartBattle();

        Deal(enemy, first, 5000);
        EXPECT_EQ(first.CurrentHp, 1);
        // As a number, isPerSide is the second soul's count: the passive shared by the side marks
        // both, the other just its carrier.
        EXPECT_THAT(MarksOf({first, second}), ElementsAre(1, isPerSide));
        Deal(enemy, first, 5000);
        // The second soul falls if the side's one escape went to the first, and survives if it
        // still has its own.
        Deal(enemy, second, 5000);
        EXPECT_TRUE(first.IsDead());
        EXPECT_EQ(second.IsDead(), isPerSide);
    }
}

TEST_F(PassiveSentences, TwoRevivalsOfOneLeaderAreSpentOneDeathAtATime)
{
    Fighter& leader = AddSoul(kPlayer, {.Passive = {{PASSIVE_REVIVE_SELF, {0.5f}}}, .IsLeader = true});
    Fighter& payer = AddSoul(kPlayer, {.Passive = {{PASSIVE_REVIVE_TARGET_HEALTHBASE, {2, 0.3f, 0}}}});
    Fighter& enemy = AddSoul(kEnemy);
    StartBattle();

    // The leader's own revival goes first and gives 0.5 * 1000 = 500. The next gives 0.3 * 1000 =
    // 300 and takes the payer down to 1, and the third death finds nothing left. Rising takes
    // about 2 seconds, so each round looks after 1.8 and again after 2.2.
    for (const auto [leaderHp, payerHp] : {std::pair{500.f, kHp}, {300.f, 1.f}, {0.f, 1.f}})
    {
        Kill(enemy, leader);
        RunSeconds(1.8f);
        EXPECT_TRUE(leader.IsDead());
        RunSeconds(0.4f);
        EXPECT_FLOAT_EQ(leader.CurrentHp, leaderHp);
        EXPECT_FLOAT_EQ(payer.CurrentHp, payerHp);
    }
    EXPECT_EQ(Battle->ReviveAmount[leader.BattleID], 2);
}

TEST_F(PassiveSentences, ADeathRevivesAComradeStrikesTheKillerAndIsSeenOnce)
{
    Fighter& mourner = AddSoul(kPlayer, {.Passive = {{PASSIVE_DEATH_EFFECT_APPLY, {0, kMark, -1}}}});
    Fighter& martyr =
        AddSoul(kPlayer, {.Passive = {{PASSIVE_REVIVE_DEAD_ALLY, {0.4f}}, {PASSIVE_DEATH_REFLECT_DAMAGE, {2}}}});
    Fighter& killer = AddSoul(kEnemy, {.Passive = {{PASSIVE_DEATH_EFFECT_APPLY, {1, kMark, -1}}}});
    Fighter& bystander = AddSoul(kEnemy, {.Passive = {{PASSIVE_DEATH_EFFECT_APPLY, {0, kMark, -1}}}});
    StartBattle();

    Kill(killer, mourner);
    Kill(killer, martyr);
    EXPECT_FLOAT_EQ(mourner.CurrentHp, 400);
    // The martyr's death costs its killer 2 * 150 = 300, twice a plain hit.
    EXPECT_NEAR(killer.CurrentHp, 700, 0.01);
    // With 0 the passive answers a death on its own side, with 1 a death among the opponents. So
    // the mourner, revived by the martyr's death, counts that one, the killer counts both, and the
    // bystander none.
    EXPECT_THAT(MarksOf({mourner, killer, bystander}), ElementsAre(1, 2, 0));
}
} // namespace
