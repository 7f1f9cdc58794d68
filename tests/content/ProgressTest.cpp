/*
 * Fights whole stages with an account's first party and checks which it wins, so a change of
 * balance that makes early stages too hard or late ones too easy shows up. Wins plays the waves of
 * a stage in order within one Skirmish, with the same souls throughout, and Wave reads each wave's
 * monsters out of its formation template.
 */
#include "battle/formations/BattleFormationBase.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Random.h"
#include "tests/content/Skirmish.h"
#include "tests/support/game/ScreenFixture.h"

namespace
{
constexpr int kFirstStage = 10101011, kSecondStage = 10101021, kSecondChapterStage = 10102031,
              kLastHellStage = 10103064;
constexpr int kLastNormalStage = 10103062;
constexpr float kLongestWave = 180;

class Progress : public ScreenFixture
{
protected:
    explicit Progress(std::string account = "new") : ScreenFixture(std::move(account)) {}

    static UserData& User() { return *DataManager::UserData(); }
    static std::vector<Shared<BaseSoulData>> FirstTeam() { return User().SoulsOf(*User().Parties.at("1")); }

    // Everyone that the wave's formation brings, the latecomers included.
    static std::vector<int> Wave(const ProtoData::StageProto& stage, size_t wave)
    {
        // The formation is built only to read its points, and is destroyed again before the
        // monsters are returned.
        const Ref<Object> formation = Template::Require(stage.WaveFormationNames[wave])->Instantiate();
        std::vector<int> monsters;
        for (int child = 0; child < formation->ChildCount(); ++child)
        {
            const auto point = formation->Child(child).Get<BattleFormationElement>();
            // A wave's grade takes in the lower ones: at grade 2, points of grade 1 and 2 bring
            // their monster and a point of grade 3 stays empty.
            if (point->Grade <= stage.WaveGrades.at(wave))
                monsters.push_back(stage.UsingMonsterIDs.at(point->MonsterIndex));
        }
        formation->DestroyNow();
        return monsters;
    }

    // The team fights by itself.
    static bool Wins(const std::vector<Shared<BaseSoulData>>& team, int stageId)
    {
        // Seeding on each call keeps the result independent of the fights and tests that ran
        // before.
        Random::Seed(1);
        const auto stage = DataManager::Stages()[stageId];
        Skirmish skirmish;
        BattleGroup& battle = *skirmish.Battle;
        // The row grows before it is used, so five souls stand at z -1.8, -0.6, 0.6, 1.8 and 3.0.
        // Those with an attack range above 3 start further back.
        float row = -3;
        for (const auto& soul : team)
            skirmish.AddSoul(soul, {soul->Proto()->DefaultAttackRange > 3 ? -7 : -4, 0, row += 1.2f}, team).AutoSkill =
                true;

        for (size_t wave = 0; wave < stage->WaveFormationNames.size(); ++wave)
        {
            row = -4;
            for (const int monster : Wave(*stage, wave))
                skirmish.AddMonster(monster, {8, 0, row += 1.2f});
            battle.StartBattle(static_cast<int>(wave));
            skirmish.Run(kLongestWave);
            // A monster still standing after the time limit counts as a defeat, just as when the
            // team has fallen; later waves are then not played.
            if (battle.IsAliveMonster())
                break;
        }
        return !battle.IsAliveMonster();
    }
};

TEST_F(Progress, ANewTeamWinsTheFirstStagesAndMustGrowToGoOn)
{
    const auto team = FirstTeam();
    ASSERT_EQ(team.size(), 5u);
    EXPECT_GT(StatusHelper::GetTeamBattlePower(team), DataManager::Stages()[kFirstStage]->RecommendedBattlePower);
    EXPECT_TRUE(Wins(team, kFirstStage));
    EXPECT_TRUE(Wins(team, kSecondStage));
    EXPECT_FALSE(Wins(team, kSecondChapterStage));
    EXPECT_FALSE(Wins(team, kLastHellStage));
}

class VeteranProgress : public Progress
{
protected:
    VeteranProgress() : Progress("veteran") {}
};

TEST_F(VeteranProgress, TheVeteranHasRoomToFightAndSomethingLeftToBeat)
{
    // At least 21 places must be free: with room for 100 items, 79 pass and 80 fail.
    EXPECT_LT(User().GetCurrentInventoryCount() + 20, User().MaxInventoryCount());
    EXPECT_TRUE(Wins(FirstTeam(), kLastNormalStage));
    EXPECT_FALSE(Wins(FirstTeam(), kLastHellStage));
}
} // namespace
