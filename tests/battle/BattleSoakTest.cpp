/*
 * Plays whole battles whose skills, passives and effects are put together at random, and checks
 * that the battle's rules hold throughout. The three tables say which parameters each sentence
 * kind takes, and `RandomParameter` turns each letter into a value. For each seed, `Play` builds
 * the rows first, then the souls, fights up to two waves with checks after every frame, and
 * finally strips each soul of its effects to see whether its stats return. The order of random
 * draws is part of the setup, since one test demands that a seed always gives the same battle.
 */
#include "battle/model/recording/ReplayStream.h"
#include "battle/view/actors/BattleActor.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Scenes.h"
#include "tests/support/game/BattleFixture.h"

#include <set>

namespace
{
using enum BattleSentenceType;
using Fighter = BattleControllerBase;

// One sentence kind with the parameters to invent for it, in the order in which the sentence
// expects them. "Tced" gives four: a target code, a chance, an effect's id and a duration.
struct Shape
{
    BattleSentenceType Type;
    // A letter for each parameter; `RandomParameter` says what each stands for.
    std::string_view Params;
};

// Shapes are picked by index, so adding, removing or moving one changes what a seed produces. The
// total over the three tables is also expected at the end of the soak test. An empty string means
// a sentence without parameters.
const std::vector<Shape> kSkillShapes = {{SKILL_APPLY_KNOCKBACK, "c"},
                                         {SKILL_ATTCKDAMAGE_ABSORB, "s"},
                                         {SKILL_FARTHEST_TARGET, ""},
                                         {SKILL_APPLY_EFFECT, "Tced"},
                                         {SKILL_EFFECT_GROUP_ATTACKBUFF, "ogb"},
                                         {SKILL_EFFECT_ATTACKBUFF, "oeb"},
                                         {SKILL_HEALTH_ATTACKBUFF, "ocob"},
                                         {SKILL_CRIT_APPLY_EFFECT, "ced"},
                                         {SKILL_REMOVE_BUFF_GROUP, "Tgcn"},
                                         {SKILL_COOLDOWN_REDUCTION_PCT, "Ts"},
                                         {SKILL_LOWEST_HEAL, "s"},
                                         {SKILL_REVIVE_OR_HEAL, "cs"},
                                         {SKILL_PERCENT_HEAL, "Ts"},
                                         {SKILL_HEAL, "Tc"},
                                         {SKILL_PERCENT_ATTACKBUFF, "Tcb"},
                                         {SKILL_ABSOLUTE_ATTACKBUFF, "Tcn"},
                                         {SKILL_SACRIFICE_SELF, "cco"},
                                         {SKILL_SUMMON_MONSTER, "mn"},
                                         {SKILL_FOCUS_FIRE, "T"},
                                         {SKILL_SUMMON_MONSTER_REFRESH, "mns"},
                                         {SKILL_REFRESHCOOLDOWN_ONKILL, "c"},
                                         {SKILL_APPLY_EFFECT_ONLOWEST, "ced"},
                                         {SKILL_CHAIN_PROJECTILE, "onb"},
                                         {SKILL_SELF_DAMAGE, "c"},
                                         {SKILL_CALL_TARGET, ""},
                                         {SKILL_POLYMORPH_TARGET, "ToCd"},
                                         {SKILL_PRIORITY_TARGETCHANGE, "TC"},
                                         {SKILL_HEALTHBASE_DAMAGE, "oos"},
                                         {SKILL_TARGET_HEAL, "TCc"},
                                         {SKILL_POLYMORPH_MONSTER, "Tcmd"},
                                         {SKILL_APPLY_EFFECT_TARGET, "TCced"},
                                         {SKILL_COOLDOWN_REDUCTION_ABS, "Tn"},
                                         {SKILL_SUMMON_MONSTER_REFRESH_ATK, "minsc"},
                                         {SKILL_ATTCKDAMAGE_HEAL_ALL, "s"}};

// No shape here names another effect or a monster, so effect sentences can be invented without
// looking at other rows.
const std::vector<Shape> kEffectShapes = {{EFFECT_PROVOKE, ""},
                                          {EFFECT_STATUS_BUFF, "Pb"},
                                          {EFFECT_COUNT_SHIELD, "n"},
                                          {EFFECT_DAMAGE_OVER_TIME, "is"},
                                          {EFFECT_CANNOT_BE_TARGET, ""},
                                          {EFFECT_ENDTIME_DAMAGE, "con"},
                                          {EFFECT_ENDTIME_DEAD, "c"},
                                          {EFFECT_IGNORE_HEAL, ""},
                                          {EFFECT_IGNORE_DAMAGE, ""},
                                          {EFFECT_CRAZY, ""},
                                          {EFFECT_SHIELD_LEADERHP, "s"},
                                          {EFFECT_RESIST_EFFECTGROUP, "cg"},
                                          {EFFECT_HEAL_OVER_TIME_PCT, "is"},
                                          {EFFECT_SKILL_BLOCK, ""},
                                          {EFFECT_ZERO_STATUS, "S"},
                                          {EFFECT_DAMAGE_OVER_TIME_PCT, "is"},
                                          {EFFECT_STUN, ""},
                                          {EFFECT_SHIELD_CASTERHP, "cs"},
                                          {EFFECT_DAMAGE_OVER_TIME_ABSORB, "isc"},
                                          {EFFECT_FLEE, ""},
                                          {EFFECT_DISTRIBUTE_DAMAGE, "cc"},
                                          {EFFECT_SHIELD_CASTERATK, "n"},
                                          {EFFECT_STATUS_BUFF_OVERRIDE, "Pbn"},
                                          {EFFECT_HEAL_OVER_TIME_PCT_CASTERATK, "is"}};

// Some of these use 'e', so a passive can be invented only after the effect rows exist.
const std::vector<Shape> kPassiveShapes = {{PASSIVE_STATUS_BUFF, "TPc"},
                                           {PASSIVE_REFLECT_DAMAGE, "c"},
                                           {PASSIVE_START_EFFECT_APPLY_SELF, "oed"},
                                           {PASSIVE_ABSORB_ON_ATTACK, "cs"},
                                           {PASSIVE_PERCENT_ATTACKBUFF, "Tb"},
                                           {PASSIVE_ABSOLUTE_ATTACKBUFF, "Tn"},
                                           {PASSIVE_CRIT_APPLY_EFFECT, "ced"},
                                           {PASSIVE_TARGETCODE_ATTACKBUFF, "Tcbf"},
                                           {PASSIVE_ATTACKBUFF_HP, "cob"},
                                           {PASSIVE_PANETRATE_EFFECTGROUP_REMOVE, "cgn"},
                                           {PASSIVE_ATTACKBUFF_EFFECTGROUP, "gb"},
                                           {PASSIVE_SKILLHIT_APPLY_EFFECT, "ced"},
                                           {PASSIVE_ATTACK_APPLY_EFFECT, "oced"},
                                           {PASSIVE_DEFAULT_ATTACK_REDUCE_SKILLCOOLDOWN, "ns"},
                                           {PASSIVE_PANETRATE_ATTACKBUFF, "cb"},
                                           {PASSIVE_USESKILL_APPLYEFFECT_SELF, "ced"},
                                           {PASSIVE_SKILLINDEX_ATTACKBUFF, "nb"},
                                           {PASSIVE_DEFAULT_ATTACK_EFFECTGROUP_REMOVE, "gcn"},
                                           {PASSIVE_MORE_AREA_TARGET, "nn"},
                                           {PASSIVE_REVIVE_DEAD_ALLY, "c"},
                                           {PASSIVE_REDUCE_OVERFLOW_DAMAGE, "sb"},
                                           {PASSIVE_DEATH_REFLECT_DAMAGE, "n"},
                                           {PASSIVE_EFFECTGROUP_RESIST, "gc"},
                                           {PASSIVE_REFLECT_DAMAGE_TARGETCODE, "Toc"},
                                           {PASSIVE_REDUCE_REFLECT_DAMAGE, "b"},
                                           {PASSIVE_INCREASE_EFFECTGROUP_DURATION, "gb"},
                                           {PASSIVE_SKIP_DEATH_APPLY_EFFECT, "ed"},
                                           {PASSIVE_DEATH_SPREAD_EFFECT, "ed"},
                                           {PASSIVE_WAVE_START_PCT_HEAL, "s"},
                                           {PASSIVE_EFFECT_ATTACKBUFF, "oeb"},
                                           {PASSIVE_DAMAGE_ADJUST_TARGETCODE, "Tb"},
                                           {PASSIVE_HEALTHBASE_EFFECT, "coe"},
                                           {PASSIVE_HEALTHBASE_EFFECT_ONCE, "coed"},
                                           {PASSIVE_DODGE_EFFECT, "ced"},
                                           {PASSIVE_SKILL_ATTACK_EFFECTGROUP_REMOVE, "gcn"},
                                           {PASSIVE_SKIP_DEATH_APPLY_EFFECT_ALL_ONCE, "ed"},
                                           {PASSIVE_HEALTHBASE_EFFECT_ONCE_ALL, "coed"},
                                           {PASSIVE_DEATH_REMOVE_EFFECT_TEAM, "ogcn"},
                                           {PASSIVE_DAMAGE_REDUCE_ATTACKER_EFFECT, "eb"},
                                           {PASSIVE_EFFECT_APPLY_HEAL, "gs"},
                                           {PASSIVE_EFFECT_RECEIVE_DAMAGE_ADJUST, "eob"},
                                           {PASSIVE_TARGETCODE_ABSORB, "Ts"},
                                           {PASSIVE_RECEIVE_PENETRATE_HEAL, "cs"},
                                           {PASSIVE_DIVIDE_DAMAGE_WITH_LEADER, "oed"},
                                           {PASSIVE_PRIORITY_TARGETCHANGE, "TC"},
                                           {PASSIVE_REVIVE_SELF, "c"},
                                           {PASSIVE_APPLY_KNOCKBACK, "c"},
                                           {PASSIVE_SKILL_REDUCE_SKILLCOOLDOWN, "cin"},
                                           {PASSIVE_PENETRATE_APPLY_EFFECT, "oced"},
                                           {PASSIVE_HEALTHBASE_HEAL_ONCE, "cos"},
                                           {PASSIVE_LOWESTHP_ATTACKBUFF, "e"},
                                           {PASSIVE_ADAPTIVE_STATUS_BUFF, "SSs"},
                                           {PASSIVE_TIME_EFFECTGROUP_REMOVE, "ginn"},
                                           {PASSIVE_SKILL_REDUCE_SKILLCOOLDOWN_PCT, "csn"},
                                           {PASSIVE_REVIVE_TARGET_HEALTHBASE, "cco"},
                                           {PASSIVE_DEFAULT_ATTACK_APPLY_EFFECT, "oced"},
                                           {PASSIVE_USESKILL_HEALTHBASE_HEAL, "s"},
                                           {PASSIVE_COOLDOWN_REDUCTION_ABS_ONCE, ""},
                                           {PASSIVE_START_EFFECT_APPLY, "ooed"},
                                           {PASSIVE_USESKILL_HEALTHBASE_HEAL_ALL, "fcs"},
                                           {PASSIVE_ATTACK_HEALTHBASE_ADDDAMAGE, "fs"},
                                           {PASSIVE_ATTACK_TIMES_ADDDAMAGE, "nc"},
                                           {PASSIVE_ATTACK_APPLY_EFFECT_AFTERSKILL, "oed"},
                                           {PASSIVE_HEALTHBASE_ADDDAMAGE, "ococ"},
                                           {PASSIVE_HIT_EFFECT_APPLY, "oced"},
                                           {PASSIVE_ATTACK_TARGET_ADDDAMAGE, "Tfcc"},
                                           {PASSIVE_ATTACK_HEALTHBASE_CRITICAL, "oco"},
                                           {PASSIVE_ATTACK_TIMES_MORETARGET, "nnb"},
                                           {PASSIVE_ATTACK_TIMES_EFFECT_APPLY, "ned"},
                                           {PASSIVE_DEATH_EFFECT_APPLY, "oed"}};

// Needs at least one option. The result refers into the vector, so a caller that passes a
// temporary has to copy the element within the same expression.
template <class T>
const T& OneOf(const std::vector<T>& options)
{
    return options[Random::Range(0, static_cast<int>(options.size()))];
}

// Five against five, whose skills, passives and effects are all made of random sentences.
class BattleSoak : public BattleFixture
{
public:
    static constexpr int kTeamSize = 5, kEffectCount = 12, kMonsterCount = 3;
    // Limits on the battle clock for waves that neither side wins.
    static constexpr float kFirstWaveEnd = 20, kSecondWaveEnd = 60;

