/*
 * Fills one tooltip from an item, a skill or a plain text. The source's interface picks the Setup,
 * which first resets the parts, then writes its own and finally presents the result. That order
 * matters: the reset clears what the last source left, and the layout can be measured only once
 * the texts are in. Items branch further by their prototype's class, and equipment also by whether
 * the player owns a copy.
 */
#include "items/widgets/ItemSkillTooltip.h"

#include "core/state/DataManager.h"
#include "core/state/ItemLookup.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "items/widgets/InfoItemBase.h"
#include "items/widgets/ItemPropertySlot.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/tooltips/ToolTipSources.h"
#include "ui/widgets/ItemSlot.h"

using DescriptionStringHelper::BuildPropertyString;
using namespace Enumerations;
using namespace OptionalParts;
using namespace ProtoData;

REGISTER_COMPONENT(ItemSkillTooltip);

namespace
{
bool IsBooster(const UsableItemProto& item)
{
    using enum UsableItemType;
    return item.eSubType == EXP_BOOSTER || item.eSubType == ITEM_BOOSTER || item.eSubType == CARD_BOOSTER;
}

std::string DescriptionOf(const ItemProto& proto)
{
    const auto* usable = dynamic_cast<const UsableItemProto*>(&proto);
    // The cast gives null for items that are not usable ones; these, and boosters without a
    // description, take the text as it stands.
    if (!usable || !IsBooster(*usable) || proto.iDescription == 0)
        return StringTable::GetString(proto.iDescription);
    // The first parameter is in minutes and the text wants whole hours: 120 gives 2, and 90 is cut
    // to 1.
    const int hours = static_cast<int>(TimeSpan::FromMinutes(usable->IntParameter(0)).TotalHours());
    return StringTable::GetFormatString(proto.iDescription, {{"Time", hours}});
}

std::string OptionText(ItemPropertyType type, float value)
{
    return type != ItemPropertyType::None ? BuildPropertyString(type, value) : "";
}

// From the plainest copy to a legendary one.
std::string MainOptionRange(const EquipmentItemProto& proto)
{
    // The bonus that a legendary copy adds to the lowest roll. A lowest roll of 100 and a bonus of
    // 50 give a range from 100 to 150.
    const int bonus = DataManager::EquipMainStatAdd().GetAddedMainPropertyValue(
        proto.eSubType, proto.Tier, static_cast<int>(ItemGradeType::Legend));
    return BuildPropertyString(proto.MainPropertyType, static_cast<float>(proto.MainPropertyRollMin),
                               static_cast<float>(proto.MainPropertyRollMin + bonus));
}
} // namespace

void ItemSkillTooltip::Describe(Members<ItemSkillTooltip>& m)
{
    m.Base<ToolTipBase>().Field(NAMED(mItemSlot)).Field(NAMED(mSkillSlot)).Field(NAMED(mItemIconInfoRoot));
    m.Field(NAMED(mItemName)).Field(NAMED(mDescription)).Field(NAMED(mRightText));
    m.Field(NAMED(mItemInfoRoot)).Field(NAMED(mGradeText)).Field(NAMED(mMainOptionText)).Field(NAMED(mSubOptionText));
    m.Field(NAMED(mPropertyRoot)).Field(NAMED(mPropertiesSlots));
}

void ItemSkillTooltip::Setup(const ItemRepresentation& item)
{
    const auto proto = ItemLookup::ProtoOf(item);
    // A card piece may lack a prototype, so only other items are given up here. They leave before
    // Present, so no animation plays.
    if (!proto && !item.IsCardPiece)
        return Reset(Icon::None);

    Reset(Icon::Item);
    mItemSlot->Setup(item);
    mItemName->SetTextId(ItemLookup::NameIdOf(item));
    // Card pieces share one fixed description and skip the branch that dereferences the prototype.
    if (item.IsCardPiece)
        ShowText(mDescription, StringTable::GetString(StringConstants::CARDPIECE_DESCRIPTION));
    else
        SetupItemInternal(ItemLookup::OwnedItemOf(item), *proto, item.Count);
    Present();
}

void ItemSkillTooltip::Setup(std::string title, std::string description)
{
    Reset(Icon::None);
    mItemName->SetText(std::move(title));
    ShowText(mDescription, std::move(description));
    Present();
}

void ItemSkillTooltip::Setup(Shared<SkillProto> skill)
{
    Reset(Icon::Skill);
    mSkillSlot->SetSkill(std::move(skill));
    Present();
}

void ItemSkillTooltip::Setup(Shared<LeaderSkillProto> skill)
{
    Reset(Icon::Skill);
    mSkillSlot->SetSkill(std::move(skill));
    Present();
}

