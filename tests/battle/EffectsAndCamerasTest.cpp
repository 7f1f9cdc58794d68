/*
 * Checks what a battle shows: the effects that AnimationEventPlayer hangs under a model, the
 * model's tint, and the movement of the battle camera. An effect on show is a child of the model's
 * object, so ShownOn tells by the children whether it is there. The camera tests build a rig from
 * text and let frames run, since its place, its shake and its field of view follow as time passes.
 */
#include "battle/fighters/SoulController.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/BattleStaticResources.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/cameras/CameraShaker.h"
#include "battle/view/effects/AnimationEventPlayer.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ModelRenderer.h"
#include "engine/io/Assets.h"
#include "engine/io/Package.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Template.h"
#include "tests/support/Frames.h"
#include "tests/support/game/BattleFixture.h"

namespace
{
class ShownEffects : public BattleFixture
{
protected:
    static Ref<AnimationEventPlayer> MakeModel(Vec3 position = Vec3(0))
    {
        const Ref<Object> model = Object::Create("Model");
        model->SetPosition(position);
        model->Add<ModelRenderer>();
        return model->Add<AnimationEventPlayer>();
    }

    static std::vector<Ref<Object>> ShownOn(const Ref<AnimationEventPlayer>& model)
    {
        return model->Owner().Children();
    }

    const std::shared_ptr<Template> Spark = Template::FromText("Spark", "<Object/>");
    const Ref<AnimationEventPlayer> Model = MakeModel();
};

class Cameras : public BattleFixture
{
protected:
    Cameras()
    {
        // The members below are built before this body runs, so Mount exists when Setup is given
        // the battle.
        Battle->Bound.SetRectSize(15, 10);
        Mount->Setup(Battle);
    }

    const Ref<BattleCameraAnimator> Mount = Template::FromText("Rig", R"(
        <Object>
          <BattleCameraAnimator position="0 10 -10" rotation="45 0 0" mCustomCenterOffset="0 0 0">
            <Camera field="mCamera" component="CameraShaker CameraFovModifier"/>
          </BattleCameraAnimator>
        </Object>)")
                                                ->Instantiate()
                                                ->GetInChildren<BattleCameraAnimator>();
    // Found through Mount, so it has to be declared after it.
    const Ref<Camera> Lens = Mount->GetInChildren<Camera>();
};

MATCHER_P(IsNear, point, "")
{
    return glm::distance(arg, point) < 0.05f;
}
} // namespace

TEST_F(ShownEffects, ASparkIsUsedAgainOnceItsTimeIsUp)
{
    Model->ShowHitEvent(Spark, true, false);
    const Ref<Object> first = ShownOn(Model).at(0);
    RunSeconds(1.1f);
    EXPECT_TRUE(ShownOn(Model).empty());

    // The second model stands elsewhere, so the spark must be the same object and also be moved to
    // the new place.
    const Ref<AnimationEventPlayer> other = MakeModel({3, 0, 0});
    other->ShowHitEvent(Spark, true, false);
    EXPECT_EQ(ShownOn(other).at(0), first);
    EXPECT_TRUE(first->IsActiveInScene());
    EXPECT_EQ(first->Position(), Vec3(3, 0, 0));
}

TEST_F(ShownEffects, AMissileHomesOnItsTargetAndGoesWithIt)
{
    const Ref<AnimationEventPlayer> target = MakeModel({10, 0, 0});
    PlayableAnimation::ProjectileEventData missile;
    missile.ProjectileTemplate = Spark;
    Model->HandleProjectileEvent(missile, *target, 0, std::nullopt);
    EXPECT_TRUE(ShownOn(Model).empty()) << "without a flight it has arrived";

    // Two seconds of flight. The target moves after the launch, and after one second the missile
    // is halfway to its new place, at (0, 0, 0.5).
    Model->HandleProjectileEvent(missile, *target, 2, std::nullopt);
    target->Owner().SetPosition({0, 0, 1});
    RunSeconds(1);
    EXPECT_THAT(ShownOn(Model).at(0)->Position(), IsNear(Vec3(0, 0, 0.5f)));
    target->Owner().DestroyNow();
    RunFrames();
    EXPECT_TRUE(ShownOn(Model).empty());
}

