/*
 * Checks that the sentences of the souls' skills, passives and leader skills, and of the monsters'
 * passives, each make a difference. A scene is fought with the full list and again with one
 * sentence missing, and the two accounts that Skirmish writes are compared. Rehearse is the scene
 * for a skill that a soul uses, Brawl the one for effects that work in the background of a long
 * fight. The comparison means something only while a battle repeats exactly, which the first test
 * checks. The monsters' own skills are played through Use, which looks at whom they reach.
 */
#include "battle/view/actors/BattleActor.h"
#include "core/state/UserData.h"
#include "engine/io/PackedContent.h"
#include "tests/content/Skirmish.h"
#include "tests/support/game/BattleSandbox.h"

#include <gmock/gmock.h>

namespace
{
using Sentences = BattleSandbox::Sentences;
using SkillRow = BattleSandbox::SkillRow;
using Scene = std::function<std::string()>;

constexpr int kBrand = 104100201, kFern = 302200201, kPosy = 602200301;
constexpr int kSproutling = 40101, kCapling = 40301, kElderbark = 41305, kRaidBoss = 50001;
constexpr int kDummy = ProtoData::MonsterProto::PracticeMonster;
constexpr int kStunned = 1, kBurning = 8, kMight = 19;
constexpr float kLongTime = 60;
constexpr float kToughness = 20;
// With the first every chance comes true; with the second few do.
constexpr float kLucky = 0, kUnlucky = 0.35f;

// Each of these tests takes a sentence out of its row and expects the battle to go differently.
class WorldSkills : public testing::Test
{
protected:
    WorldSkills()
    {
        PackedContent::Installed().OpenAll();
        DataManager::LoadAssetTable();
        DataManager::SetDataMode("global");
        DataManager::SetUserData(MakeShared<UserData>());
    }

    // Takes the list by reference and changes it in place, because the scenes find it through the
    // table row and would not notice a changed copy. An empty list plays no scene at all.
    static void ExpectEachToMatter(Sentences& sentences, const std::vector<Scene>& scenes)
    {
        const Sentences all = sentences;
        for (size_t index = 0; index < all.size(); ++index)
        {
            // One scene that differs is enough, and the scenes after it are not played. A sentence
            // that shows only against weak enemies therefore still passes.
            const bool matters = std::ranges::any_of(scenes, [&](const Scene& scene) {
                // The scene before has left a sentence out, so the full list is put back first.
                // For sentences A, B and C at index 1, each scene plays A, B, C and then A, C.
                sentences = all;
                const std::string with = scene();
                sentences.erase(sentences.begin() + static_cast<ptrdiff_t>(index));
                return scene() != with;
            });
            EXPECT_TRUE(matters) << EnumName(all[index].Type) << " changes nothing";
        }
        // The row is shared by everything that looks it up, so it must leave here whole.
        sentences = all;
    }

    static void Afflict(BattleControllerBase& fighter, BattleControllerBase& by, int effect)
    {
        fighter.BattleEffects.AddEffect(DataManager::BattleEffects()[effect], by, kLongTime);
    }

    static std::vector<Shared<BaseSoulData>> Team(std::vector<int> ids)
    {
        std::vector<Shared<BaseSoulData>> team;
        for (const int id : ids)
            team.push_back(Skirmish::Recruit(*DataManager::Souls()[id]));
        return team;
    }

    // Plays the skill, and expects damage from its own move to reach as many as it should.
    static void Use(Skirmish& skirmish, BattleControllerBase& user, const SkillRow& skill, FighterList victims)
    {
        // Shared with the handlers, which stay subscribed to the victims after this method has
        // returned.
        const auto struck = std::make_shared<std::set<int>>();
        const auto& moves = user.GetActor()->Animator->DefaultDatas;
        // The move's place in this list is what a hit reports as its AnimationIndex, so it is
        // looked up by the skill's track name.
        const auto move = std::ranges::find(moves, skill->AnimationTrackName,
                                            &PlayableAnimation::PlayableAnimationData::AnimationName);
        ASSERT_NE(move, moves.end()) << "no move " << skill->AnimationTrackName;
        for (const FighterRef& victim : victims)
            victim->OnHit.Subscribe([struck, id = user.BattleID, index = move - moves.begin()](
                                        BattleControllerBase& hit, const DamageResult& result) {
                // Damage from an effect such as burning, from another fighter or from another move
                // does not count. The set keeps one entry per victim, however often it is hit.
                if (result.AttackerID == id && result.EventInfo && result.EventInfo->AnimationIndex == index)
                    struck->insert(hit.BattleID);
            });

        skirmish.Run(3.5f);
        const bool heals = skill->mBattleSentences.front().Type == BattleSentenceType::SKILL_HEAL;
        // A skill for up to five targets must reach two, and one for a single target must reach
        // one. Healing skills and those without a main stat factor need not strike anyone.
        if (skill->MainStatFactor > 0 && !heals)
            EXPECT_GE(std::ssize(*struck), std::min(skill->MaxTargetCount, 2));
    }