    // Returns all that happened to hit points.
    std::vector<std::tuple<int, int, float, float>> Play(int seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // The seed goes into the inputs before the battle is built, and into `Random` before the
        // first row is invented. Without both, what an earlier battle left behind could change
        // this one.
        Inputs.Seed = seed;
        NewBattle();
        Random::Seed(seed);
        // Odd seeds and even seeds fight under different world rules, so a run of several seeds
        // covers both.
        SetWorldRules(seed % 2 != 0);
        // Rows come before souls, whose sentences refer to effects and monsters by id.
        InventRows();
        Record();

        std::vector<std::tuple<int, int, float, float>> hits;
        std::vector<std::pair<FighterRef, StatMap>> souls;
        // Places 0 to 4 are players and 5 to 9 enemies. The first of each five, places 0 and 5,
        // leads its team.
        for (int place = 0; place < 2 * kTeamSize; ++place)
        {
            Fighter& soul = InventSoul(place < kTeamSize, place % kTeamSize == 0);
            // A copy of the stats before the first wave, to be compared once all effects are gone.
            souls.emplace_back(soul, soul.mFinalStat);
            soul.OnHit.Subscribe([&](Fighter& victim, const DamageResult& result) {
                // The time is part of the entry, so two runs are equal only if each hit also falls
                // at the same moment.
                hits.emplace_back(victim.BattleID, result.AttackerID, result.Amount, Battle->BattleTime);
            });
        }

        FightWave(0, kFirstWaveEnd);
        FightWave(1, kSecondWaveEnd);
        // Adds 1 when a side has nobody left, and 0 when the time ran out with both still
        // standing.
        Finished += !IsContested();

        // Only the ten souls are checked here; creatures summoned during the fight are not in the
        // list.
        for (const auto& [soul, stats] : souls)
            CheckAtRest(*soul, stats);
        // An entry in the log fails the seed even if all the checks on the fighters passed.
        EXPECT_THAT(Log::TakeUncaught(), testing::IsEmpty());
        return hits;
    }

