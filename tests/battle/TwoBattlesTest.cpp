#include "battle/fighters/ActorEvents.h"
#include "battle/modes/CharacterDefence.h"
#include "battle/view/cameras/CameraShaker.h"
#include "engine/runtime/ScopeGuard.h"
#include "tests/support/game/BattleFixture.h"

// Two battles at once in one process, under different rule sets and seeds: interleaved frame by frame, each fights
// exactly as it does alone, to the hit and the hit point. Under a rule set or a random source of the whole process,
// the one would read the other's rules or draw the other's chances. Nor does what only the view does, such as a
// camera's shake, change a battle, and two character-defence battles are each paid their own kills.
namespace
{
using enum BattleSentenceType;

// Who was hit, by whom, by how much, and when.
using Hits = std::vector<std::tuple<int, int, float, float>>;

constexpr float kLongestBattle = 60;
// Far enough that no blow of the one reaches the other.
constexpr Vec3 kElsewhere{500, 0, 0};

class TwoBattles : public BattleFixture
{
protected:
    struct Staged
    {
        Shared<BattleGroup> Battle;
        Hits Log;

        ~Staged()
        {
            for (const FighterRef& fighter : Battle->AllFighters())
                fighter->Owner().DestroyNow();
        }
    };

    const float mPoison = static_cast<float>(AddEffect({{EFFECT_DAMAGE_OVER_TIME, {1, 0.2f}}})->ID);

    // Three against three, with chances in their skills and passives, dodging and the spread of hits.
    std::unique_ptr<Staged> Stage(bool worldRules, uint64_t seed, Vec3 place, const std::string& skill = "Skill01")
    {
        Inputs = {.Rules = {.WorldRules = worldRules, .SpreadsDamage = true}, .Seed = seed};
        NewBattle();
        Battle->Bound.SetPosition(place);
        auto staged = std::make_unique<Staged>();
        const float poison = mPoison;
        for (const bool isPlayer : {kPlayer, kEnemy})
        {
            for (int row = 0; row < 3; ++row)
            {
                SoulController& soul = AddSoul(isPlayer, {.Passive = {{PASSIVE_CRIT_APPLY_EFFECT, {0.5f, poison, 3}},
                                                                      {PASSIVE_HEALTHBASE_HEAL_ONCE, {0.3f, 1, 0.2f}}},
                                                          .Skill1 = {{SKILL_APPLY_EFFECT, {0, 0.5f, poison, 5}}},
                                                          .Skill1Animation = skill,
                                                          .Position = place + Vec3(isPlayer ? -2 : 2, 0, 2 * row),
                                                          .Fights = true});
                soul.AutoSkill = true;
                SetStat(soul, Stat::Critical, 0.3f);
                SetStat(soul, Stat::Dodge, 0.2f);
                soul.OnHit.Subscribe([hits = &staged->Log, battle = Battle.get()](BattleControllerBase& victim,
                                                                                  const DamageResult& hit) {
                    hits->emplace_back(victim.BattleID, hit.AttackerID, hit.Amount, battle->BattleTime);
                });
            }
        }
        staged->Battle = TakeBattle();
        staged->Battle->StartBattle(0);
        return staged;
    }

    // Ticks the battles together, one frame at a time, until all have ended or the longest has passed.
    static void FightTogether(const std::vector<Staged*>& staged)
    {
        const SubscriptionId tick = Frame::On(Frame::Phase::LateUpdate).Subscribe([&] {
            for (Staged* one : staged)
                one->Battle->Update();
        });
        const auto anyFights = [&] {
            return std::ranges::any_of(staged, [](const Staged* one) {
                return one->Battle->IsInBattle() && one->Battle->BattleTime < kLongestBattle;
            });
        };
        while (anyFights())
            RunFrames();
        Frame::On(Frame::Phase::LateUpdate).Unsubscribe(tick);
    }
};

TEST_F(TwoBattles, UnderDifferentRuleSetsEachFightsAsItWouldAlone)
{
    const auto alone = [&](bool worldRules, uint64_t seed, Vec3 place) {
        const auto staged = Stage(worldRules, seed, place);
        FightTogether({staged.get()});
        return std::pair{staged->Log, staged->Battle->BattleTime};
    };
    const auto [worldHits, worldTime] = alone(true, 7, Vec3(0));
    const auto [originalHits, originalTime] = alone(false, 11, kElsewhere);
    ASSERT_GT(worldHits.size(), 20u);
    ASSERT_GT(originalHits.size(), 20u);
    ASSERT_NE(worldHits, originalHits);

    const auto world = Stage(true, 7, Vec3(0));
    const auto original = Stage(false, 11, kElsewhere);
    FightTogether({world.get(), original.get()});
    EXPECT_EQ(world->Log, worldHits);
    EXPECT_EQ(original->Log, originalHits);
    EXPECT_EQ(world->Battle->BattleTime, worldTime);
    EXPECT_EQ(original->Battle->BattleTime, originalTime);
}

TEST_F(TwoBattles, ABattleFightsTheSameWhetherACameraShakesForItOrNot)
{
    // Every soul's skill shakes the camera for two seconds.
    const Ref<CameraShaker> shaker = Object::Create("Camera")->Add<CameraShaker>();
    int shakes = 0;
    ActorEvents::CameraShakeRequested.Subscribe([&](Vec3, float) { ++shakes; });
    const auto fight = [&](bool enabled) {
        shaker->SetEnabled(enabled);
        const auto staged = Stage(true, 7, Vec3(0), "Quake");
        FightTogether({staged.get()});
        return std::pair{staged->Log, staged->Battle->BattleTime};
    };
    const auto [stillHits, stillTime] = fight(false);
    ASSERT_GT(stillHits.size(), 20u);
    shakes = 0;
    const auto [shakenHits, shakenTime] = fight(true);
    ASSERT_GT(shakes, 5);
    EXPECT_EQ(shakenHits, stillHits);
    EXPECT_EQ(shakenTime, stillTime);
}

TEST_F(TwoBattles, EachCharacterDefenceIsPaidItsOwnKills)
{
    const DefenceFloor floor = AddCharacterDefenceFloor();
    const auto stage = [&] {
        const Ref<CharacterDefence> mode = StageCharacterDefence(floor);
        return std::pair{mode, TakeBattle()};
    };
    const auto [first, firstBattle] = stage();
    const auto [second, secondBattle] = stage();
    const ScopeGuard clearUp([&] {
        for (const Shared<BattleGroup>& battle : {firstBattle, secondBattle})
            for (const FighterRef& fighter : battle->AllFighters())
                fighter->Owner().DestroyNow();
        first->Owner().DestroyNow();
        second->Owner().DestroyNow();
    });
    firstBattle->StartBattle(0);
    secondBattle->StartBattle(0);

    // Each battle's guardian fells a monster of its own battle, worth 2 in the first and 3 in the second.
    const auto fell = [&](CharacterDefence& mode, BattleGroup& battle, int reward) {
        mode.AddMonterBattleGroup(floor.Monster->ID, reward);
        Kill(*battle.GetGroup(kPlayer).Controllers.front(), *battle.AllFighters().back());
    };
    fell(*first, *firstBattle, 2);
    fell(*second, *secondBattle, 3);
    fell(*second, *secondBattle, 3);
    EXPECT_EQ(first->CostValue(), 2);
    EXPECT_EQ(second->CostValue(), 6);
}
} // namespace
