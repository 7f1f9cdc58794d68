/*
 * Shows the helper soul chosen for a stage, with its passive and active skills. Setup decides
 * whether there is a soul to show, then hands each skill's data to a skill slot through the
 * SetSkill overload for its type. The overloads share Show and Clear and keep the data they were
 * given, which the tooltip getters read later.
 */
#include "adventure/stages/PrepareBattleHelperFriendSlot.h"

#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/FriendData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"

REGISTER_COMPONENT(FriendSkillSlot);
REGISTER_COMPONENT(PrepareBattleHelperFriendSlot);

namespace
{
constexpr const char* kSkillIcons = "skillicons";

// Lets one slot class serve layouts that lack some labels: the optional ones are skipped when
// unbound.
void SetIfPresent(const Ref<Label>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}
} // namespace

void FriendSkillSlot::Describe(Members<FriendSkillSlot>& m)
{
    m.Field(NAMED(mSkillIcon)).Optional(NAMED(mSkillName)).Optional(NAMED(mSkillLevel));
    m.Optional(NAMED(mSkillDescription)).Optional(NAMED(mSkillCoolTime)).Optional(NAMED(mButton_Slot));
}

Ref<UiRect> FriendSkillSlot::GetRectTransform() const
{
    return Get<UiRect>();
}

Ref<Selectable> FriendSkillSlot::GetSelectableToDisable() const
{
    return mButton_Slot;
}

// The part the three skill kinds share. It leaves the cooldown alone, since active skills alone
// have one and set it after this call.
void FriendSkillSlot::Show(const std::string& level, const std::string& description, const std::string& name,
                           std::string icon)
{
    SetIfPresent(mSkillLevel, level);
    SetIfPresent(mSkillDescription, description);
    SetIfPresent(mSkillName, name);
    mSkillIcon->Owner().SetActive(true);
    // Routines still running on this slot are stopped before the new load starts, so that work
    // begun for the skill before can't carry on beside it.
    StopAllRoutines();
    InterfaceExtensionMethods::LoadImageAsync(this, mSkillIcon, kSkillIcons, std::move(icon));
}

// Empties the labels and hides the icon. The cooldown text is emptied only when asked, which the
// active overload does and the other two don't.
void FriendSkillSlot::Clear(bool withCooldown)
{
    SetIfPresent(mSkillLevel, {});
    SetIfPresent(mSkillDescription, {});
    SetIfPresent(mSkillName, {});
    if (withCooldown)
        SetIfPresent(mSkillCoolTime, {});
    mSkillIcon->Owner().SetActive(false);
}

// Each overload keeps its own data and nulls the other two, so at most one of the three is set.
// IsActiveSkill and the tooltip check rely on that. The argument has been moved from, so the
// member is tested instead.
void FriendSkillSlot::SetSkill(Shared<ProtoData::SkillProto> skill)
{
    mActiveProto = std::move(skill);
    mPassiveProto = nullptr;
    mLeaderSkillProto = nullptr;
    if (!mActiveProto)
        return Clear(true);
    Show(InterfaceUtility::FormatLevel(mActiveProto->iLevel), DescriptionStringHelper::GetDescription(*mActiveProto),
         StringTable::GetString(mActiveProto->iName), mActiveProto->sSkillIcon);
    SetIfPresent(mSkillCoolTime,
                 StringTable::GetFormatString(StringConstants::SECONDS, {{"Second", mActiveProto->Cooldown}}));
}

void FriendSkillSlot::SetSkill(Shared<ProtoData::PassiveProto> passive)
{
    mPassiveProto = std::move(passive);
    mActiveProto = nullptr;
    mLeaderSkillProto = nullptr;
    if (!mPassiveProto)
        return Clear(false);
    Show(InterfaceUtility::FormatLevel(mPassiveProto->iLevel), DescriptionStringHelper::GetDescription(*mPassiveProto),
         StringTable::GetString(StringConstants::SKILL_PASSIVE_NAME), mPassiveProto->IconName);
}

void FriendSkillSlot::SetSkill(Shared<ProtoData::LeaderSkillProto> leader)
{
    mLeaderSkillProto = std::move(leader);
    mActiveProto = nullptr;
    mPassiveProto = nullptr;
    if (!mLeaderSkillProto)
        return Clear(false);
    // A leader skill shows no level, so the empty text wipes one left by another skill.
    Show({}, DescriptionStringHelper::GetDescription(*mLeaderSkillProto),
         StringTable::GetString(StringConstants::SKILL_LEADER_NAME), mLeaderSkillProto->sIconName);
}

void PrepareBattleHelperFriendSlot::Describe(Members<PrepareBattleHelperFriendSlot>& m)
{
    m.Field(NAMED(mSoulSlot)).Field(NAMED(mPassive)).Field(NAMED(mSkillActive)).Field(NAMED(mText_UserName));
    m.Field(NAMED(mImage_NationId)).Field(NAMED(mText_SoulName)).Optional(NAMED(mEmptyHint));
}

// Fills the slot, or shows the empty hint. No helper, a helper without a soul and a soul without
// its data row all count as empty.
void PrepareBattleHelperFriendSlot::Setup(Shared<FriendData> helper)
{
    const Shared<BaseSoulData> soul = helper ? helper->CurrentSoulData : nullptr;
    const auto proto = soul ? soul->Proto() : nullptr;
    const bool shows = proto != nullptr;
    // Switches the passive slot's parent, and so hides whatever else sits under it.
    mPassive->Owner().Parent()->SetActive(shows);
    mText_UserName->Owner().SetActive(shows);
    mImage_NationId->Owner().SetActive(shows);
    mText_SoulName->Owner().SetActive(shows);
    if (mEmptyHint)
        mEmptyHint->SetActive(!shows);
    if (!shows)
        return mSoulSlot->Clear();

    mSoulSlot->Setup(soul);
    mPassive->SetSkill(DataManager::Passives().Find(proto->iPassive));
    // The first slot takes the first skill id and any later one the second. A lookup that gives
    // null clears its slot.
    for (size_t index = 0; index < mSkillActive.size(); ++index)
        mSkillActive[index]->SetSkill(DataManager::Skills().Find(index == 0 ? proto->iSkillID01 : proto->iSkillID02));
    mText_SoulName->SetText(StringTable::GetString(proto->iName));
    mText_UserName->SetText(helper->Name);
    mImage_NationId->SetSprite(StaticResourceManager::GetNationIcon(helper->Nation));
}