    // The objects of the scene once a battle has been cleared away.
    int CountLeftOvers()
    {
        NewBattle();
        // Destroyed objects need frames to leave the scene; counted earlier, they would look like
        // leaks.
        RunFrames();
        return Scenes::Active().Top().ChildCount();
    }

    // Gathers the sentence kinds handed out over all seeds that the test plays, not just the
    // latest.
    std::set<BattleSentenceType> Dealt;
    int Finished = 0;

private:
    // Nothing reads this stream back. It is there so that the random battles also send their
    // messages through the recording code.
    void Record()
    {
        const auto stream = MakeShared<ReplayStream>();
        stream->SetGroup(*Battle);
        stream->StartWrite();
        Battle->Stream = stream;
    }

    bool IsContested() const
    {
        return Battle->GetGroup(kPlayer).HasRemainder() && Battle->GetGroup(kEnemy).HasRemainder();
    }

    void FightWave(int wave, float endTime)
    {
        // The second wave is skipped if the first already wiped out a side.
        if (!IsContested())
            return;
        Battle->StartBattle(wave);
        // A failure ends the wave at once; otherwise the same broken state would be reported again
        // on every frame.
        while (Battle->IsInBattle() && Battle->BattleTime < endTime && !HasFailure())
        {
            RunFrames();
            for (const FighterRef& fighter : Battle->AllFighters())
                CheckSanity(*fighter);
        }
        // Reached after a win, a timeout or a failure. The 2.5 seconds let what is still under way
        // run out before the next wave or the final checks.
        Battle->EndBattle(false);
        RunSeconds(2.5f);
    }

