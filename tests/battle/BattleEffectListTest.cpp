/*
 * Applies effects from one soul to another in a running battle and checks which of them stay on
 * the bearer. Each test builds effect rows, sends them through `Apply`, and then reads the unique
 * ids in the list or counts the bearer's events. Some tests pass the list an absolute time
 * themselves, while the last one lets real frames drive it.
 */
#include "tests/support/game/BattleFixture.h"

using enum BattleSentenceType;
using testing::ElementsAre;

namespace
{
class Effects : public BattleFixture
{
protected:
    Effects() { StartBattle(); }

    bool Apply(const EffectRow& effect, float duration = 5) { return mList.AddEffect(effect, mCaster, duration); }

    std::vector<int> RunningIds() const
    {
        std::vector<int> ids;
        for (int index = 0; index < mList.Count(); ++index)
            ids.push_back(mList.GetEffect(index)->UniqueId);
        return ids;
    }

    EffectRow Ranked(int priority, Sentences sentences = {})
    {
        const EffectRow effect = AddEffect(std::move(sentences));
        effect->PriorityGroup = 3;
        effect->Priority = priority;
        return effect;
    }

    // The order matters: the list belongs to the bearer, so the bearer comes first. Both souls
    // exist before the constructor's body starts the battle.
    SoulController& mCaster = AddSoul(kPlayer);
    SoulController& mBearer = AddSoul(kEnemy);
    BattleEffectList& mList = mBearer.BattleEffects;
};
} // namespace

TEST_F(Effects, ImmunityAndAFailedRollAreReportedAsResisted)
{
    int resisted = 0;
    mBearer.OnEffectResist.Subscribe([&] { ++resisted; });
    mList.ResistGroupIDs.insert(9);
    SetStat(mBearer, Stat::CCResistRate, 1);
    const EffectRow control = AddEffect({}, {ProtoData::BattleEffectProto::CcGroupID});

    EXPECT_FALSE(Apply(AddEffect({}, {1, 9})));
    // With a resist rate of 1 the limit lies at 0.5: a roll of 0.51 is resisted and 0.5 itself
    // still lands.
    FixRolls(0.51f);
    EXPECT_FALSE(Apply(control));
    FixRolls(0.5f);
    EXPECT_TRUE(Apply(control));
    EXPECT_EQ(resisted, 2);
}

TEST_F(Effects, APriorityGroupHoldsOnlyItsStrongest)
{
    EXPECT_TRUE(Apply(Ranked(5)));
    EXPECT_FALSE(Apply(Ranked(4)));
    EXPECT_THAT(RunningIds(), ElementsAre(1));
    // An equal priority displaces the holder. The new effect gets id 2, so the refused one used up
    // no id.
    EXPECT_TRUE(Apply(Ranked(5)));
    EXPECT_THAT(RunningIds(), ElementsAre(2));
}

TEST_F(Effects, ARenewalKeepsTheEffectAndMovesItsEnd)
{
    int announced = 0;
    mBearer.OnEffectAdd.Subscribe([&] { ++announced; });
    const EffectRow stacking = Ranked(1, {{EFFECT_STATUS_BUFF_OVERRIDE, {float(Property::AttackBonus), 10, 2}}});
    for (const float duration : {1, 2, 3})
        Apply(stacking, duration);
    EXPECT_EQ(announced, 2);

    // The first duration of 1 would be over by now. The effect still has id 1 and runs until 3,
    // the end set by the last renewal.
    mList.Update(2.9f);
    EXPECT_THAT(RunningIds(), ElementsAre(1));
    mList.Update(3);
    EXPECT_EQ(mList.Count(), 0);
    EXPECT_EQ(mBearer.GetFinalStat(Stat::PhysicalAttack), kAttack);
}

TEST_F(Effects, RemovalTakesTheOldestAndClearingSparesTheUntimed)
{
    const EffectRow grouped = AddEffect({}, {7});
    for (const float duration : {5, 5, 5, 5, 0})
        Apply(grouped, duration);
    mList.RemoveEffect(7, 2, BattleEffectRemoveReason::Skill);
    // A count of 0 still removes one effect: after 1 and 2 are gone, this takes 3.
    mList.RemoveEffect(7, 0, BattleEffectRemoveReason::Skill);
    EXPECT_THAT(RunningIds(), ElementsAre(4, 5));
    mList.Clear();
    EXPECT_THAT(RunningIds(), ElementsAre(5));
}

TEST_F(Effects, TheLastTickComesBeforeTheEndAndAZeroIntervalNeverTicks)
{
    int ticks = 0;
    mBearer.OnHit.Subscribe([&] { ++ticks; });
    Apply(AddEffect({{EFFECT_DAMAGE_OVER_TIME, {1, 0.1f}}}), 2);
    Apply(AddEffect({{EFFECT_DAMAGE_OVER_TIME, {0, 0.1f}}}), 2);
    for (const float time : {1, 2, 3})
        mList.Update(time);
    // Ticks fall at 1 and at 2, the latter at the very moment the effect ends.
    EXPECT_EQ(ticks, 2);
}

TEST_F(Effects, ATickMayKillItsBearer)
{
    Apply(AddEffect({{EFFECT_DAMAGE_OVER_TIME, {1, 100}}}));
    Apply(AddEffect({{EFFECT_DAMAGE_OVER_TIME, {1, 100}}}));
    RunSeconds(1.2f);
    EXPECT_TRUE(mBearer.IsDead());
    EXPECT_EQ(mList.Count(), 0);
    EXPECT_FALSE(Battle->IsInBattle());
}
