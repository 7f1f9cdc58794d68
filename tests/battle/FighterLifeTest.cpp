/*
 * Plays short battles on the shared fixture and checks what becomes of fighters through death,
 * revival, fading, polymorph, pooling, summoning and target choice. A test adds fighters, forces
 * an event with helpers such as Kill, Deal, Hit or Cast, lets simulated time run where timers
 * matter, and then reads the state of the fighters and their groups. Settings and stats have to be
 * in place before the step that reads them. In Fallen the battle is already running when a test
 * body begins, while tests on Fighters that need one start it themselves.
 */
#include "battle/fighters/FighterEvents.h"
#include "battle/fighters/RaidBossController.h"
#include "battle/model/recording/ReplayStream.h"
#include "battle/view/actors/BattleActor.h"
#include "engine/io/socket/MessageReader.h"
#include "tests/support/game/BattleFixture.h"

using enum BattleSentenceType;
using testing::ElementsAre;

namespace
{
// The identity rotation; the real part comes first.
const Quat kUpright(1, 0, 0, 0);

// One soul against two, so that one death does not end the wave.
class Fallen : public BattleFixture
{
protected:
    Fallen()
    {
        // The members below are initialised before this body runs, so killer and victim have
        // already joined when this second enemy is added. That makes mVictim the front entry of
        // the enemy group, which a test below relies on.
        AddSoul(kEnemy);
        StartBattle();
    }

    SoulController& mKiller = AddSoul(kPlayer);
    SoulController& mVictim = AddSoul(kEnemy);
};

class Fighters : public BattleFixture
{
protected:
    // Runs until the soul has used that skill and the skill has struck.
    static void Cast(SoulController& soul, const SkillRow& skill)
    {
        // With the cooldowns cleared, an earlier cast cannot hold this one back, so a test may
        // cast the same skill several times in a row.
        soul.Cooldowns.Clear();
        soul.SetNextSkill(skill);
        // NextSkill turns null once the skill is used. The limit of 300 rounds keeps a skill that
        // is never used from hanging the test; the loop then ends without a failure of its own,
        // and the caller's expectations have to catch it.
        for (int frame = 0; frame < 300 && soul.NextSkill; ++frame)
            RunFrames();
        RunSeconds(0.7f);
    }

    SoulController& AddSummoner(ProtoData::BattleSentence sentence)
    {
        // The summoner fights on its own, so its enemy gets enough HP to outlast the test and keep
        // the wave going. It is also the first enemy added, hence the front of that group.
        AddSoul(kEnemy).SetHp(1'000'000);
        return AddSoul(kPlayer, {.Skill1 = {std::move(sentence)}, .Skill1Animation = "Summon", .Fights = true});
    }
};
} // namespace

TEST_F(Fallen, AFadedSoulIsHiddenAndCanStillBeRevived)
{
    std::vector<int> faded;
    FighterEvents::SoulFadedOut.Subscribe([&](int id) { faded.push_back(id); });
    RunSeconds(1);
    Kill(mKiller, mVictim);
    const int id = mVictim.BattleID;
    RunSeconds(4.5f);
    // The event carries the soul's ProtoID rather than its BattleID, and it must have fired
    // exactly once.
    EXPECT_THAT(faded, ElementsAre(mVictim.SoulData()->ProtoID));
    EXPECT_FALSE(mVictim.Owner().IsActive());

    // Both requests go beyond the limits: 5000 HP is cut to the maximum kHp, and x = 99 is brought
    // back to 20.
    EXPECT_TRUE(mVictim.Revive(5000, {99, 0, 0}, kUpright, 0));
    RunFrames(2);
    EXPECT_TRUE(mVictim.Owner().IsActive());
    EXPECT_TRUE(mVictim.IsFighting());
    EXPECT_EQ(mVictim.CurrentHp, kHp);
    EXPECT_EQ(mVictim.Position().x, 20);
    EXPECT_EQ(Battle->GetBattleID(mVictim), id);
    // Revival keeps the battle's books: the BattleID is the same, the damage that killed the soul
    // still counts, and the soul is not listed a second time among the three fighters.
    EXPECT_EQ(Battle->ReceiveDamageAmount[id], kHp);
    EXPECT_EQ(Battle->AllFighters().size(), 3u);
}