    float RandomParameter(char letter) const
    {
        // The integer `Range` leaves out its upper end, so one is added to include it: `whole(0,
        // 4)` gives 0 to 4.
        const auto whole = [](int min, int max) { return static_cast<float>(Random::Range(min, max + 1)); };
        switch (letter)
        {
        case 'c': // Chance, or any fraction.
            return Random::Value();
        case 's': // Small share.
            return Random::Range(0.01f, 0.2f);
        case 'b': // Bonus.
            return Random::Range(-1.2f, 1.5f);
        case 'o': // Option.
            return whole(0, 1);
        case 'n': // Number.
            return whole(0, 4);
        case 'f': // Skill filter.
            return whole(-1, 1);
        case 'g': // Effect group.
            return whole(1, 4);
        case 'i': // Interval.
            return Random::Range(0.2f, 4.f);
        case 'd': // Duration.
            // One duration in ten is -1 instead of a positive length, so both kinds are tried.
            return Random::Value() < 0.1f ? -1 : Random::Range(0.1f, 8.f);
        case 'e': return static_cast<float>(OneOf(mEffects)->ID);
        case 'm': return static_cast<float>(OneOf(mMonsters)->ID);
        case 'T': // Target code.
            // Repeated entries weigh the draw: -2 and 0 come up twice in eight, the others once.
            // The value is copied into the result before the temporary list is gone.
            return OneOf<float>({-2, -2, -1, 0, 0, 3, 112, 1024});
        case 'C': // Target condition.
            // Conditions come from two separate ranges, each taken half of the time.
            return Random::Value() < 0.5f ? whole(-1, 8) : whole(100, 108);
        case 'S': // Stat.
            return whole(0, static_cast<int>(Stat::ElementalWeak));
        default: // Property.
            // Any letter without a case ends up here, which is how 'P' gets its value. A mistyped
            // letter would pass unnoticed as a property.
            return Random::Value() < 0.2f ? OneOf<float>({201, 202, 301, 302}) : whole(3, 67);
        }
    }

