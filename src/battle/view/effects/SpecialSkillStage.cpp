/*
 * Sets the stage for a special skill and clears it again, driven by two actor events. Begin notes
 * the caster's soul, lets the camera follow the caster and calls Show(true); End returns the
 * camera to its animation and calls Show(false). Show serves both directions with one flag.
 */
#include "battle/view/effects/SpecialSkillStage.h"

#include "battle/fighters/ActorEvents.h"
#include "battle/fighters/SoulController.h"
#include "battle/flows/BattleManager.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/cameras/BattleCameraAnimator.h"
#include "battle/view/huds/BattleHudCanvas.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleSoulSlot.h"
#include "engine/gfx/Camera.h"

REGISTER_COMPONENT(SpecialSkillStage);

void SpecialSkillStage::Describe(Members<SpecialSkillStage>& m)
{
    m.Base<Component>().Optional(NAMED(mBackdrop));
}

void SpecialSkillStage::OnCreate()
{
    ActorEvents::SpecialActionStarted.Subscribe(this, &SpecialSkillStage::Begin);
    ActorEvents::SpecialActionEnded.Subscribe(this, &SpecialSkillStage::End);
}

void SpecialSkillStage::Begin(BattleBody& caster)
{
    const Ref<SoulController> soul = caster.Controller.As<SoulController>();
    // Kept after Begin, since End is told no caster and must reset the same soul's button and
    // slot.
    mSoulId = soul ? soul->SoulData()->ProtoID : 0;
    BattleManager::Instance()->PlayCamera(BattleCameraAnimator::Mode::FollowTarget, caster.Owner());
    Show(true);
}

void SpecialSkillStage::End()
{
    BattleManager::Instance()->PlayCamera(BattleCameraAnimator::Mode::Animate);
    Show(false);
}

void SpecialSkillStage::Show(bool isStaged)
{
    BattleRootPanel& screen = *BattleManager::Instance()->RootUIPanel();
    screen.SetActiveTopUI(!isStaged);
    screen.SetSkillCutScene(false, 0, 0);
    // A caster that is no soul has the id 0, and no button or slot is touched for it.
    if (mSoulId != 0)
    {
        screen.SetSkillButtonAction(isStaged, mSoulId);
        if (const Ref<BattleSoulSlot> slot = screen.GetSpecialSkillPoint(mSoulId))
            slot->SetSpecialEffect(isStaged);
    }
    BattleHudCanvas::Instance()->HideHudUI(isStaged);
    BattleHudCanvas::Instance()->SetAllOnOffHudVisibhle(!isStaged);

    // The mask has one bit per layer: a layer number of 5, say, would give 1 << 5 = 32.
    const uint32_t casterOnly = 1u << PlayableAnimation::PlayableAnimator::SpecialSkillLayer();
    BattleManager::BattleCamera()->CullingMask = isStaged ? casterOnly : Layers::kAll;
    if (mBackdrop)
        mBackdrop->SetActive(isStaged);
}
