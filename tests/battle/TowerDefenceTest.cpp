/*
 * Plays tower-defence battles in the running game, from placing souls to losing by leaks. The
 * fixture gives the user a party before Start hands over the battle's info and changes the scene,
 * so the battle finds both when it loads. After that the tests act through the driver's taps and
 * compare the mode's counters, the formations and the time scale with values read before each
 * step.
 */
#include "battle/modes/TowerDefence.h"
#include "battle/fighters/TowerDefenceFighters.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/screen/BattleDefence_TD.h"
#include "core/app/GameInstance.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Time.h"
#include "tests/support/game/BattleSceneFixture.h"

namespace
{
constexpr int kTowerDefenceFloor = 11000005;

class TowerDefenceBattle : public BattleSceneFixture
{
protected:
    TowerDefenceBattle() : BattleSceneFixture("veteran")
    {
        auto team = MakeShared<PartyData>();
        // Ten places, of which the first four available souls fill the front and the rest stay 0.
        // The placing test counts on exactly four souls coming out of this.
        team->SoulIDs.assign(10, 0);
        int place = 0;
        for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        {
            if (place < 4)
                team->SoulIDs[place++] = id;
        }
        DataManager::UserData()->TowerDefenseParties = team;
    }

    void Start()
    {
        // Has to be set before the scene changes, as the battle is set up from it.
        GameInstance::SetBattleInfo(MakeShared<InfinityTowerBattleInfo>(1, "token", kTowerDefenceFloor));
        const RoutineHandle change = GameInstance::Get()->ChangeSceneAsync("BattleScene_TD");
        Player.WaitUntil([&] { return change.IsDone(); }, "the tower-defence scene", 60);
        // The scene can be loaded before its battle runs. The checks go from left to right, so
        // nothing is dereferenced while the mode or its battle is still null.
        Player.WaitUntil([] { return TowerDefence::Instance() && Mode().Battle() && Mode().Battle()->IsInBattle(); },
                         "the fight", 60);
    }

    // Valid only once Start has returned, as it dereferences the instance.
    static TowerDefence& Mode() { return *TowerDefence::Instance(); }
    // As the driver counts pixels.
    static Vec2 OnScreen(const Object& thing)
    {
        const Vec3 pixel = BattleManager::BattleCamera()->WorldToScreen(thing.Position());
        return {pixel.x, Screen::Instance().Size().y - pixel.y};
    }
};
} // namespace

TEST_F(TowerDefenceBattle, SoulsArePlacedForCostAndMovedFree)
{
    Start();
    ASSERT_EQ(Mode().Souls().size(), 4u);
    const SoulController_TD& soul = *Mode().Souls()[0];
    const int cost = soul.TDSoulCost();
    ASSERT_GE(Mode().soulCostCount, cost);
    const int before = Mode().soulCostCount;
    // Read before the first tap, because choosing a soul slows time and the placing must bring
    // back this very value.
    const float normalSpeed = Time::Scale();

    // Slots count from 1 and souls from 0, so Slot1 stands for Souls()[0].
    Player.Tap("Slots/Slot1");
    EXPECT_TRUE(Mode().Bar().As<BattleDefence_TD>()->Input()->IsChoosing());
    EXPECT_LT(Time::Scale(), normalSpeed) << "the battle slows while a soul is chosen";
    Shot("tower-defence-choosing");
    const auto& spots = Mode().Formations();
    ASSERT_GE(spots.size(), 2u);
    // The second tap completes the choice: it puts the soul on the spot, takes its cost and ends
    // the slow motion.
    Player.Tap(OnScreen(spots[0]->Owner()));
    EXPECT_TRUE(soul.IsInFormationTD);
    EXPECT_TRUE(spots[0]->IsUsedFormation);
    EXPECT_EQ(Mode().soulCostCount, before - cost);
    EXPECT_EQ(Time::Scale(), normalSpeed);
    Shot("tower-defence");

    // A fresh baseline after the payment. With 10 points and a cost of 3, for example, it would be
    // 7, and moving the soul must leave it at 7.
    const int after = Mode().soulCostCount;
    Player.Tap("Slots/Slot1");
    Player.Tap(OnScreen(spots[1]->Owner()));
    EXPECT_FALSE(spots[0]->IsUsedFormation);
    EXPECT_TRUE(spots[1]->IsUsedFormation);
    EXPECT_EQ(Mode().soulCostCount, after) << "a move is free";
}

TEST_F(TowerDefenceBattle, LeaksCountAgainstTheGoalAndTooManyLose)
{
    Start();
    // No soul has been placed, so nothing on the formations holds the monsters back.
    Player.WaitUntil([] { return Mode().goalCount > 0; }, "a leak", 120);
    // The label shows leaks over the limit, such as 1/20 after one leak with a limit of 20.
    EXPECT_EQ(Player.Read("Goal/Count"), Format("{0}/{1}", Mode().goalCount, Mode().maxGoalCount));
    // A choice under way when the battle ends is undone with it.
    Player.Tap("Slots/Slot2");
    EXPECT_TRUE(Mode().Bar().As<BattleDefence_TD>()->Input()->IsChoosing());
    Player.WaitUntil([] { return Mode().IsGameEnd; }, "the defeat", 200);
    EXPECT_EQ(Mode().goalCount, Mode().maxGoalCount);
    EXPECT_FALSE(Mode().Bar().As<BattleDefence_TD>()->Input()->IsChoosing());
    // Gives time a moment to settle before the scale is compared with the manager's own, which
    // shows that the slowing of the choice is gone.
    Player.RunFrames(2);
    EXPECT_EQ(Time::Scale(), BattleTimeManager::Instance()->TimeScale());
}

TEST_F(TowerDefenceBattle, PathMarksRunTheirPathsAgainOnAFewPooledEffects)
{
    Start();
    const PathEffect_TD& trail = *Named("Trail1").Get<PathEffect_TD>();
    const Vec3 start = trail.Owner().Position();
    Player.RunSeconds(1);
    EXPECT_GT(glm::distance(trail.Owner().Position(), start), 1.f) << "the mark walks the path";

    // Laps overlap only by the fading of the last mark, so two effects serve every lap.
    Player.RunSeconds(30);
    // Without this an empty pool would pass both the size limit and the loop below.
    ASSERT_FALSE(trail.PooledEffects().empty());
    EXPECT_LE(trail.PooledEffects().size(), 2u);
    for (const Ref<Object>& effect : trail.PooledEffects())
    {
        // A Vec2 made from one number holds it in both components, so the lifetime has no spread:
        // with a delay of 2 it must be (2, 2).
        for (const Ref<ParticleEmitter>& particles : effect->GetAllInChildren<ParticleEmitter>(true))
            EXPECT_EQ(particles->Lifetime, Vec2(trail.disableDelay)) << "particles last as long as the fade";
    }
    EXPECT_TRUE(
        std::ranges::any_of(trail.PooledEffects(), [](const Ref<Object>& effect) { return effect->IsActive(); }));
}
