/*
 * Stages the entrance of a boss: it hides the battle view and the HUD, shows the boss through a
 * camera of its own with its name, and then returns to the battle. Both Open overloads go through
 * Begin, which changes the layers, the culling mask and the HUD, and then start a routine. Both
 * routines end in CoReturnToBattle, which calls Close to undo those changes. The boss is kept in
 * mController in between, so it has to last until Close has run.
 */
#include "battle/view/effects/BattleIntroducePanel.h"

#include "battle/fighters/FighterEvents.h"
#include "battle/fighters/MonsterController.h"
#include "battle/fighters/RaidBossController.h"
#include "battle/flows/BattleManager.h"
#include "battle/time/BattleTimeManager.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/huds/BattleHudCanvas.h"
#include "core/data/records/MonsterProto.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ModelRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Label.h"
#include "ui/overlays/ScreenTransitionManager.h"

REGISTER_COMPONENT(BattleIntroducePanel);

using PlayableAnimation::PlayableAnimationData;

namespace
{
constexpr std::string_view kEntrance = "Show";
constexpr int kNoAnimation = -1;
constexpr float kDefaultNameDelay = 0.2f;
// Of the boss's largest half-extent.
constexpr float kRigScale = 0.7f;
constexpr float kRaidTimeScale = 0.2f;
constexpr float kStagePause = 0.3f;
constexpr float kRaidPause = 0.1f;
constexpr float kTransitionSeconds = 0.5f;
constexpr uint32_t kAllButLastLayer = Layers::kAll >> 1;

// The pointer refers into the animator's own list, so it is for immediate use and not for keeping.
const PlayableAnimationData* FindAnimation(const BattleActor& body, std::string_view name)
{
    const auto& animations = body.Animator->DefaultDatas;
    const auto found = std::ranges::find(animations, name, &PlayableAnimationData::AnimationName);
    return found == animations.end() ? nullptr : &*found;
}

// Tells when the name should appear, so that it lands together with the first hit in the
// animation's event list. Without an animation or a hit event it falls back to 0.2 seconds.
float TimeOfFirstHit(const PlayableAnimationData* animation)
{
    if (!animation)
        return kDefaultNameDelay;
    const auto hit = std::ranges::find_if(animation->Events, [](const auto& event) { return event.Hit() != nullptr; });
    return hit == animation->Events.end() ? kDefaultNameDelay : hit->Time;
}
} // namespace

void BattleIntroducePanel::Describe(Members<BattleIntroducePanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mCameraAnimation)).Field(NAMED(mCameraStatic));
    m.Field(NAMED(mTextAnimator)).Field(NAMED(mMonsterNameText));
}

void BattleIntroducePanel::OnCreate()
{
    ResultWindow::OnCreate();
    sInstance = this;
    // A raid boss is announced by an event, so here the window's result goes unused.
    FighterEvents::RaidBossIntroduced.Subscribe(this, [this](RaidBossController& boss) { Open(boss); });
}

WindowResult<> BattleIntroducePanel::Open(MonsterController& boss)
{
    const WindowResult<> result = Begin(boss);
    Start(CoWaitForAnimation());
    return result;
}

WindowResult<> BattleIntroducePanel::Open(RaidBossController& boss)
{
    const WindowResult<> result = Begin(boss);
    Start(CoWaitForAnimationRaid());
    return result;
}

WindowResult<> BattleIntroducePanel::Begin(MonsterFighterBase& boss)
{
    mMonsterNameText->SetTextId(boss.MonsterProto()->iName);
    mController = boss;
    // Has to be read before the next line overwrites it; Close puts it back.
    mLayerCache = boss.Owner().Layer();
    boss.Owner().SetLayerRecursively(Layers::Named("FocusCamera"));
    // An empty mask stops the battle camera from drawing any layer, while the object stays active
    // and its position can still be read.
    BattleManager::BattleCamera()->CullingMask = 0;
    BattleHudCanvas::Instance()->HideHudUI(true);
    return OpenWindow();
}

void BattleIntroducePanel::Close()
{
    BattleManager::BattleCamera()->CullingMask = kAllButLastLayer;
    BattleHudCanvas::Instance()->HideHudUI(false);
    // Only the root's layer was saved. The whole tree therefore goes to the default layer first,
    // and the root then gets its own back; the other way round, the recursive call would overwrite
    // it.
    mController->Owner().SetLayerRecursively(Layers::kDefault);
    mController->Owner().SetLayer(mLayerCache);
    CloseWindow();
}

void BattleIntroducePanel::UpdateCamera()
{
    // Mounts that are inactive are skipped, so a routine has to switch its mount on before it
    // calls this.
    if (mCameraStatic->IsActive())
    {
        mCameraStatic->SetPosition(BattleManager::BattleCamera()->Owner().Position());
        mCameraStatic->SetRotation(BattleManager::BattleCamera()->Owner().Rotation());
    }
    if (mCameraAnimation->IsActive() && mSkinnedMeshRenderer)
        mCameraAnimation->SetPosition(mSkinnedMeshRenderer->WorldBounds().Center());
}