    // Kinds are drawn with repetition, so a row can hold the same one twice. Drawing one number
    // more or less anywhere in here shifts all later choices of the seed.
    Sentences Invent(const std::vector<Shape>& shapes, int count)
    {
        Sentences sentences;
        while (std::ssize(sentences) < count)
        {
            const Shape& shape = OneOf(shapes);
            Dealt.insert(shape.Type);
            // The parameters are appended to the sentence just added, so `back()` must stay that
            // sentence until the inner loop ends.
            sentences.push_back({shape.Type});
            for (const char letter : shape.Params)
                sentences.back().Params.push_back(RandomParameter(letter));
        }
        return sentences;
    }

    void InventRows()
    {
        mEffects.resize(kEffectCount);
        mMonsters.resize(kMonsterCount);
        // Groups run from 1 to 4, the same range that the letter 'g' draws from, so sentences
        // about groups find effects to act on.
        std::ranges::generate(mEffects, [&] { return AddEffect({}, {Random::Range(1, 5)}); });
        std::ranges::generate(mMonsters, [&] { return AddMonsterRow(); });
        for (const EffectRow& effect : mEffects)
        {
            effect->Sentences = Invent(kEffectShapes, Random::Range(1, 4));
            // With priority groups 0 to 4 and priorities 0 or 1 for twelve effects, several share
            // a group and compete for it.
            effect->PriorityGroup = Random::Range(0, 5);
            effect->Priority = Random::Range(0, 2);
        }
        // Done after the effects are made, because a monster's passives may name any of them.
        for (const auto& monster : mMonsters)
            monster->PassiveSkill()->Sentences = Invent(kPassiveShapes, 3);
    }

    Fighter& InventSoul(bool isPlayer, bool isLeader)
    {
        const std::vector<std::string> animations = {"Skill01", "Skill02", "Shoot", "Summon", "Sweep"};
        // Braced initialisers are evaluated from left to right, so the random draws in this list
        // come in a fixed order. As ordinary function arguments they would have no such order, and
        // a seed could differ between compilers.
        SoulController& soul = AddSoul(isPlayer, {.Class = Enumerations::CharacterType{Random::Range(1, 7)},
                                                  .Element = Enumerations::ElementalType{Random::Range(1, 5)},
                                                  .Passive = Invent(kPassiveShapes, 6),
                                                  .Skill1 = Invent(kSkillShapes, 4),
                                                  .Skill2 = Invent(kSkillShapes, 4),
                                                  .Skill1Animation = OneOf(animations),
                                                  .Skill2Animation = "Sweep",
                                                  .Fights = true,
                                                  .IsLeader = isLeader});
        soul.AutoSkill = true;
        // Raised so that the sentences tied to critical hits, penetration and dodging get a chance
        // to act. This comes before the stats are copied in `Play`, so it belongs to the expected
        // values.
        for (const Stat stat : {Stat::Critical, Stat::DefencePenerate, Stat::Dodge})
            SetStat(soul, stat, 0.25f);
        for (const SkillRow& skill : soul.Skills)
        {
            // At most 8 seconds, so a skill can come round more than once within the first wave's
            // 20.
            skill->Cooldown = Random::Range(3.f, 8.f);
            skill->MaxTargetCount = Random::Range(1, 7);
        }
        return soul;
    }

