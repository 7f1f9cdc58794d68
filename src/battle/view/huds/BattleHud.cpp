/*
 * Drives the display above one fighter, from Setup to Clear. Setup binds it to the fighter, copies
 * what stays fixed, such as level and element, and subscribes to the fighter's speech. From then
 * on each late update moves the bar toward the current health, follows the fighter on the screen
 * and ends a finished speech. Effects arrive from outside through OnEffectAdd and OnEffectRemove,
 * which redraw the icons.
 */
#include "battle/view/huds/BattleHud.h"

#include "battle/fighters/MonsterFighterBase.h"
#include "battle/fighters/SoulController.h"
#include "battle/model/BattleGroup.h"
#include "battle/modes/CharacterDefence.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/huds/FieldProjection.h"
#include "battle/view/huds/HudCanvasBase.h"
#include "battle/view/screen/BarFill.h"
#include "core/assets/StaticResourceManager.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(BattleHud);
REGISTER_COMPONENT(SoulHud);

namespace
{
// Per second of real time.
constexpr float kBarGlide = 5;
} // namespace

void BattleHud::Describe(Members<BattleHud>& m)
{
    m.Field(NAMED(mMaskImage)).Field(NAMED(mFillImage)).Field(NAMED(mAttributeImage)).Field(NAMED(mLevelText));
    m.Optional(NAMED(mNameText)).Field(NAMED(mNormalSpeechBG)).Field(NAMED(mShoutSpeechBG));
    m.Field(NAMED(mSpeechObject)).Field(NAMED(mSpeechImage)).Field(NAMED(mSpeechText)).Field(NAMED(mSpeechAnimator));
    m.Field(NAMED(mBattleEffectIcons));
}

void BattleHud::Setup(BattleControllerBase& fighter, Color barColor, HudCanvasBase& canvas)
{
    // Comes first, because the icons drawn further down are fetched through the canvas.
    mHudCanvas = canvas;
    mController = fighter;
    mHudHeight = fighter.GetActor()->HudHeight;
    mSpeaker = fighter.GetActor()->EventPlayer;
    if (mSpeaker)
        mSpeaker->OnSpeech.Subscribe(this, &BattleHud::ShowSpeech);

    mLevelText->SetText(ToText(fighter.Level));
    // A guardian has neither a level nor an element of its own, so its bar stands without their badge.
    mLevelText->Owner().Parent()->SetActive(!fighter.IsDefenceObj);
    mAttributeImage->SetSprite(StaticResourceManager::Instance()->AttributeBGs[fighter.Elemental]);
    ShowName(fighter);
    mFillImage->SetColor(barColor);
    // A reused display still has its last fighter's fill; from 0 the bar grows to the new one's
    // health.
    mMaskImage->SetFillAmount(0);
    // Effects that the fighter gained before it had a display were never announced to this one.
    for (int index = 0; index < fighter.BattleEffects.Count(); ++index)
        OnEffectAdd(fighter.BattleEffects.GetEffect(index)->Proto);
    mSpeechObject->SetActive(false);
    FollowFighter();
}

void BattleHud::ShowName(const BattleControllerBase& fighter)
{
    if (!mNameText)
        return;
    const auto* soul = dynamic_cast<const SoulController*>(&fighter);
    const auto* monster = dynamic_cast<const MonsterFighterBase*>(&fighter);
    // A fighter that is neither soul nor monster looks up the string id 0.
    const int nameId = soul ? soul->SoulData()->Proto()->iName : monster ? monster->MonsterProto()->iName : 0;
    mNameText->SetText(StringTable::GetString(nameId));
    mNameText->SetEnabled(soul && DrawsSoulNames());
}

// Needs an earlier Setup, as redrawing the emptied icons still uses the canvas. Without a fighter,
// OnLateUpdate then does nothing.
void BattleHud::Clear()
{
    if (mSpeaker)
        mSpeaker->OnSpeech.Unsubscribe(this);
    mSpeaker = nullptr;
    mController = nullptr;
    mBattleEffects.clear();
    RefreshEffectIcons();
}

void BattleHud::OnEffectAdd(const Shared<ProtoData::BattleEffectProto>& effect)
{
    // An effect that is already listed keeps its place and gets no second icon.
    if (std::ranges::count(mBattleEffects, effect) == 0)
        mBattleEffects.push_back(effect);
    RefreshEffectIcons();
}

void BattleHud::OnEffectRemove(const Shared<ProtoData::BattleEffectProto>& effect)
{
    EffectIcons::RemoveFirst(mBattleEffects, effect);
    RefreshEffectIcons();
}

void BattleHud::ShowSpeech(int stringId, bool isShout)
{
    mSpeechImage->SetSprite(isShout ? mShoutSpeechBG : mNormalSpeechBG);
    mSpeechText->SetTextId(stringId);
    // Brings the speaker in front of the displays beside it.
    Owner().MoveToLastSibling();
    // Starts its animation over.
    mSpeechObject->SetActive(false);
    mSpeechObject->SetActive(true);
}

void BattleHud::ReportHealth(const BattleControllerBase& fighter) const
{
    // Only a guardian's health is reported, and only while its group has a defence mode.
    if (!fighter.IsDefenceObj || !fighter.CurrentBattleGroup)
        return;
    if (const Ref<CharacterDefence> mode = fighter.CurrentBattleGroup->CharacterDefenceMode)
        mode->SetDefenceObjHP(fighter.IsPlayer, fighter.CurrentHp);
}

void BattleHud::OnLateUpdate()
{
    if (!mController)
        return;
    ReportHealth(*mController);
    const float health = BarFill::Share(mController->CurrentHp, mController->MaxHp);
    // Covers a share of the remaining gap each frame, so the bar slows as it nears its goal. In a
    // frame of 0.02 s the share is 0.02 * 5 = 0.1: a bar at 1.0 with health at 0.4 moves to 0.94.
    mMaskImage->SetFillAmount(Math::Lerp(mMaskImage->FillAmount(), health, Time::UnscaledDelta() * kBarGlide));
    FollowFighter();
    if (mSpeechObject->IsActive() && mSpeechAnimator->IsFinished())
        mSpeechObject->SetActive(false);
}

// Requires a bound fighter; Setup calls it after binding, and OnLateUpdate after its check.
void BattleHud::FollowFighter()
{
    Owner().SetPosition(FieldProjection::ToScreen(mController->Position() + Vec3(0, mHudHeight, 0)));
}
