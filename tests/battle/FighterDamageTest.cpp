/*
 * Checks how much a hit takes and what follows from it: the formula with its special cases, the
 * kinds of damage that skip the defence, healing, life steal, reflection and the rolls of a double
 * attack. Hit sends a plain attack and Deal a given amount of a given kind; their effect on hit
 * points can be read straight away. The rule set changes several outcomes, so tests set it
 * themselves, and one checks that a battle takes it from the game when it is made.
 */
#include "battle/flows/GameBattleInputs.h"
#include "core/storage/StoredRecords.h"
#include "tests/support/game/BattleFixture.h"

using Enumerations::CharacterType;
using Enumerations::ElementalType;
using enum BattleSentenceType;

namespace
{
class Damage : public BattleFixture
{
protected:
    // The souls below are added by their initialisers, before this body runs, so both are in the
    // battle when it starts.
    Damage() { StartBattle(); }

    SoulController& mAttacker = AddSoul(kPlayer);
    SoulController& mVictim = AddSoul(kEnemy);
};

using Property = BattleFixture::Property;
using Stat = BattleFixture::Stat;

// Holds only what differs from a default fighter. With both on Fire, neither element has the upper
// hand.
struct Build
{
    std::map<Stat, float> Stats;
    std::map<Property, float> Properties;
    ElementalType Element = ElementalType::Fire;
    float Hp = BattleFixture::kHp;
};

// Both fighters are knights, every roll is 0.5, and a plain hit is 114 x 1500 / 1140 = 150.
struct FormulaCase
{
    const char* Name;
    Build Attacker, Victim;
    // What the victim loses under each rule set.
    float Original, World;
};

// By the original rules a hit lands in full while the roll of 0.5 is under 1 / (1 + dodge): a
// dodge of 0.95 gives 0.513 and is hit, 1.5 gives 0.4 and is missed. A critical multiplies by 1.5;
// less 0.8 that would be 0.7, but it is held at 1. StrongToArcher adds nothing against a knight,
// and T4_DefContrastHP takes nothing off for a victim at full hit points.
const FormulaCase kFormulaCases[] = {
    {"plain", {}, {}, 150, 150},
    // 114 x 1500 / (800 x 1.7 + 1140)
    {"defence", {}, {{{Stat::PhysicalDefence, 800}, {Stat::MagicalDefence, 5}}}, 68.4f, 68.4f},
    {"strong element", {}, {.Element = ElementalType::Leaf}, 225, 225},
    {"weak element", {}, {.Element = ElementalType::Water}, 75, 75},
    {"critical", {{{Stat::Critical, 0.6f}}}, {}, 225, 225},
    {"critical never weakens",
     {{{Stat::Critical, 1}}},
     {.Properties = {{Property::CriticalDamagePercentReduce, 0.8f}}},
     150,
     150},
    // The roll passes 1 / 1.25; under the world rules 1 - 0.25 of the hit lands.
    {"some dodge", {}, {{{Stat::Dodge, 0.25f}}}, 150, 112.5f},
    {"much dodge", {}, {{{Stat::Dodge, 1.5f}}}, 0, 0},
    {"grazed", {}, {{{Stat::Dodge, 0.95f}}}, 150, 0},
    // Half the defence counts and dodge does not: 114 x 1.1 x 1500 / (400 x 1.7 + 1140)
    {"penetration",
     {{{Stat::DefencePenerate, 1}}},
     {{{Stat::PhysicalDefence, 800}, {Stat::Dodge, 0.25f}}, {{Property::PenetrateDamagePercent, 0.1f}}},
     103.3516f,
     103.3516f},
    // The bonus counts twice, leaving 0.5 - 0.2 of the defence: 114 x 1500 / (240 x 1.7 + 1140)
    {"penetration bonus",
     {{{Stat::DefencePenerate, 1}}, {{Property::PenetrateDefBonusPercent, 0.1f}}},
     {{{Stat::PhysicalDefence, 800}}},
     110.4651f,
     110.4651f},
    // (114 x (1 + 0.25 + 0.25 + 0.5) x 1.5 + 38) x 1500 / 1140
    {"bonuses",
     {.Properties = {{Property::StrongToKnight, 0.25f},
                     {Property::StrongToFire, 0.25f},
                     {Property::StrongToArcher, 9},
                     {Property::T4_DmgContrastHP, 0.5f},
                     {Property::PctFinalDamageMultiplier, 0.5f},
                     {Property::AbsFinalDamageModifier, 38}}},
     {.Hp = 500},
     500,
     500},
    // 150 x 0.5 x 0.8 x 0.5 - 10
    {"reductions",
     {},
     {.Properties = {{Property::ResistKnight, 0.5f},
                     {Property::ResistFire, 0.2f},
                     {Property::T4_DefContrastHP, 0.9f},
                     {Property::PctFinalDamageReduceMultiplier, 0.5f},
                     {Property::AbsFinalDamageReduceModifier, 10}}},
     20,
     20},
    {"reductions never heal", {}, {.Properties = {{Property::AbsFinalDamageReduceModifier, 400}}}, 0, 0},
};
} // namespace