TEST_F(Fallen, ARevivalCancelsTheFadeOutAtAnyPoint)
{
    // One revival comes early and one shortly before the soul would be hidden. The second pass
    // kills the same soul again, so it also shows that the first revival left it able to die.
    for (const float lying : {1.f, 3.5f})
    {
        Kill(mKiller, mVictim);
        RunSeconds(lying);
        mVictim.Revive(kHp, Vec3(0), kUpright, 0);
        // Longer than what remains of the fade-out, so a timer that survived the revival would
        // hide the soul within this stretch.
        RunSeconds(5);
        EXPECT_TRUE(mVictim.Owner().IsActive()) << lying;
        EXPECT_TRUE(mVictim.IsFighting()) << lying;
    }
}

TEST_F(Fallen, ATeamReversedFighterLeavesAndRejoinsItsOwnSide)
{
    // The effect reverses the victim's team while it lives. Death and revival must still work on
    // the list of the side it was added to, or a dead fighter would stay listed there.
    mVictim.BattleEffects.AddEffect(AddEffect({{EFFECT_CRAZY}}), mKiller, -1);
    Kill(mKiller, mVictim);
    EXPECT_FALSE(Battle->GetGroup(kEnemy).Lists(mVictim));
    mVictim.Revive(kHp, Vec3(0), kUpright, 0);
    EXPECT_TRUE(Battle->GetGroup(kEnemy).Lists(mVictim));
}

TEST_F(Fallen, AFighterWhoseObjectIsDestroyedStaysReadable)
{
    Kill(mKiller, mVictim);
    mVictim.Owner().Destroy();
    RunFrames(2);
    // The group's reference keeps the controller readable after its object is gone: it still
    // reports being dead and its last position, but Revive refuses because there is nothing left
    // to bring back.
    const Ref<SoulController> listed = Battle->GetGroup(kEnemy).SoulControllers.front();
    EXPECT_TRUE(listed->IsDead());
    EXPECT_EQ(listed->Position().x, 3);
    EXPECT_FALSE(listed->Revive(kHp, Vec3(0), kUpright, 0));
}

TEST_F(Fallen, AFighterDestroyedWhilePolymorphedTakesTheBorrowedBodyAlong)
{
    const Ref<BattleActor> borrowed = MakeBody()->Get<BattleActor>();
    mVictim.SetPolymorph(borrowed, 5, -1);
    mVictim.Owner().Destroy();
    RunFrames(2);
    // A Ref tests false once its object has been destroyed, which is how the end of the borrowed
    // body shows.
    EXPECT_FALSE(borrowed);
}

TEST_F(Fallen, AStunThatEndsDuringAPolymorphFreesTheOwnBody)
{
    const Ref<BattleActor> own = mVictim.GetActor(), borrowed = MakeBody()->Get<BattleActor>();
    // The timers are nested: the stun ends at 0.2 seconds, inside the polymorph that ends at 0.4,
    // and the checks run at 0.5. The stun therefore runs out while another body is in use, yet the
    // own body must be the one set free.
    mVictim.BattleEffects.AddEffect(AddEffect({{EFFECT_STUN}}), mKiller, 0.2f);
    mVictim.SetPolymorph(borrowed, 0.4f, -1);
    mVictim.ChangeDefaultSkills({AddSkill("Double")->ID});
    mKiller.SetTarget(mVictim);
    RunSeconds(0.5f);

    EXPECT_EQ(mVictim.GetActor(), own);
    EXPECT_FALSE(own->IsStunned);
    EXPECT_FALSE(borrowed);
    // The killer took its target while the borrowed body was in place, so its actor has to be
    // pointed back to the own body when that one goes. The default skills changed meanwhile are
    // likewise put back.
    EXPECT_EQ(mKiller.GetActor()->TargetActor(), own);
    EXPECT_THAT(mVictim.DefaultSkills, ElementsAre(Tables.Skills[kDefaultAttackId]));
}

