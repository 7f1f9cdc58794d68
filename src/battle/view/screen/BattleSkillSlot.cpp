/*
 * Keeps one skill's button in step with its fighter: the cooldown's dimming and countdown, the
 * shine at its end, the grey icon of the dead and the mark on the skill queued next. Setup() comes
 * first, as it ties the slot to both and, in WORLD mode, starts the polling in OnUpdate() and the
 * listening for death. While the fighter is dead the polling changes nothing and OnDead() decides
 * the look. A tap writes the choice to the soul.
 */
#include "battle/view/screen/BattleSkillSlot.h"

#include "battle/fighters/SoulController.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/screen/BarFill.h"
#include "battle/view/screen/BattleSoulSlot.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shine.h"
#include "engine/ui/UiRect.h"
#include "ui/images/ImageLoading.h"

REGISTER_COMPONENT(BattleSkillSlot);

namespace
{
constexpr float kCooldownUpdateSeconds = 0.3f;
constexpr float kLeastShownCooldown = 0.1f;
} // namespace

void BattleSkillSlot::Describe(Members<BattleSkillSlot>& m)
{
    m.Field(NAMED(mSkillIconImage)).Field(NAMED(mSkillIconGray)).Field(NAMED(mCooldownDimImage));
    m.Field(NAMED(mShinyEffect)).Field(NAMED(mScheduledObject)).Field(NAMED(mtext_Cooltime));
    m.Action(NAMED(OnToggelScheduleSkill));
}

Ref<UiRect> BattleSkillSlot::GetRectTransform() const
{
    return Get<UiRect>();
}

Ref<Selectable> BattleSkillSlot::GetSelectableToDisable() const
{
    return Get<Selectable>();
}

void BattleSkillSlot::Setup(Shared<ProtoData::SkillProto> skill, BattleControllerBase& fighter)
{
    mProto = std::move(skill);
    mController = fighter;
    if (!mProto)
        return;

    mSpecialSkillIdx = DataManager::GetSpecialSkillIdx(mProto->ID);
    InterfaceExtensionMethods::LoadImage(*mSkillIconImage, BundleNames::Icon_Skill, mProto->sSkillIcon);
    // Copies the sprite the icon holds at this moment, so it has to come after the load.
    mSkillIconGray->SetSprite(mSkillIconImage->GetSprite());
    mSkillIconGray->Owner().SetActive(false);
    // In other modes the slot is a still icon, with no listener and no update scheduled.
    if (DataManager::ProtoDataMode != PROTO_DATA_MODE::WORLD)
        return;

    using DeadEventArgs = BattleControllerBase::DeadEventArgs;
    fighter.AddListener<DeadEventArgs>(this, [this](const DeadEventArgs& event) { OnDead(event.IsDead); });
    mNextCooldownUpdate = Time::UnscaledNow();
}

void BattleSkillSlot::OnUpdate()
{
    // Unscaled time keeps the refresh rate the same whatever the battle's speed.
    if (!mNextCooldownUpdate || Time::UnscaledNow() < *mNextCooldownUpdate)
        return;
    mNextCooldownUpdate = Time::UnscaledNow() + kCooldownUpdateSeconds;
    UpdateCooldown();
}

void BattleSkillSlot::UpdateCooldown()
{
    if (!mController || !mController->CurrentBattleGroup || mController->IsDead())
        return;

    // The cooldown may run under the skill's own ID or under its special skill's; an index of 0
    // means there is none to try.
    auto cooldown = mController->Cooldowns.TryGetCooldown(mProto->ID);
    if (!cooldown && mSpecialSkillIdx != 0)
        cooldown = mController->Cooldowns.TryGetCooldown(mSpecialSkillIdx);
    // Stores the new state and tests the old one, so the shine plays once, on the update that
    // finds the cooldown gone.
    if (std::exchange(mWasInCooldown, cooldown.has_value()) && !cooldown)
        mShinyEffect->Play();

    const float now = mController->CurrentBattleGroup->BattleTime;
    mCooldownDimImage->SetFillAmount(cooldown ? BarFill::CooldownLeft(*cooldown, now) : 0);
    mtext_Cooltime->Owner().SetActive(mWasInCooldown);
    if (!cooldown)
        return;
    // A cooldown that is still running never reads 0.0, as one that a wave's start has just shortened could.
    const float remaining = std::max(cooldown->EndTime - now, kLeastShownCooldown);
    // Whole seconds from 1 up, tenths below: 3.4 reads "3" and 0.44 reads "0.4".
    mtext_Cooltime->SetText(ToText(remaining, remaining >= 1 ? "F0" : "F1"));
}

// Also undoes itself on a revival. The countdown then returns if a cooldown was running at the
// last update before death.
void BattleSkillSlot::OnDead(bool isDead)
{
    mSkillIconImage->Owner().SetActive(!isDead);
    mCooldownDimImage->Owner().SetActive(!isDead);
    mSkillIconGray->Owner().SetActive(isDead);
    mtext_Cooltime->Owner().SetActive(!isDead && mWasInCooldown);
    mScheduledObject->SetActive(!isDead && mController->NextSkill == mProto);
}

bool BattleSkillSlot::IsNext() const
{
    const auto& next = mController->NextSkill;
    return next && (next == mProto || next->ID == mSpecialSkillIdx);
}

// The mark is for a choice made by hand, so it stays hidden while the soul picks its own skills.
void BattleSkillSlot::OnChangeNextSkill()
{
    if (const Ref<SoulController> soul = mController.As<SoulController>())
        mScheduledObject->SetActive(!soul->AutoSkill && !soul->IsDead() && IsNext());
}

// Tapping the skill that is already next cancels it.
void BattleSkillSlot::OnToggelScheduleSkill()
{
    const Ref<SoulController> soul = mController.As<SoulController>();
    if (!soul)
        return;

    Shared<ProtoData::SkillProto> next;
    if (IsNext())
        soul->FixedSkillIndex = 0;
    else if (const auto known = std::ranges::find(soul->Skills, mProto); known != soul->Skills.end())
    {
        // Counted from 1, as 0 stands for no fixed skill: the third in Skills gives 3.
        soul->FixedSkillIndex = static_cast<int>(known - soul->Skills.begin()) + 1;
        next = mProto;
    }
    soul->SetNextSkill(next);
    GetInParents<BattleSoulSlot>()->SetChangeSkillIcon();
}