TEST_F(BattleFixture, DamageFollowsTheFormulaUnderBothRuleSets)
{
    FixRolls(0.5f);
    const auto add = [&](bool side, const Build& build) -> SoulController& {
        SoulController& soul = AddSoul(side, {.Element = build.Element});
        for (const auto& [stat, value] : build.Stats)
            SetStat(soul, stat, value);
        for (const auto& [property, value] : build.Properties)
            soul.AdjustProperties(property, value);
        soul.CurrentHp = build.Hp;
        return soul;
    };
    for (const PROTO_DATA_MODE mode : {PROTO_DATA_MODE::ORIGINAL, PROTO_DATA_MODE::WORLD})
    {
        SetWorldRules(mode == PROTO_DATA_MODE::WORLD);
        for (const FormulaCase& test : kFormulaCases)
        {
            // A new battle for each case keeps the stats, properties and losses of the last one
            // out of the next.
            NewBattle();
            SoulController& attacker = add(kPlayer, test.Attacker);
            SoulController& victim = add(kEnemy, test.Victim);
            StartBattle();
            Hit(attacker, victim);
            EXPECT_NEAR(test.Victim.Hp - victim.CurrentHp, mode == PROTO_DATA_MODE::WORLD ? test.World : test.Original,
                        0.001f)
                << test.Name << " under " << EnumName(mode);
        }
    }
}

// With 800 defence, 1500 / (800 x 1.7 + 1140) = 0.6 of a blow gets through, so Dot falls to 60.
// Pure and Sacrifice skip that step, and so does Dot once the world rules are on.
TEST_F(Damage, OnlySomeKindsAreReduced)
{
    SetStat(mVictim, Stat::PhysicalDefence, 800);
    EXPECT_FLOAT_EQ(Deal(mAttacker, mVictim, 100, Kind::Pure).Amount, 100);
    EXPECT_FLOAT_EQ(Deal(mAttacker, mVictim, 100, Kind::Sacrifice).Amount, 100);
    EXPECT_FLOAT_EQ(Deal(mAttacker, mVictim, 100, Kind::Dot).Amount, 60);
    SetWorldRules(true);
    EXPECT_FLOAT_EQ(Deal(mAttacker, mVictim, 100, Kind::Dot).Amount, 100);
    // 100 + 100 + 60 + 100: the tallies hold what landed, not what was sent.
    EXPECT_FLOAT_EQ(Battle->HitDamageAmount[mAttacker.BattleID], 360);
    EXPECT_FLOAT_EQ(Battle->ReceiveDamageAmount[mVictim.BattleID], 360);

    // The victim is at 640 now. The rate of 2 turns 100 into 200, giving 840; the second heal
    // would reach 1040 and is cut at the maximum.
    SetStat(mVictim, Stat::RecovertyRate, 2);
    Deal(mAttacker, mVictim, 100, Kind::Heal);
    EXPECT_FLOAT_EQ(mVictim.CurrentHp, 840);
    Deal(mAttacker, mVictim, 100, Kind::Heal);
    EXPECT_EQ(mVictim.CurrentHp, kHp);
}

TEST_F(Damage, SpreadAndTheArenaTutorialScaleAHit)
{
    FixRolls(0.5f);
    Battle->Rules.SpreadsDamage = true;
    Battle->Rules.IsArenaLesson = true;
    // A roll of 0.5 spreads the hit by 1.025. In the lesson the enemy's hit shrinks to a tenth,
    // 15.375, and the player's grows fivefold to 768.75.
    EXPECT_FLOAT_EQ(Hit(mVictim, mAttacker).Amount, kPlainHit * 1.025f * 0.1f);
    EXPECT_FLOAT_EQ(Hit(mAttacker, mVictim).Amount, kPlainHit * 1.025f * 5);
}