TEST_F(Fighters, APendingRevivalKeepsTheWaveAliveAndCannotBeDoubled)
{
    SoulController& killer = AddSoul(kPlayer);
    MonsterController& phoenix = AddMonster(kEnemy, AddMonsterRow({{PASSIVE_REVIVE_SELF, {0.5f}}}));
    StartBattle();
    Kill(killer, phoenix);
    // The phoenix is the only enemy, so the wave would end here if a pending revival did not count
    // as life. Others still lose it as a target, and a second revival is refused while the first
    // is under way.
    EXPECT_TRUE(Battle->IsInBattle());
    EXPECT_FALSE(killer.TargetController());
    EXPECT_FALSE(phoenix.Revive(1, Vec3(0), kUpright, 0));

    RunSeconds(5);
    EXPECT_TRUE(phoenix.Owner().IsActive());
    EXPECT_EQ(phoenix.CurrentHp, 500);
    // The passive works once: the first death brought the phoenix back with 500 HP, and this one
    // ends the battle.
    Kill(killer, phoenix);
    EXPECT_FALSE(Battle->IsInBattle());
}

TEST_F(Fighters, ASoulRevivedInsideItsOwnDeathLivesOn)
{
    SoulController& avenger = AddSoul(kPlayer, {.Passive = {{PASSIVE_DEATH_REFLECT_DAMAGE, {100}}}});
    SoulController& martyr = AddSoul(kPlayer, {.Passive = {{PASSIVE_REVIVE_DEAD_ALLY, {0.5f}}}});
    AddSoul(kEnemy);
    StartBattle();
    // A chain within one call: the martyr kills the avenger, whose passive strikes back and kills
    // the martyr, whose own passive then revives the avenger. The avenger's death is still being
    // handled at that moment, and finishing it must not undo the revival.
    Kill(martyr, avenger);
    EXPECT_TRUE(martyr.IsDead());
    EXPECT_TRUE(avenger.IsFighting());
    EXPECT_EQ(avenger.CurrentHp, 500);
}

TEST_F(Fighters, APooledSummonComesBackAsAPlainMonster)
{
    const auto row = AddMonsterRow({{PASSIVE_REVIVE_SELF, {1}}});
    SoulController& summoner = AddSummoner({SKILL_SUMMON_MONSTER_REFRESH_ATK, {float(row->ID), 2, 1, 0.25f, 1}});
    SetStat(summoner, Stat::PhysicalAttack, 7);
    StartBattle();
    Cast(summoner, summoner.Skills[0]);

    const FighterRef summon = Battle->GetGroup(kPlayer).Controllers.back();
    ASSERT_TRUE(summon->IsSummoned());
    EXPECT_EQ(summon->MaxHp, 250);
    EXPECT_EQ(summon->GetFinalStat(Stat::PhysicalAttack), 7);
    // Leaves traces on this life, a changed passive counter and a stun, which the next life must
    // not inherit.
    summon->Passives[0].Data.IntVal_01 = 100;
    summon->BattleEffects.AddEffect(AddEffect({{EFFECT_STUN}}), summoner, -1);
    RunSeconds(7);
    EXPECT_FALSE(summon->Owner().IsActive());
    EXPECT_EQ(Battle->GetGroup(kPlayer).SummonedCount, 0);

    MonsterController& monster = AddMonster(kPlayer, row);
    // The remaining checks mean something only if the pool handed out the very same object. It
    // must have shed the summon's 250 HP, the attack of 7 taken from its summoner, the counter and
    // the stun.
    ASSERT_EQ(summon, &monster);
    RunSeconds(1);
    EXPECT_FALSE(monster.IsSummoned());
    EXPECT_EQ(monster.CurrentHp, kHp);
    EXPECT_EQ(monster.GetFinalStat(Stat::PhysicalAttack), kAttack);
    EXPECT_EQ(monster.Passives[0].Data.IntVal_01, 0);
    EXPECT_FALSE(monster.GetActor()->IsStunned);
}

