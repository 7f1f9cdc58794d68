/*
 * Fills one slot from any of three kinds of skill record. Each `SetSkill` overload forgets the
 * previous record, stores the new one and hands a `Look` to `Draw`, which writes the texts and
 * loads the icon. The stored record is also what the tooltip getters return, so it decides both
 * the picture and the tooltip. A null record draws an empty `Look`, which passes on empty texts
 * and hides the icon.
 */
#include "souls/widgets/SkillSlot.h"

#include "core/assets/BundleNames.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Selectable.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/OptionalParts.h"

using DescriptionStringHelper::GetDescription;
using namespace OptionalParts;

REGISTER_COMPONENT(SkillSlot);

void SkillSlot::Describe(Members<SkillSlot>& m)
{
    m.Base<UiComponent>().Field(NAMED(mSkillIcon)).Optional(NAMED(mSkillName)).Optional(NAMED(mSkillLevel));
    m.Optional(NAMED(mSkillDescription)).Optional(NAMED(mSkillCoolTime)).Optional(NAMED(mCoolTimeRoot));
}

void SkillSlot::SetSkill(Shared<ProtoData::SkillProto> skill)
{
    // Drops the records of all three kinds: a slot that went from a passive to an active skill
    // would otherwise report both.
    Forget();
    mActiveProto = skill;
    if (!skill)
        return Draw({});
    Draw({.Icon = skill->sSkillIcon,
          .Name = StringTable::GetString(skill->iName),
          .Level = InterfaceUtility::FormatLevel(skill->iLevel),
          .Description = GetDescription(*skill),
          .CoolTime = StringTable::GetFormatString(StringConstants::SECONDS, {{"Second", skill->Cooldown}})});
}

void SkillSlot::SetSkill(Shared<ProtoData::PassiveProto> passive)
{
    Forget();
    mPassiveProto = passive;
    if (!passive)
        return Draw({});
    // `CoolTime` is left out and stays empty, so `SetCoolTimeString` hides the cooldown root.
    Draw({.Icon = passive->IconName,
          .Name = StringTable::GetString(StringConstants::SKILL_PASSIVE_NAME),
          .Level = InterfaceUtility::FormatLevel(passive->iLevel),
          .Description = GetDescription(*passive)});
}

void SkillSlot::SetSkill(Shared<ProtoData::LeaderSkillProto> skill)
{
    Forget();
    mLeaderSkillProto = skill;
    if (!skill)
        return Draw({});
    // Level and cooldown stay empty and replace what an earlier skill wrote there.
    Draw({.Icon = skill->sIconName,
          .Name = StringTable::GetString(StringConstants::SKILL_LEADER_NAME),
          .Description = GetDescription(*skill)});
}

void SkillSlot::Forget()
{
    mActiveProto = nullptr;
    mPassiveProto = nullptr;
    mLeaderSkillProto = nullptr;
}

void SkillSlot::Draw(Look look)
{
    SetNameString(std::move(look.Name));
    SetLevelString(std::move(look.Level));
    SetDescriptionString(std::move(look.Description));
    SetCoolTimeString(std::move(look.CoolTime));
    // Reads the stored records, so `SetSkill` has to store its record before it calls `Draw`.
    Show(mSkillIcon, IsTootipAvailable());
    CardPicture::Load(mSkillIcon, BundleNames::Icon_Skill, std::move(look.Icon));
}

void SkillSlot::SetLevelString(std::string text)
{
    SetText(mSkillLevel, std::move(text));
}

void SkillSlot::SetDescriptionString(std::string text)
{
    SetText(mSkillDescription, std::move(text));
}

void SkillSlot::SetNameString(std::string text)
{
    SetText(mSkillName, std::move(text));
}

void SkillSlot::SetCoolTimeString(std::string text)
{
    // Comes before the move below, after which `text` could no longer tell whether there was a
    // cooldown.
    Show(mCoolTimeRoot, !text.empty());
    SetText(mSkillCoolTime, std::move(text));
}

Ref<Selectable> SkillSlot::GetSelectableToDisable() const
{
    return Get<Selectable>();
}