// The rule set and the device's setting are the game's as the flow makes the battle, and stay the battle's while it
// runs.
TEST_F(BattleFixture, TheBattleHandsItsFightersTheGamesRulesAsItIsMade)
{
    // These globals have to be set before the inputs and the battle are made. The stored flag is a
    // negative one, so false means that damage is spread.
    DataManager::ProtoDataMode = PROTO_DATA_MODE::WORLD;
    StoredRecords::Instance().GameSave.DontUseRadnomDamage = false;
    Inputs = GameBattleInputs();
    NewBattle();
    EXPECT_TRUE(Battle->Rules.WorldRules);
    EXPECT_TRUE(Battle->Rules.SpreadsDamage);
    EXPECT_FALSE(Battle->Rules.IsArenaLesson) << "no lesson runs here";
    FixRolls(0.5f);

    SoulController& attacker = AddSoul(kPlayer);
    SoulController& victim = AddSoul(kEnemy);
    SetStat(victim, Stat::Dodge, 0.25f);
    StartBattle();
    // Both globals are turned round while the battle runs. A hit that read them now would take the
    // full 150 instead of 150 x 1.025 x 0.75 = 115.3125.
    DataManager::ProtoDataMode = PROTO_DATA_MODE::ORIGINAL;
    StoredRecords::Instance().GameSave.DontUseRadnomDamage = true;
    // Spread by a fortieth, and, under the world rules, three quarters of it landing.
    EXPECT_FLOAT_EQ(Hit(attacker, victim).Amount, kPlainHit * 1.025f * 0.75f);
    // ProtoDataMode is static and would otherwise carry over into the next test.
    DataManager::ProtoDataMode = PROTO_DATA_MODE::NONE;
}

TEST_F(Damage, LifeStealAndReflectionReachTheAttacker)
{
    mAttacker.CurrentHp = 500;
    mAttacker.AdjustProperties(Property::T4_RecoveryHpDamage, 0.2f);
    mVictim.AdjustProperties(Property::T4_Reflection, 0.38f);
    // The reflected part goes through the formula on its way back, 57 x 1500 / 1140 = 75, so the
    // attacker ends at 500 + 30 - 75 = 455.
    Hit(mAttacker, mVictim);
    // 30 regained; 57 reflected, which lands as 75.
    EXPECT_NEAR(mAttacker.CurrentHp, 455, 0.001f);
}

TEST_F(Damage, AReflectionOfAReflectionEnds)
{
    mVictim.AdjustProperties(Property::T4_Reflection, 0.38f);
    mAttacker.AdjustProperties(Property::T4_Reflection, 0.38f);
    // Each return is 0.38 x 1500 / 1140 = 0.5 of the last. The six amounts down to 2.34375 add up
    // to 147.65625, all taken from the attacker; the next would send 0.38 x 2.34375 = 0.89 and is
    // dropped.
    Hit(mAttacker, mVictim);
    // It halves until less than 1 is sent: 75, 37.5, ... 2.34375.
    EXPECT_NEAR(kHp - mAttacker.CurrentHp, 147.65625f, 0.01f);

    // Refilled so that the second loss is counted from full. With the attacker's reflection raised
    // by the next line, only the first 75 is lost and no chain follows.
    mAttacker.CurrentHp = kHp;
    mAttacker.AdjustProperties(Property::T4_Reflection, 1);
    Hit(mAttacker, mVictim);
    EXPECT_NEAR(kHp - mAttacker.CurrentHp, 75, 0.01f);
}

TEST_F(BattleFixture, TheHitsOfOneAttackShareTheirRollsOnlyUnderTheWorldRules)
{
    // This track gives one attack two hits, each worth half of the plain 150.
    Tables.Skills[kDefaultAttackId]->AnimationTrackName = "Double";
    for (const PROTO_DATA_MODE mode : {PROTO_DATA_MODE::ORIGINAL, PROTO_DATA_MODE::WORLD})
    {
        SetWorldRules(mode == PROTO_DATA_MODE::WORLD);
        NewBattle();
        SoulController& attacker = AddSoul(kPlayer, {.Position = Vec3(1, 0, 0), .Fights = true});
        SoulController& victim = AddSoul(kEnemy);
        SetStat(attacker, Stat::Critical, 1);
        std::vector<float> amounts;
        // The first hit is critical, 75 x 1.5 = 112.5, and this handler drops the chance to 0
        // before the second. That one comes to 112.5 only if it reuses the attack's rolls; with a
        // roll of its own it is 75.
        victim.OnHit.Subscribe([&](BattleControllerBase&, const DamageResult& hit) {
            amounts.push_back(std::round(hit.Amount * 2) / 2);
            SetStat(attacker, Stat::Critical, 0);
        });
        StartBattle();
        // Long enough for one attack and no more, as exactly two hits are expected.
        RunSeconds(1.5f);
        EXPECT_THAT(amounts, testing::ElementsAre(112.5f, mode == PROTO_DATA_MODE::WORLD ? 112.5f : 75));
        // What the hits of an attack share must be let go at its end, or the next attack would
        // inherit its rolls.
        EXPECT_FALSE(attacker.CurrentDamage);
    }
}
