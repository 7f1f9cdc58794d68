/*
 * Runs battle formations written as XML in a battle and checks what they spawn and when their wave
 * ends. The fixture prepares a stage with three monsters and a sturdy soul; a test hands an XML
 * text to RunWave, moves time on, and reads the enemy group and the routine's handle. Killing the
 * monsters brings a wave to its end before its time. The last test needs no battle and checks how
 * a team gets its leader.
 */
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleTeam.h"
#include "battle/formations/DefenceFormation.h"
#include "engine/scene/Template.h"
#include "tests/support/Frames.h"
#include "tests/support/game/BattleFixture.h"

namespace
{
class Formations : public BattleFixture
{
protected:
    Formations()
    {
        Tables.Stats.Add(5, {.Level = 5, .Hp = 1, .Attack = 1});
        // The levels let the defence test tell the monsters apart: index 1 is the weakest, and 0
        // and 2 tie for the strongest.
        for (const int level : {5, 1, 5})
        {
            const auto row = AddMonsterRow();
            row->iLevel = level;
            Stage->UsingMonsterIDs.push_back(row->ID);
        }
        SoulController& soul = AddSoul(kPlayer);
        soul.SetHp(100'000'000);
    }

    // Joins the first monsters to the enemy side before it starts the wave, which would otherwise
    // begin with an empty group. The routine runs up to its first wait at once, so a wave with
    // nothing to wait for is already done on return.
    RoutineHandle RunWave(std::string_view xml, int grade = 0)
    {
        Formation = Template::FromText("Wave", xml)->Instantiate<BattleFormationBase>();
        BattleFormationBase::Monsters monsters;
        Formation->SpawnInitialMonsters(grade, Stage, monsters, *Battle);
        for (const Ref<MonsterController>& monster : monsters)
            monster->SetBattleGroup(*Battle, kEnemy);
        return Formation->ProcessFormation(0, grade, Stage, Battle);
    }

    FighterList Monsters() const { return Battle->GetGroup(kEnemy).Controllers; }

    void KillMonsters()
    {
        // Monsters() returns its list by value, so the loop does not depend on a group that the
        // dead leave.
        for (const FighterRef& monster : Monsters())
            monster->ForceDead();
    }

    Shared<ProtoData::StageProto> Stage = MakeShared<ProtoData::StageProto>();
    Ref<BattleFormationBase> Formation;
};

constexpr const char* kDefence = R"(
    <DefenceFormation mTotalWaveCount="3" mMonsterPerWave="2" mWaveDelay="5">
      <BattleFormationElement position="-4 0 0"/>
      <BattleFormationElement position="4 0 0"/>
      <BattleFormationElement field="mBossElement"/>
    </DefenceFormation>)";
} // namespace

TEST_F(Formations, SpawnOnlyWhatTheStageAndGradeAllowAndInsideTheField)
{
    // At grade 2 the first element alone spawns: the second asks for grade 3, and the indexes 3
    // and -1 lie outside the stage's 0 to 2. The position 7 3 20 is pulled in to 5 0 12.5.
    RunWave(R"(<BattleFormation>
                 <BattleFormationElement position="7 3 20" Grade="2"/>
                 <BattleFormationElement Grade="3"/>
                 <BattleFormationElement MonsterIndex="3"/>
                 <BattleFormationElement MonsterIndex="-1"/>
               </BattleFormation>)",
            2);
    ASSERT_EQ(Monsters().size(), 1u);
    EXPECT_EQ(Monsters()[0]->Position(), Vec3(5, 0, 12.5f));
}

TEST_F(Formations, ADelayedMonsterKeepsTheWaveOpen)
{
    const RoutineHandle wave = RunWave(R"(
        <BattleFormation><BattleFormationElement/><BattleFormationElement Delay="true" DelayTime="2"/></BattleFormation>)");
    KillMonsters();
    RunSeconds(1.9f);
    EXPECT_TRUE(Monsters().empty());
    RunSeconds(0.3f);
    ASSERT_EQ(Monsters().size(), 1u);
    KillMonsters();
    RunFrames();
    EXPECT_TRUE(wave.IsDone());
}

TEST_F(Formations, AWaveThatIsEmptyWhenNoMoreAreToComeEnds)
{
    EXPECT_TRUE(RunWave("<BattleFormation/>").IsDone());
    EXPECT_FALSE(Battle->IsInBattle());
    EXPECT_FALSE(Battle->ForceEnded);
}

TEST_F(Formations, DefenceWavesComeByTheClockOrEarlyAndEndWithTheBoss)
{
    const RoutineHandle wave = RunWave(kDefence);
    const auto idOf = [](const FighterRef& one) { return one.As<MonsterController>()->MonsterProto()->ID; };
    ASSERT_EQ(Monsters().size(), 2u);
    EXPECT_NE(Monsters()[0]->Position(), Monsters()[1]->Position());
    EXPECT_EQ(idOf(Monsters()[0]), Stage->UsingMonsterIDs[1]);
    RunSeconds(5.2f);
    EXPECT_EQ(Monsters().size(), 4u);

    // With the four monsters of two waves dead, the third and last wave comes at once and does not
    // wait out its 5 seconds.
    KillMonsters();
    RunFrames(2);
    ASSERT_EQ(Monsters().size(), 2u);
    EXPECT_EQ(idOf(Monsters()[1]), Stage->UsingMonsterIDs[2]) << "the later of the two strongest";
    KillMonsters();
    RunFrames();
    EXPECT_TRUE(wave.IsDone());
    EXPECT_FALSE(Battle->ForceEnded);
}

TEST_F(Formations, DefenceIsLostWhenTimeRunsOut)
{
    const RoutineHandle wave = RunWave(kDefence);
    Battle->BattleTime = 300;
    RunFrames(3);
    EXPECT_TRUE(wave.IsDone());
    EXPECT_TRUE(Battle->ForceEnded);
}

TEST(OpposingTeams, HaveALeaderOnlyWithASoulInSlotZero)
{
    const auto soul = MakeShared<BaseSoulData>();
    EXPECT_TRUE(BattleTeam::Of({{0, soul}}, {}).HasLeader);
    // A null in slot 0 neither leads nor counts as a soul, so both maps give one soul and no
    // leader.
    for (const SoulMap& slots : {SoulMap{{1, soul}}, SoulMap{{0, nullptr}, {1, soul}}})
    {
        EXPECT_FALSE(BattleTeam::Of(slots, {}).HasLeader);
        EXPECT_EQ(BattleTeam::Of(slots, {}).Souls.size(), 1u);
    }
}