TEST_F(ShownEffects, BattleEffectsOfOneLookShareItUntilTheLastEnds)
{
    Assets::Open(Package::InMemory("battle_effects", {{"glow.xml", "<Object/>"}}));
    const EffectRow effect = AddEffect();
    effect->EffectName = "glow";
    Object::Create("Resources")->Add<BattleStaticResources>()->LoadBattleEffects();

    // A hide with nothing shown must not count: were the tally to fall to -1, the two shows would
    // make it 1 and the next hide would end the look too early.
    Model->HideBattleEffect(*effect);
    Model->ShowBattleEffect(*effect);
    Model->ShowBattleEffect(*effect);
    Model->HideBattleEffect(*effect);
    EXPECT_EQ(ShownOn(Model).size(), 1u);
    Model->HideBattleEffect(*effect);
    EXPECT_TRUE(ShownOn(Model).empty());
}

TEST_F(ShownEffects, AFlashFadesToTheRestingTint)
{
    Model->SetHide(true, true);
    Model->UpdateTint();
    EXPECT_EQ(Model->Get<ModelRenderer>()->Tint, Color::White());
    for (int frame = 0; frame < 60; ++frame)
    {
        RunFrames();
        Model->UpdateTint();
    }
    EXPECT_EQ(Model->Get<ModelRenderer>()->Tint, Color::Black().WithAlpha(0.3f));
}

TEST_F(Cameras, FrameTheFightersHoldStillWithoutAnyAndZoomOutOnRequest)
{
    Mount->SetMode(BattleCameraAnimator::Mode::Animate);
    RunSeconds(1);
    EXPECT_THAT(Mount->Owner().Position(), IsNear(Vec3(0, 10, -10)));

    AddSoul(kPlayer, {.Position = Vec3(4, 0, 0)});
    RunSeconds(8);
    // The camera's offset from the fighter is half the resting one, (0, 5, -5) instead of (0, 10,
    // -10), added to the fighter's place at x = 4.
    EXPECT_THAT(Mount->Owner().Position(), IsNear(Vec3(4, 5, -5)));

    Mount->ZoomOut(true);
    RunSeconds(1);
    EXPECT_THAT(Mount->Owner().Position(), IsNear(Vec3(0, 10, -10)));
}

TEST_F(Cameras, AShakeRestsDuringAPauseAndWhenItIsCutShort)
{
    CameraShaker::Instance()->Shake(Vec3(1), 1);
    Time::SetScale(0);
    // At a time scale of 0 frames still run, but the shake must not advance.
    RunFrames(100);
    EXPECT_EQ(Lens->Owner().LocalPosition(), Vec3(0));
    Time::SetScale(1);
    RunFrames();
    EXPECT_NE(Lens->Owner().LocalPosition(), Vec3(0));
    // A shake of no strength replaces the running one and puts the lens back at once, without
    // waiting for a frame.
    CameraShaker::Instance()->Shake(Vec3(0), 1);
    EXPECT_EQ(Lens->Owner().LocalPosition(), Vec3(0));
}

TEST_F(Cameras, ATallScreenWidensTheView)
{
    RunFrames();
    EXPECT_NEAR(Lens->FieldOfView, 30, 0.01f);
    // At 4:3 the tangent of the half angle grows by 4 / 3, which keeps the width that a 16:9
    // screen shows: tan 15 = 0.268 becomes 0.357, the tangent of 19.66 degrees.
    Screen::Instance().SetSize(1024, 768);
    RunFrames();
    EXPECT_NEAR(Lens->FieldOfView, 39.32f, 0.01f);
}
