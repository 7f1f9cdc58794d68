/*
 * Fills one team card from a soul or a prototype and passes pointer events over it to the
 * formation window. Setup stores the soul in SoulData before anything else, and the later calls
 * for cost, selection and synergy read it from there, so they follow the soul of the last Setup.
 * The popup type has to be set before Setup, which hands it to the illustrated card.
 * SetupWithProto leaves SoulData as it was. The drag element takes the card from its own object
 * and looks for the window among its parents.
 */
#include "souls/team/TeamSoulSlot.h"

#include "battle/rules/DefenceCosts.h"
#include "core/state/DataManager.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/team/TeamSettingPanel.h"
#include "souls/widgets/EventStatSlots.h"
#include "souls/widgets/IllustSoulSlot.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/Grayscale.h"

REGISTER_COMPONENT(TeamSoulSlot);
REGISTER_COMPONENT(TeamSoulSlotDragElement);

void TeamSoulSlot::Describe(Members<TeamSoulSlot>& m)
{
    m.Optional(NAMED(mSoulSlot)).Optional(NAMED(mIllustSoulSlot)).Optional(NAMED(onFrame)).Optional(NAMED(plusImg));
    m.Optional(NAMED(mActive1Slot)).Optional(NAMED(mActive2Slot)).Optional(NAMED(mEventStatSlots));
    m.Optional(NAMED(txtBattlePower)).Optional(NAMED(mSynergyInfo)).Optional(NAMED(btnRemoveTeamMember));
    m.Optional(NAMED(btnInfo)).Optional(NAMED(grayscale)).Optional(NAMED(mDefenseCost));
    m.Optional(NAMED(mText_DefenseCost));
}

void TeamSoulSlot::Setup(Shared<BaseSoulData> soul, StageType stageType, bool onSelected, bool isDefaultGrade,
                         bool upgrade, bool)
{
    SoulData = soul;
    if (mSoulSlot)
    {
        mSoulSlot->SetStageType(stageType);
        mSoulSlot->Setup(soul, isDefaultGrade, upgrade);
        // Only an empty place is lit here: with onSelected true and a soul given, the highlight is
        // still turned off.
        mSoulSlot->SetSelected(onSelected && !soul);
    }
    OptionalParts::Show(plusImg, !soul);
    if (mIllustSoulSlot)
        mIllustSoulSlot->Setup(soul, upgrade, mPopupType);

    // An empty place runs the loop too, with null skills, so a reused card hides the skill slots
    // of its former soul.
    for (const auto& [slot, skill] : {std::pair{mActive1Slot, soul ? soul->ActiveSkill_1() : nullptr},
                                      std::pair{mActive2Slot, soul ? soul->ActiveSkill_2() : nullptr}})
    {
        if (!slot)
            continue;
        slot->Owner().SetActive(soul != nullptr);
        slot->SetSkill(skill);
    }

    if (mEventStatSlots)
    {
        // Switched on before the slots' own Setup, which has the last word and hides them again
        // when the soul has no bonus for this stage type.
        mEventStatSlots->Owner().SetActive(soul != nullptr);
        if (soul)
            mEventStatSlots->Setup(*soul->Proto(), stageType);
    }

    // For an empty place the label's parent is hidden and the text is left alone, so the old
    // figure stays in it until the next soul.
    OptionalParts::ShowParent(txtBattlePower, soul != nullptr);
    if (soul)
        OptionalParts::SetText(txtBattlePower, InterfaceUtility::FormatCurrency(StatusHelper::GetBattlePower(*soul)));
}

void TeamSoulSlot::HideAddMark()
{
    OptionalParts::Show(plusImg, false);
}

void TeamSoulSlot::SetupWithProto(Shared<ProtoData::SoulProto> proto, bool illust, bool stand)
{
    // A card with no illustrated part falls back to the small one, even when illust is true.
    if (illust && mIllustSoulSlot)
        mIllustSoulSlot->Setup(std::move(proto), stand);
    else if (mSoulSlot)
        mSoulSlot->Setup(std::move(proto));
}

void TeamSoulSlot::SetupCostUI(bool show)
{
    if (!mDefenseCost)
        return;
    // An empty place shows no cost, whatever the caller asks for.
    mDefenseCost->SetActive(show && SoulData);
    if (show && SoulData)
        OptionalParts::SetText(mText_DefenseCost, std::to_string(GetSoulDefenseCost(*SoulData)));
}

int TeamSoulSlot::GetSoulDefenseCost(const BaseSoulData& soul)
{
    return DefenceCosts::TowerDefence(soul);
}

void TeamSoulSlot::SetupElement(Enumerations::ElementalType element)
{
    if (mSoulSlot)
        mSoulSlot->SetupElement(element);
}

void TeamSoulSlot::SetupItemData(ItemMap items)
{
    if (mSoulSlot)
        mSoulSlot->SetItemData(std::move(items));
}

void TeamSoulSlot::SetSelected(bool selected)
{
    if (mSoulSlot)
        mSoulSlot->SetSelected(selected);
    // Both buttons need a soul, so selecting an empty place lights it without showing them.
    OptionalParts::Show(btnRemoveTeamMember, selected && SoulData);
    OptionalParts::Show(btnInfo, selected && SoulData);
}

void TeamSoulSlot::Glow(bool on)
{
    OptionalParts::Show(onFrame, on);
}

void TeamSoulSlot::Grayscale(bool on)
{
    if (grayscale)
        grayscale->SetEnabled(on);
}

void TeamSoulSlot::SetupSynergyInfo(const SynergyMap* synergies)
{
    if (mSynergyInfo)
        mSynergyInfo->Setup(SoulData, synergies);
}

void TeamSoulSlot::UnloadImage()
{
    // The card keeps its images while its popup closes; recycling a card stops its pending loads anyway.
}

void TeamSoulSlotDragElement::Describe(Members<TeamSoulSlotDragElement>& m)
{
    m.Field(NAMED(index));
}

void TeamSoulSlotDragElement::OnCreate()
{
    soulSlot = Get<TeamSoulSlot>();
}

Ref<TeamSettingPanel> TeamSoulSlotDragElement::Panel()
{
    // Looked up at the first pointer event and then kept. The handlers use the result unchecked,
    // so the element must lie under a TeamSettingPanel.
    if (!parent)
        parent = GetInParents<TeamSettingPanel>();
    return parent;
}

void TeamSoulSlotDragElement::OnPointerEnter(const PointerEvent&)
{
    Panel()->EnterSlot(soulSlot);
}

void TeamSoulSlotDragElement::OnPointerExit(const PointerEvent&)
{
    Panel()->ExitSlot(soulSlot);
}

void TeamSoulSlotDragElement::OnPointerClick(const PointerEvent&)
{
    Panel()->OnPointerClickTeamSlot(soulSlot, index);
}