    // The soul and a wounded ally, before three wounded, burning and strengthened dummies.
    static std::string Rehearse(int soulId, const SkillRow& skill, float dummyHp)
    {
        Skirmish skirmish;
        BattleSandbox::FixRolls(*skirmish.Battle, kLucky);
        // The ally must be a different soul from the one rehearsed, so kPosy steps in when that is
        // kFern.
        const auto team = Team({soulId, soulId == kFern ? kPosy : kFern});
        SoulController& soul = skirmish.AddSoul(team[0], {0, 0, 0}, team);
        SoulController& ally = skirmish.AddSoul(team[1], {-3, 0, 0}, team);
        ally.GetActor()->SetEnabled(false);
        FighterList dummies;
        for (const Vec3& place : {Vec3(1.5f, 0, 0), Vec3(2.6f, 0, 0.7f), Vec3(2.6f, 0, -0.7f)})
            dummies.push_back(skirmish.AddMonster(kDummy, place));
        skirmish.Battle->StartBattle(0);

        for (const FighterRef& dummy : dummies)
        {
            dummy->CurrentHp = dummyHp;
            Afflict(*dummy, *dummy, kBurning);
            Afflict(*dummy, *dummy, kMight);
        }
        // Uneven health leaves no tie for a skill that chooses by health: of three dummies at
        // 50000, the last drops to 45000.
        dummies.back()->CurrentHp *= 0.9f;
        soul.CurrentHp *= 0.6f;
        ally.CurrentHp *= 0.3f;
        // Gives a skill that lifts harmful effects something to lift from the ally.
        Afflict(ally, *dummies.front(), kStunned);
        soul.Cooldowns.Clear();
        // Fills up points until the special can be used; for an ordinary skill the loop does not
        // start.
        while (skill->SpecialSkill && !soul.IsPossibleSpecial())
            soul.AddSkillPoint(SoulController::kMaxSkillPoint);
        // A special is reached through the soul's first skill, from whose id its own is derived,
        // so that skill is queued in its place. Use still gets the special's row and looks for the
        // special's move.
        soul.SetNextSkill(skill->SpecialSkill ? soul.Skills.front() : skill);
        Use(skirmish, soul, skill, dummies);
        return skirmish.Account();
    }

    // A losing fight, in which everyone is hurt, afflicted and at last killed. The team's first soul leads.
    static std::string Brawl(const std::vector<int>& soulIds, const std::vector<int>& monsterIds, float roll)
    {
        Skirmish skirmish;
        BattleSandbox::FixRolls(*skirmish.Battle, roll);
        const auto team = Team(soulIds);
        FighterList souls, monsters;
        for (const auto& record : team)
        {
            SoulController& soul = skirmish.AddSoul(record, {-1, 0, 1.3f * souls.size()}, team);
            soul.AutoSkill = true;
            souls.push_back(soul);
        }
        for (const int id : monsterIds)
            monsters.push_back(skirmish.AddMonster(id, {1, 0, 1.3f * monsters.size()}));
        // Run stops as soon as the battle is over, so neither side may end it, or the steps after
        // the first defeat would be cut short.
        skirmish.Battle->GetGroup(true).CanBeEnded = skirmish.Battle->GetGroup(false).CanBeEnded = false;
        for (const FighterRef& fighter : skirmish.Battle->AllFighters())
        {
            // The maximum is raised first because the current health is taken from it: 1000
            // becomes 20000, with 18000 left. That lets fighters last through the rounds and gives
            // healing some room.
            fighter->MaxHp *= kToughness;
            fighter->CurrentHp = 0.9f * fighter->MaxHp;
        }
        skirmish.Battle->StartBattle(0);

        // Hands each fighter to the given action along with the first fighter of the other side,
        // who thus counts as the cause of whatever befalls it.
        const auto everyone = [&](auto befall) {
            FighterList fighters = skirmish.Battle->AllFighters();
            std::ranges::reverse(fighters);
            for (const FighterRef& fighter : fighters)
                befall(*fighter, fighter->IsPlayer ? *monsters.front() : *souls.front());
        };
        // Twenty rounds of 1.3 seconds make about 26 seconds of fighting, with the burning applied
        // anew in each, so that reactions to a gained effect get many chances.
        for (int round = 0; round < 20; ++round)
        {
            everyone([](auto& fighter, auto& foe) { Afflict(fighter, foe, kBurning); });
            skirmish.Run(1.3f);
        }
        everyone([](auto& fighter, auto& foe) {
            // Aims to leave a quarter of the health, so that conditions on low health can come
            // true before anyone dies: at 15000 of 20000 the blow is 10000.
            BattleSandbox::Deal(foe, fighter, fighter.CurrentHp - fighter.MaxHp / 4);
            fighter.BattleEffects.AddEffect(DataManager::BattleEffects()[kStunned], foe, 1);
        });
        skirmish.Run(3);
        everyone([](auto& fighter, auto& foe) {
            // The blow of ten times the full health gives answers to a deadly attack their chance,
            // and Kill then ends any fighter that outlives it.
            BattleSandbox::Deal(foe, fighter, 10 * fighter.MaxHp, DamageInfo::Type::Attack);
            BattleSandbox::Kill(foe, fighter);
        });
        skirmish.Run(3);
        return skirmish.Account();
    }

