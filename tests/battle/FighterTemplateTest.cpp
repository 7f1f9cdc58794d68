/*
 * Checks the real fighter templates and what is built from them: clips, strike times, hit boxes,
 * body figures and movement. Bodies come either from the installed content or from short template
 * texts written in the test, and several tests inspect them without any battle. Where a battle is
 * needed, AddFigure puts a named body on a soul of the fixture, so that real figures fight with
 * the sandbox's numbers.
 */
#include "battle/rules/BattleHitBox.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/ModelParts.h"
#include "core/assets/BundleNames.h"
#include "engine/gfx/ModelClip.h"
#include "engine/io/Assets.h"
#include "engine/io/PackedContent.h"
#include "engine/scene/Template.h"
#include "tests/support/game/BattleFixture.h"

using namespace PlayableAnimation;
using testing::AllOf, testing::ElementsAre, testing::Ge, testing::Le, testing::Pair;

namespace
{
// The real figures, on the sandbox's tables.
class FighterTemplates : public BattleFixture
{
protected:
    // The content must be open before a test asks for a bundle or a named template.
    FighterTemplates() { PackedContent::Installed().OpenAll(); }

    SoulController& AddFigure(const std::string& name, bool isPlayer, Vec3 position)
    {
        return AddSoul(isPlayer, {.Position = position, .Fights = true, .Body = name});
    }
};

TEST_F(FighterTemplates, EveryFighterHasItsClipsAndEveryStrikeCanLand)
{
    int fighters = 0;
    for (const char* bundle : {"souls", BundleNames::Monster})
    {
        for (const auto& source : Assets::Named(bundle)->LoadAll<Template>())
        {
            SCOPED_TRACE(source->Name());
            const Ref<BattleActor> body = source->Instantiate<BattleActor>();
            ASSERT_TRUE(body);
            ++fighters;
            EXPECT_TRUE(body->Animator->BaseLayer.IsPlaying("DefaultA"));
            for (const PlayableAnimationData& move : body->Animator->DefaultDatas)
            {
                ASSERT_TRUE(move.Clip) << move.AnimationName;
                for (const PlayableAnimationEvent& event : move.Events)
                {
                    // An event placed after the end of its clip would never be reached, and the
                    // strike would not land.
                    EXPECT_THAT(event.Time, AllOf(Ge(0), Le(move.Clip->Length))) << move.AnimationName;
                    // Reads as an implication: if the event launches a projectile, its speed must
                    // be positive.
                    EXPECT_TRUE(event.EventType != PlayableAnimationEvent::Type::Projectile ||
                                event.ProjectileEvent.Speed > 0);
                }
            }
        }
    }
    // Guards against an empty pass, since bundles without templates would let the loops above
    // succeed with nothing checked.
    EXPECT_GE(fighters, 4);
    // Effects that need arguments cannot be built on their own and are passed over; the rest must
    // instantiate.
    for (const auto& effect : Assets::Named(BundleNames::Battle_Effects)->LoadAll<Template>())
        EXPECT_TRUE(effect->NeedsArguments() || effect->Instantiate());
}

// The content names the rules' body; the view's one keeps its build's figures and adds its bar's height and shadow.
TEST_F(FighterTemplates, TheViewsBodyKeepsTheFiguresOfItsBuild)
{
    const struct
    {
        const char* Build;
        float Girth, Weight, Hud;
    } builds[] = {{"small", 0.72f, 0.8f, 1.6f}, {"normal", 0.8f, 1, 2.2f}, {"huge", 1.4f, 20, 3.9f}};
    for (const auto& build : builds)
    {
        SCOPED_TRACE(build.Build);
        const Ref<BattleActor> body =
            Template::FromText("figure", fmt::format(R"(<Fighter model="brand" build="{}"/>)", build.Build))
                ->Instantiate<BattleActor>();
        ASSERT_TRUE(body);
        EXPECT_FLOAT_EQ(body->Radius(), build.Girth);
        EXPECT_FLOAT_EQ(body->Weight, build.Weight);
        EXPECT_FLOAT_EQ(body->HudHeight, build.Hud);
        // Stops the test on a missing shadow, because the next line reads through it.
        ASSERT_TRUE(body->Shadow);
        EXPECT_EQ(body->Shadow->Owner().Name(), "Shadow");
    }
}

TEST_F(FighterTemplates, AMoveStrikesWhenItsClipDoesAndUsesItsOwnBodysHitBox)
{
    const Shared<Template> source = Template::FromText(
        "spinner", R"(<Fighter model="brand"><MeleeMove name="S" clip="Spin" area="Around"/></Fighter>)");
    const Ref<BattleActor> body = source->Instantiate<BattleActor>();

    std::vector<std::pair<float, EventInvokeType>> blows;
    // The move written in the text is added behind those the model already has, so it is the last
    // entry.
    for (const PlayableAnimationEvent& event : body->Animator->DefaultDatas.back().Events)
    {
        if (!event.Hit())
            continue;
        blows.emplace_back(event.Time, event.Hit()->InvokeType);
        // The hit box must lie below this instance's own object; one that still pointed into the
        // template would strike from the wrong place.
        EXPECT_TRUE(event.Hit()->HitBoxes.at(0)->Owner().IsInside(body->Owner()));
    }
    // The spin strikes twice, and the skill's effect goes with the second blow alone, so it is
    // applied once per move.
    EXPECT_THAT(blows, ElementsAre(Pair(0.45f, EventInvokeType::Damage), Pair(0.75f, EventInvokeType::SkillAndDamage)));
}

TEST_F(FighterTemplates, AKnightWalksUpAndStrikesWhileAnArcherShoots)
{
    const SoulController& knight = AddFigure("brand", kPlayer, {-3, 0, 0});
    const SoulController& archer = AddFigure("fern", kPlayer, {-3, 0, 3});
    SoulController& target = AddFigure("sproutling", kEnemy, {3, 0, 0});
    target.SetHp(100000);
    // With its actor switched off the target neither walks nor strikes back, so any approach is
    // the knight's own doing. The high HP keeps it alive for the full five seconds.
    target.GetActor()->SetEnabled(false);
    StartBattle();
    RunSeconds(5);

    // The knight starts at x = -3 and has to cross the middle to reach the target at x = 3. The
    // archer's position is not checked, since it can do damage from afar.
    EXPECT_GT(knight.Position().x, 0);
    EXPECT_GT(Battle->HitDamageAmount[knight.BattleID], 0);
    EXPECT_GT(Battle->HitDamageAmount[archer.BattleID], 0);
}

TEST_F(FighterTemplates, RootMotionCarriesABodyBack)
{
    const Ref<BattleActor> body = Template::Require("brand")->Instantiate<BattleActor>();
    body->SetAnimation(BattleActor::kKnockbackHash, Vec3(1, 0, 0));
    RunSeconds(1);
    // The body faces along positive x and is carried the other way, by about 1.3. The distance
    // comes from the clip and has a wide margin, while sideways drift is held to 0.01.
    EXPECT_NEAR(body->Position().x, -1.3f, 0.25f);
    EXPECT_NEAR(body->Position().z, 0, 0.01f);
}
} // namespace