void BattleIntroducePanel::ShowName(float timeScale)
{
    mTextAnimator->Owner().SetActive(true);
    // The scale is registered under this panel, and CoReturnToBattle removes it with the same key.
    BattleTimeManager::Instance()->SetTempTimeScale(timeScale, this);
}

// Switches on a camera that is part of the boss's model and returns it, or returns null if the
// model has none, in which case the caller uses the panel's own rig.
Ref<Camera> BattleIntroducePanel::SwitchOnOwnCamera(BattleActor& body)
{
    Ref<Camera> camera = body.GetInChildren<Camera>(true);
    if (!camera)
        return nullptr;
    if (body.mListBossAnimator.empty())
        camera->Owner().Parent()->SetActive(true);
    else
    {
        const int chosen = Random::Range(0, static_cast<int>(body.mListBossAnimator.size()));
        // Exactly one of the boss's camera animators is left active, so that they do not run
        // together. The camera with the same index is preferred; if there is none, the one found
        // first is kept.
        for (int index = 0; index < std::ssize(body.mListBossAnimator); ++index)
            body.mListBossAnimator[index]->Owner().SetActive(index == chosen);
        if (chosen < std::ssize(body.mListBossCamera) && body.mListBossCamera[chosen])
            camera = body.mListBossCamera[chosen];
    }
    camera->Owner().SetActive(true);
    camera->SetEnabled(true);
    return camera;
}

// Plays the entrance on the boss's own camera or the panel's rig, shows the name at the first hit,
// and returns to the battle once the name and the entrance have both finished.
Routine BattleIntroducePanel::CoWaitForAnimation()
{
    const Ref<BattleActor> body = mController->GetActor();
    const auto renderers = body->Owner().GetAllInChildren<ModelRenderer>();
    const auto skinned = std::ranges::find_if(renderers, [](const auto& renderer) { return renderer->IsSkinned(); });
    mSkinnedMeshRenderer = skinned == renderers.end() ? nullptr : *skinned;

    // A boss without an entrance animation shows its first attack instead.
    const std::string_view animation = FindAnimation(*body, kEntrance) ? kEntrance : "Attack01";
    body->SetAnimation(PlayableAnimation::AnimationHash(animation));

    const Ref<Camera> ownCamera = SwitchOnOwnCamera(*body);
    mCameraAnimation->SetActive(!ownCamera);
    if (!ownCamera && mSkinnedMeshRenderer)
    {
        const Vec3 extent = mSkinnedMeshRenderer->WorldBounds().HalfSize();
        // Fits the rig to the size of the boss: half-extents of 1, 2 and 1.5 give a scale of 0.7 *
        // 2 = 1.4.
        mCameraAnimation->SetLocalScale(Vec3(kRigScale * std::max({extent.x, extent.y, extent.z})));
        mCameraAnimation->SetRotation(body->Owner().Rotation());
    }
    UpdateCamera();
    co_await Seconds(TimeOfFirstHit(FindAnimation(*body, animation)));

    ShowName(1);
    // The second condition looks for the entrance alone, so when the attack is played instead, the
    // end of the text decides.
    co_await While([&] { return !mTextAnimator->IsFinished() || body->Animator->DefaultLayer.IsPlaying(kEntrance); });
    co_await CoReturnToBattle(kStagePause, ownCamera);
}

// Leaves the boss's animation as it is and looks from where the battle camera stands, with time
// slowed to a fifth while the name is shown.
Routine BattleIntroducePanel::CoWaitForAnimationRaid()
{
    mCameraStatic->SetActive(true);
    UpdateCamera();
    ShowName(kRaidTimeScale);
    co_await Until([this] { return mTextAnimator->IsFinished(); });
    co_await CoReturnToBattle(kRaidPause, nullptr);
}

Routine BattleIntroducePanel::CoReturnToBattle(float pause, Ref<Camera> ownCamera)
{
    co_await Seconds(pause);
    mController->GetActor()->SetAnimation(kNoAnimation);
    if (const Ref<ScreenTransitionManager> transitions = ScreenTransitionManager::Instance())
        transitions->ShowTransitionEffectBoss(kTransitionSeconds);
    // The transition gets a frame's start before the cameras are switched, so that the change
    // falls within it.
    co_await NextFrame();

    if (ownCamera)
        ownCamera->Owner().SetActive(false);
    BattleTimeManager::Instance()->RemoveTempTimeScale(this);
    // The two routines use different mounts, so all of them are switched off here, whichever were
    // in use.
    for (Object* shown : {&mTextAnimator->Owner(), &*mCameraAnimation, &*mCameraStatic})
        shown->SetActive(false);
    Close();
}