    // As the leader and as a follower, against ordinary monsters and against bosses.
    static std::vector<Scene> Brawls(int soulId)
    {
        const int companion = soulId == kFern ? kPosy : kFern;
        // The ids are captured by value because the scenes are played after this method has
        // returned.
        return {[=] { return Brawl({soulId, companion}, {kSproutling, kCapling}, kLucky); },
                [=] { return Brawl({companion, soulId}, {kSproutling, kCapling}, kUnlucky); },
                [=] { return Brawl({soulId, companion}, {kElderbark}, kUnlucky); },
                [=] { return Brawl({soulId, companion}, {kRaidBoss}, kUnlucky); }};
    }
};

TEST_F(WorldSkills, TheSameBattleTakesTheSameCourse)
{
    for (const Scene& scene : Brawls(kBrand))
        EXPECT_EQ(scene(), scene());
    const SkillRow skill = DataManager::Skills()[DataManager::Souls()[kFern]->iSkillID02];
    EXPECT_EQ(Rehearse(kFern, skill, 50000), Rehearse(kFern, skill, 50000));
}

TEST_F(WorldSkills, EverySoulsActivesAndSpecialHaveTheirEffect)
{
    for (const auto& soul : DataManager::Souls().Values())
    {
        for (const int id : {soul->iSkillID01, soul->iSkillID02, DataManager::GetSpecialSkillIdx(soul->iSkillID01)})
        {
            SCOPED_TRACE(soul->sResourceName + " skill " + std::to_string(id));
            const SkillRow skill = DataManager::Skills()[id];
            const Scene sturdy = [&] { return Rehearse(soul->ID, skill, 50000); };
            // Dummies with 300 health can die from the skill, which brings out sentences that
            // depend on a kill; the sturdy ones live on to show lasting effects.
            const Scene frail = [&] { return Rehearse(soul->ID, skill, 300); };
            // Without sentences nothing below would play the skill, so it is rehearsed once for
            // the checks in Use.
            if (skill->Sentences.empty())
                sturdy();
            ExpectEachToMatter(skill->Sentences, {sturdy, frail});
        }
    }
}

TEST_F(WorldSkills, EverySoulsPassiveHasItsEffect)
{
    for (const auto& soul : DataManager::Souls().Values())
    {
        SCOPED_TRACE(soul->sResourceName);
        ExpectEachToMatter(DataManager::Passives()[soul->iPassive]->Sentences, Brawls(soul->ID));
    }
}

TEST_F(WorldSkills, EveryLeaderSkillHasItsEffect)
{
    for (const auto& soul : DataManager::Souls().Values())
    {
        SCOPED_TRACE(soul->sResourceName);
        ExpectEachToMatter(DataManager::LeaderSkills()[soul->iLeaderSkillID]->Sentences, Brawls(soul->ID));
    }
}

TEST_F(WorldSkills, EveryMonstersSkillsAndPassiveHaveTheirEffect)
{
    std::set<int> seen;
    for (const auto& row : DataManager::Monsters().Values())
    {
        // Rows that share a passive are taken as one kind: only the first is played, its skills
        // included.
        if (!row->PassiveSkill() || !seen.insert(row->PassiveID).second)
            continue;
        SCOPED_TRACE(row->sResourceName());
        ExpectEachToMatter(row->PassiveSkill()->Sentences,
                           {[&] { return Brawl({kBrand, kFern}, {row->ID, kSproutling}, kLucky); }});

        for (const int id : row->Skills)
        {
            if (id == 0)
                continue;
            Skirmish skirmish;
            BattleSandbox::FixRolls(*skirmish.Battle, kLucky);
            const auto team = Team({kFern, kPosy});
            const FighterList souls{skirmish.AddSoul(team[0], {-1, 0, 0.6f}, team),
                                    skirmish.AddSoul(team[1], {-1, 0, -0.6f}, team)};
            MonsterController& monster = skirmish.AddMonster(row->ID, {1, 0, 0});
            monster.SetCustomHp(20000);
            skirmish.Battle->StartBattle(0);
            // Done after the start of the battle, so that the skill is ready at once. Nothing
            // queues it: the monster has to choose it by itself within the time that Use allows.
            monster.Cooldowns.RemoveCooldown(id);
            Use(skirmish, monster, DataManager::Skills()[id], souls);
        }
    }
    // Keeps the test from passing on a table that is empty or nearly so.
    EXPECT_GE(seen.size(), 15u);
}
} // namespace