TEST_F(Fighters, APullBringsTheTargetFirstLeavesBossesWhereTheyStandAndIsRecorded)
{
    SoulController& puller = AddSummoner({SKILL_CALL_TARGET});
    const FighterRef target = Battle->GetGroup(kEnemy).Controllers.front();
    SoulController& boss = AddSoul(kEnemy, {.Position = Vec3(12, 0, -12)});
    boss.TargetCode = BattleTargetCode::Character_Boss;
    SoulController& straggler = AddSoul(kEnemy, {.Position = Vec3(15, 0, 15)});
    const auto recording = MakeShared<ReplayStream>();
    // The stream is tied to the battle and opened for writing before the battle starts, so the
    // pull is sure to fall within the recording.
    recording->SetGroup(*Battle);
    recording->StartWrite();
    Battle->Stream = recording;
    StartBattle();
    Cast(puller, puller.Skills[0]);

    // The boss takes the middle point's turn.
    std::vector<Vec3> points;
    for (int index = 0; index < puller.Owner().ChildCount(); ++index)
    {
        if (const Object& child = puller.Owner().Child(index); child.Name() == "SummonPoint")
            points.push_back(child.Position());
    }
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(puller.TargetController(), target);
    // Points are dealt out in order, beginning with the puller's current target. The boss uses up
    // points[1] without moving, so the straggler lands on points[2] and not on the middle one.
    EXPECT_LT(glm::distance(target->Position(), points[0]), 0.01f);
    EXPECT_LT(glm::distance(straggler.Position(), points[2]), 0.01f);
    EXPECT_EQ(boss.Position(), Vec3(12, 0, -12));

    ReplayStream replay;
    replay.SetGroup(*Battle);
    replay.StartRead(recording->GetByteArray());
    Battle->BattleTime = 100;
    int teleports = 0;
    // A record begins with its message ID. Two teleports are expected, for the target and the
    // straggler; the boss never moved and so leaves none.
    for (MessageSocket::MessageHandle record; replay.TryReadMessage(record);)
        teleports += MessageSocket::MessageReader::ReadInt32(*record) == TeleportMessage::MessageID;
    EXPECT_EQ(teleports, 2);
}

TEST_F(Fighters, SummonsAreLimitedAndDieWithTheWave)
{
    SoulController& summoner = AddSummoner({SKILL_SUMMON_MONSTER, {float(AddMonsterRow()->ID), 99}});
    StartBattle();
    // The skill asks for 99, but a cast adds at most three, and the side holds at most ten
    // summons. The fourth cast therefore adds just one: 9 becomes 10.
    for (const int expected : {3, 6, 9, 10})
    {
        Cast(summoner, summoner.Skills[0]);
        EXPECT_EQ(Battle->GetGroup(kPlayer).SummonedCount, expected);
    }
    Battle->EndBattle(false);
    EXPECT_THAT(Battle->GetGroup(kPlayer).Controllers, ElementsAre(FighterRef(summoner)));
}