    void CheckSanity(const Fighter& fighter) const
    {
        const Vec3 position = fighter.Position();
        // One sum covers all three: a NaN or an infinity in any coordinate leaves the sum not
        // finite.
        EXPECT_TRUE(std::isfinite(position.x + position.y + position.z));
        // A NaN fails here as well, since both comparisons are false for it.
        EXPECT_TRUE(fighter.CurrentHp >= 0 && fighter.CurrentHp <= fighter.MaxHp) << fighter.CurrentHp;
        // Among the dead, only summoned fighters may still have hit points.
        EXPECT_FALSE(fighter.IsDead() && fighter.CurrentHp > 0 && !fighter.IsSummoned());

        // A fighter that is alive or waiting for its revival must be listed exactly once over both
        // teams, and any other not at all. Counting both teams together also catches one that is
        // listed in each.
        const int listings = Battle->GetGroup(kPlayer).Lists(fighter) + Battle->GetGroup(kEnemy).Lists(fighter);
        EXPECT_EQ(listings, !fighter.IsDead() || fighter.IsWaitRevive ? 1 : 0) << "fighter " << fighter.BattleID;
    }

    static void CheckAtRest(Fighter& soul, const StatMap& stats)
    {
        // `RemoveAll` rather than `Clear`, which spares untimed effects. Whatever differs after
        // this was not undone when its effect ended.
        soul.BattleEffects.RemoveAll();
        // Bonuses added and taken away again as floats need not cancel exactly, hence the small
        // tolerance.
        for (const auto& [stat, value] : stats)
            EXPECT_NEAR(soul.GetFinalStat(stat), value, 0.01) << "stat " << static_cast<int>(stat);
        // The soul's statuses and its actor's flags are checked separately, because the one can be
        // reset while the other stays set.
        for (const Status status : {Status::SkillBlocked, Status::TeamReversed, Status::Taunted, Status::Stunned,
                                    Status::Fleed, Status::Hidden})
            EXPECT_FALSE(soul.HaveStatus(status)) << "status " << static_cast<int>(status);
        EXPECT_FALSE(soul.GetActor()->IsStunned || soul.GetActor()->IsHidden || soul.GetActor()->FleeDirection);
    }

    // Refilled for each battle, so the ids drawn for 'e' and 'm' belong to the current rows.
    std::vector<EffectRow> mEffects;
    std::vector<Shared<ProtoData::MonsterProto>> mMonsters;
};

// SOAK_BATTLES in the environment asks for a longer run.
TEST_F(BattleSoak, RandomSentencesKeepTheBattleSound)
{
    const char* asked = std::getenv("SOAK_BATTLES");
    // Text that is not a number counts as 0. Then no battle is played, and the check on the kinds
    // dealt fails.
    const int battles = asked ? std::atoi(asked) : 24;
    // Counted before the first battle, as the baseline for the leak check at the end.
    const int leftOvers = CountLeftOvers();
    for (int seed = 1; seed <= battles && !HasFailure(); ++seed)
        Play(seed);

    // 34 skill, 24 effect and 70 passive shapes make 128. A new shape needs this number raised,
    // and a short run may not draw them all.
    EXPECT_EQ(Dealt.size(), 128u);
    // For 24 battles this asks for at least 7 with a decided end, so that the checks do not rest
    // on timeouts alone.
    EXPECT_GT(Finished, battles / 4);
    EXPECT_EQ(CountLeftOvers(), leftOvers);
}

TEST_F(BattleSoak, TheSameSeedGivesTheSameBattle)
{
    const auto first = Play(7);
    // Guards the comparisons below: two empty lists would be equal without showing anything.
    EXPECT_GT(first.size(), 50u);
    // Seed 9 is odd like 7, so both fight under the same world rules and differ by their random
    // draws. Playing it in between also shows that nothing carries over into the second run of 7.
    EXPECT_NE(Play(9), first);
    EXPECT_EQ(Play(7), first);
}
} // namespace