void ItemSkillTooltip::Setup(Shared<PassiveProto> passive)
{
    Reset(Icon::Skill);
    mSkillSlot->SetSkill(std::move(passive));
    Present();
}

void ItemSkillTooltip::Reset(Icon icon)
{
    // Must come before the labels are cleared, because the skill slot writes into the name and the
    // description.
    mSkillSlot->SetSkill(Shared<SkillProto>());
    Show(mItemIconInfoRoot, icon != Icon::None);
    Show(mItemSlot, icon == Icon::Item);
    Show(mSkillSlot, icon == Icon::Skill);
    Show(mItemInfoRoot, false);
    Show(mPropertyRoot, false);
    mItemName->SetText("");
    for (const Ref<Label>& label : {mDescription, mRightText, mGradeText, mMainOptionText, mSubOptionText})
        ShowText(label, "");
    // After the loop, which treats the description like the other texts: a skill needs it visible,
    // as its slot writes the text without showing the label here.
    Show(mDescription, icon == Icon::Skill);
}

// Call last, when the texts are set: the layout is rebuilt from them, and the animation then
// starts from full scale.
void ItemSkillTooltip::Present()
{
    Owner().SetLocalScale(Vec3(1));
    GetRect().RebuildLayout();
    PlayAnimation();
}

void ItemSkillTooltip::SetupItemInternal(const Shared<ItemData>& owned, const ItemProto& proto, int count)
{
    // A single copy shows no count. Equipment replaces this text with its required level.
    if (count > 1)
        ShowText(mRightText, "x" + InterfaceUtility::FormatCurrency(count));

    if (const auto* equipment = dynamic_cast<const EquipmentItemProto*>(&proto))
        ShowEquipment(owned, *equipment);
    else if (const auto* costume = dynamic_cast<const CostumeItemProto*>(&proto))
        ShowCostume(*costume);
    else if (const auto* rune = dynamic_cast<const RuneItemProto*>(&proto))
        ShowText(mMainOptionText, OptionText(rune->MainProperty.Type, rune->MainProperty.Value));
    else
        return ShowText(mDescription, DescriptionOf(proto));
    Show(mItemInfoRoot, true);
}

// Without an owned copy there are no rolled figures: the grade falls back to Normal and the main
// option becomes a range. The property group then stays hidden, as Reset left it.
void ItemSkillTooltip::ShowEquipment(const Shared<ItemData>& owned, const EquipmentItemProto& proto)
{
    ShowText(mRightText,
             Format("{0} {1}", StringTable::GetString(StringConstants::EQUIPITEM_LEVEL), proto.MinEquipLevel));
    Show(mGradeText, true);
    InfoItemBase::ShowGrade(*mGradeText, owned ? owned->GradeType() : ItemGradeType::Normal);
    if (!owned)
        return ShowText(mMainOptionText, MainOptionRange(proto));

    ShowText(mMainOptionText, OptionText(proto.MainPropertyType, static_cast<float>(owned->MainPropertyValue())));
    if (owned->SubPropertyType != ItemPropertyType::None)
        ShowText(mSubOptionText, BuildPropertyString(owned->SubPropertyType, owned->SubPropertyValue()));
    ItemPropertySlot::ShowProperties(mPropertiesSlots, *owned);
    // Without properties the whole group hides, not just its lines.
    Show(mPropertyRoot, owned->GetPropertiesCount() > 0);
}

void ItemSkillTooltip::ShowCostume(const CostumeItemProto& proto)
{
    Ref<Label> label = mMainOptionText;
    // The exchange hands out the current label and leaves the sub option's for later rounds: the
    // first property goes to the main label, the second to the sub label, and a third would
    // overwrite the second.
    for (const auto& [type, value] : proto.MainProperties)
        ShowText(std::exchange(label, mSubOptionText), OptionText(type, value));
    ShowText(mDescription, DescriptionOf(proto));
}

// The first match wins, so a source that is both an item and a text shows as an item. A source of
// none of these kinds changes nothing.
void ItemSkillTooltip::Fill(const IToolTipElementBase& source)
{
    if (const auto* item = dynamic_cast<const IToolTipItem*>(&source))
        Setup(item->GetItemRepresentation());
    else if (const auto* skill = dynamic_cast<const IToolTipSkill*>(&source))
        ShowSkill(*skill);
    else if (const auto* text = dynamic_cast<const IToolTipString*>(&source))
        Setup(text->GetTitle(), text->GetDescription());
}

void ItemSkillTooltip::ShowSkill(const IToolTipSkill& source)
{
    // A skill that is neither active nor a leader skill is taken as passive.
    if (source.IsActiveSkill())
        Setup(source.GetActiveSkillProto());
    else if (source.IsLeaderSkill())
        Setup(source.GetLeaderSkillProto());
    else
        Setup(source.GetPassiveSkillProto());
}