TEST_F(Fighters, AnUnreadyFighterWaitsAndTheClockStandsBetweenWaves)
{
    SoulController& soul = AddSoul(kPlayer);
    const Ref<MonsterController> late = MakeBody({9, 0, 0})->Add<MonsterController>();
    late->Setup(AddMonsterRow());
    // The knockback animation makes this monster unready, so it belongs to the enemy group but has
    // not entered the battle when it starts.
    late->GetActor()->SetAnimation(BattleActor::kKnockbackHash);
    late->SetBattleGroup(*Battle, kEnemy);
    SoulController& early = AddSoul(kEnemy);
    StartBattle();

    Kill(soul, early);
    // The waiting monster counts towards its wave, so the death of the only active enemy does not
    // end the battle.
    EXPECT_TRUE(Battle->IsInBattle());
    EXPECT_FALSE(late->IsInBattle);
    RunSeconds(1.5f);
    Kill(soul, *late);
    EXPECT_FALSE(Battle->IsInBattle());
    RunSeconds(1);
    // Of the 2.5 seconds run, the last one came after the wave had ended and must not be counted.
    EXPECT_NEAR(Battle->BattleTime, 1.5f, 0.01f);
}

TEST_F(Fighters, AttackSpeedPacesDefaultAttacksWithinItsLimits)
{
    // At speed 1 four hits land in 8 seconds. Without limits, speed 3 would give about twelve and
    // 0.1 not even one; the limits make it eight and two.
    for (const auto& [speed, hits] : {std::pair{1.f, 4}, {3.f, 8}, {0.1f, 2}})
    {
        NewBattle();
        SoulController& attacker = AddSoul(kPlayer, {.Position = Vec3(1, 0, 0), .Fights = true});
        SoulController& victim = AddSoul(kEnemy);
        victim.SetHp(10'000);
        SetStat(attacker, Stat::AttackSpeed, speed);
        StartBattle();
        RunSeconds(8);
        EXPECT_NEAR(victim.MaxHp - victim.CurrentHp, hits * kPlainHit, 0.1f) << speed;
    }
}

TEST_F(Fighters, AutomaticPlayPicksByRuleSetAndASideTakesTurns)
{
    for (const auto& [mode, slot] : {std::pair{PROTO_DATA_MODE::ORIGINAL, 1}, {PROTO_DATA_MODE::WORLD, 0}})
    {
        SetWorldRules(mode == PROTO_DATA_MODE::WORLD);
        NewBattle();
        AddSoul(kEnemy, {.Position = Vec3(0)});
        std::vector<SoulController*> souls;
        for (const Vec3& place : {Vec3(2, 0, 0), Vec3(-2, 0, 0), Vec3(0, 0, 2)})
        {
            souls.push_back(&AddSoul(kPlayer, {.Position = place, .Fights = true}));
            souls.back()->Cooldowns.Clear();
            souls.back()->SetNextSkill(nullptr);
            souls.back()->AutoSkill = true;
        }
        // A friend soul stands outside the turns. Of the two ordinary souls just the first uses a
        // skill at once and the second falls back on its default attack, while the friend uses its
        // skill as well.
        souls[2]->IsFriendSoul = true;
        StartBattle();
        RunSeconds(1.6f);
        EXPECT_EQ(souls[0]->LastSkill(), souls[0]->Skills[slot]);
        EXPECT_EQ(souls[1]->LastSkill(), souls[1]->DefaultSkills[0]);
        EXPECT_EQ(souls[2]->LastSkill(), souls[2]->Skills[slot]);
    }
}

TEST_F(Fallen, AFullGaugeTurnsTheFirstSkillIntoTheSpecialOnce)
{
    const SkillRow special = AddSkill("Skill01");
    // SkillBaseId ties the special to the first skill; the gauge can replace that skill and no
    // other.
    special->SkillBaseId = mVictim.Skills[0]->ID;
    Tables.GameSettings.SpecialAddDamagePoint = 100;
    Deal(mKiller, mVictim, 10);
    EXPECT_FALSE(mVictim.IsPossibleSpecial());
    Deal(mKiller, mVictim, 11);

    // Choosing the second skill leaves the full gauge alone. Choosing the first yields the special
    // and spends the gauge immediately, so the same choice made again, with no frame in between,
    // gives the plain skill.
    for (const auto& [chosen, used] : {std::pair{mVictim.Skills[1], mVictim.Skills[1]},
                                       {mVictim.Skills[0], special},
                                       {mVictim.Skills[0], mVictim.Skills[0]}})
    {
        mVictim.SetNextSkill(chosen);
        EXPECT_EQ(mVictim.NextSkill, used);
    }
}

TEST_F(Fighters, OnlyTheDefendersOfAnArenaAreStrengthened)
{
    Tables.GameSettings.PVPDefenceAttackMultiplier = 0.5f;
    const auto attackOf = [&](bool side, Enumerations::StageType stage) {
        return AddSoul(side, {.Stage = stage}).GetFinalStat(Stat::PhysicalAttack);
    };
    // The multiplier is added to one: 0.5 makes the attack 1.5 times kAttack. It takes both the
    // enemy side and the arena stage, as the other two cases show.
    EXPECT_EQ(attackOf(kEnemy, Enumerations::StageType::ARENA), kAttack * 1.5f);
    EXPECT_EQ(attackOf(kPlayer, Enumerations::StageType::ARENA), kAttack);
    EXPECT_EQ(attackOf(kEnemy, Enumerations::StageType::DUNGEON), kAttack);
}

TEST_F(Fighters, AMonsterTurnsOnWhoeverHitsItButNotTwiceInARow)
{
    SoulController& near = AddSoul(kPlayer);
    SoulController& far = AddSoul(kPlayer, {.Position = Vec3(-19, 0, 19)});
    MonsterController& monster = AddMonster(kEnemy);
    StartBattle();

    // Damage over time does not draw the monster's attention, whereas the direct hit further down
    // does.
    Deal(far, monster, 1, Kind::Dot);
    RunFrames(3);
    EXPECT_EQ(monster.TargetController(), &near);
    Hit(far, monster);
    RunFrames(3);
    // This hit comes while the monster is still bound to its new target. It stays with far for at
    // least 2.5 seconds and is back on near about six seconds after the hit.
    Hit(near, monster);
    RunSeconds(2.5f);
    EXPECT_EQ(monster.TargetController(), &far);
    RunSeconds(3.5f);
    EXPECT_EQ(monster.TargetController(), &near);
}

TEST_F(Fighters, ARaidBossStartsWoundedAndCountsHarmfulHits)
{
    const auto row = AddMonsterRow();
    // Zero and an ID without a skill row are dropped, so one skill remains.
    row->Skills = {AddSkill("Skill01")->ID, 0, 404};
    const Ref<RaidBossController> boss = MakeBody()->Add<RaidBossController>();
    boss->Setup({.Level = 1, .MaxHp = 9000, .MonsterProtoId = row->ID, .Skills = row->Skills, .ResistGroups = {4}},
                2000);
    boss->SetBattleGroup(*Battle, kEnemy);
    SoulController& soul = AddSoul(kPlayer);
    StartBattle();

    for (const float amount : {100, 300, 200})
        Deal(soul, *boss, amount);
    Deal(soul, *boss, 500, Kind::Heal);
    Deal(soul, *boss, 400, Kind::Sacrifice);
    // The boss starts with 2000 of its 9000 HP: 2000 - 600 + 500 - 400 = 1500. The sacrifice
    // lowers HP but is not counted as a received hit, so the largest stays 300 and the count 3.
    EXPECT_EQ(boss->CurrentHp, 1500);
    EXPECT_EQ(boss->MaxDamageReceived, 300);
    EXPECT_EQ(boss->DamageReceiveCount, 3);
    EXPECT_EQ(boss->Skills.size(), 1u);
    // The effect belongs to group 4, which the boss resists, so it is refused.
    EXPECT_FALSE(boss->BattleEffects.AddEffect(AddEffect({}, {4}), soul, 1));
}
