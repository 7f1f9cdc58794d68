/*
 * Shows the friend's soul as waiting, in battle or fallen: Setup draws the face with the mark off,
 * and OnSpawn lights the mark and subscribes to the fighter, whose events then drive the look.
 */
#include "battle/view/screen/BattleFriendSoulSlot.h"

#include "battle/fighters/SoulController.h"
#include "core/assets/BundleNames.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Label.h"
#include "ui/widgets/Grayscale.h"

REGISTER_COMPONENT(BattleFriendSoulSlot);

void BattleFriendSoulSlot::Describe(Members<BattleFriendSoulSlot>& m)
{
    m.Base<SoulFace>().Field(NAMED(mActiveMark)).Field(NAMED(mDeadEffect));
}

void BattleFriendSoulSlot::Setup(const BaseSoulData& soul)
{
    mActiveMark->SetActive(false);
    ShowFace(*soul.Proto(), BundleNames::Face_Round());
    mLevelText->SetText(ToText(soul.Level));
    mDeadEffect->SetEnabled(false);
}

void BattleFriendSoulSlot::OnSpawn(SoulController& fighter)
{
    mActiveMark->SetActive(true);
    fighter.OnStarted.Subscribe(this, &BattleFriendSoulSlot::OnFighterStarted);
    fighter.OnDead.Subscribe(this, &BattleFriendSoulSlot::OnFighterDead);
}

// Takes away only the grey look; the mark is lit by OnSpawn, not here.
void BattleFriendSoulSlot::OnFighterStarted()
{
    mDeadEffect->SetEnabled(false);
}

void BattleFriendSoulSlot::OnFighterDead()
{
    mActiveMark->SetActive(false);
    mDeadEffect->SetEnabled(true);
}
