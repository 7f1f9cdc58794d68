/*
 * Fills the illustrated card either from an owned soul or from a bare prototype. Both Setup
 * overloads store their source and then call ShowPrototype for what the two share: picture, names,
 * element, class and skills. Each then adds its own part: an owned soul brings its grade, level
 * and perhaps attributions, a prototype its default grade with grade text and frame. A null source
 * goes to Clear, which drops both sources and hides the card's root.
 */
#include "souls/widgets/IllustSoulSlot.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/ui/RawImage.h"
#include "souls/widgets/SkillSlot.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/CardPicture.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/PlayerChecks.h"

using Category = Enumerations::ESoulAttributionCategory;
using namespace OptionalParts;

REGISTER_COMPONENT(IllustSoulSlot);

namespace
{
void ShowProperty(Label& name, Label& amount, Category category, Enumerations::ItemPropertyType property)
{
    name.SetText(DescriptionStringHelper::GetPropertyName(property));
    amount.SetText(DescriptionStringHelper::GetAttributionValue(category, property));
}
} // namespace

void IllustSoulSlot::Describe(Members<IllustSoulSlot>& m)
{
    m.Base<SoulCard>().Optional(NAMED(mSlotRoot)).Optional(NAMED(mIllustImage)).Optional(NAMED(mStand));
    m.Optional(NAMED(mObj_Stars)).Optional(NAMED(mNameText)).Optional(NAMED(mClassName));
    m.Optional(NAMED(mGradeTextImage)).Optional(NAMED(mFrame)).Optional(NAMED(mSkillGroup_01));
    m.Optional(NAMED(mSpecial1Slot)).Optional(NAMED(mSpecial2Slot));
    m.Optional(NAMED(mActive1Slot)).Optional(NAMED(mActive2Slot)).Optional(NAMED(mObjPassiveSkill));
    m.Optional(NAMED(mAtkPropertyText)).Optional(NAMED(mAtkPropertyValue));
    m.Optional(NAMED(mDefPropertyText)).Optional(NAMED(mDefPropertyValue));
}

void IllustSoulSlot::Setup(Shared<BaseSoulData> soulData, bool upgrade, PopupType popupType)
{
    mPopupType = popupType;
    if (!soulData)
        return Clear();

    mSoulData = std::move(soulData);
    mSoulProto = mSoulData->Proto();
    ShowPrototype();
    InterfaceUtility::EnableGradeStar(mObj_Stars, mSoulData->Grade, upgrade);
    // The same card may have shown a prototype before, whose grade text and frame do not belong on
    // an owned soul.
    Show(mGradeTextImage, false);
    Show(mFrame, false);
    // The card has the room for the level as every window writes it, in the words of the skills beside it.
    ShowLevel(InterfaceUtility::FormatLevel(mSoulData->Level), InterfaceUtility::GetSoulLevelColor(*mSoulData));
    // This has to follow ShowPrototype, which hides the attribution rows. With popup type Null
    // they stay hidden.
    if (popupType != PopupType::Null)
        SetPropertyValue();
}

void IllustSoulSlot::Setup(Shared<ProtoData::SoulProto> protoData, bool)
{
    if (!protoData)
        return Clear();

    // Dropping the owned soul makes a later SetPropertyValue stop early instead of showing the
    // attributions of the previous one.
    mSoulData = nullptr;
    mSoulProto = std::move(protoData);
    ShowPrototype();
    // A prototype has no grade or level of its own, so the stars show its default grade and the
    // level is hidden.
    const int grade = mSoulProto->iDefaultGrade;
    InterfaceUtility::EnableGradeStar(mObj_Stars, grade, false);
    HideLevel();
    const auto resources = StaticResourceManager::Instance();
    SetSprite(mGradeTextImage, resources->GetGradeTextSprite(grade, true));
    SetSprite(mFrame, resources->GetGradeTextSpriteFrame(grade));
    Show(mGradeTextImage, true);
    Show(mFrame, true);
}

void IllustSoulSlot::Clear()
{
    mSoulData = nullptr;
    mSoulProto = nullptr;
    Show(mSlotRoot, false);
}

void IllustSoulSlot::ShowPrototype()
{
    const ProtoData::SoulProto& soul = *mSoulProto;
    Show(mSlotRoot, true);
    CardPicture::Load(mIllustImage, mStand ? BundleNames::Illust_Stand() : BundleNames::Illust(), soul.sResourceName);
    ShowElementAndClass(soul);
    SetText(mNameText, StringTable::GetString(soul.iName));
    SetText(mClassName, StringTable::GetString(StringConstants::CLASS_NAMES.at(soul.eClassType)));
    InterfaceUtility::SetActive(mObjPassiveSkill, false);

    const auto leader = DataManager::LeaderSkills().Find(soul.iLeaderSkillID);
    const auto passive = DataManager::Passives().Find(soul.iPassive);
    // The group is hidden only when both special slots exist and neither skill was found. A card
    // lacking either slot keeps the group visible, even for a soul with no leader skill or
    // passive.
    Show(mSkillGroup_01, leader || passive || !mSpecial1Slot || !mSpecial2Slot);
    if (mSpecial1Slot)
        mSpecial1Slot->ShowIfAny(leader);
    if (mSpecial2Slot)
        mSpecial2Slot->ShowIfAny(passive);
    if (mActive1Slot)
        mActive1Slot->SetSkill(DataManager::Skills().Find(soul.iSkillID01));
    if (mActive2Slot)
        mActive2Slot->SetSkill(DataManager::Skills().Find(soul.iSkillID02));
}

void IllustSoulSlot::SetPropertyValue()
{
    // Hiding every row first lets this be called again without rows left from an earlier call.
    InterfaceUtility::SetActive(mObjPassiveSkill, false);
    if (!mSoulData)
        return;
    // Counts the rows filled, apart from the position in the list, so skipped attributions leave
    // no gap. With COMPLETE and only the first and third rolled, they take rows 0 and 1.
    size_t row = 0;
    int grade = 0;
    for (const Shared<SoulAttribution>& attribution : mSoulData->Attributions)
    {
        // The first attribution belongs to grade 1. The increment stands first in the test so that
        // it runs for each entry, even a null one. At grade 3, with a type other than COMPLETE,
        // only the third entry is wanted, and it goes to row 0.
        const bool isWanted = ++grade == mSoulData->Grade || mPopupType == PopupType::COMPLETE;
        using enum Enumerations::ItemPropertyType;
        // One rolled side is enough. The row then prints both pairs, with None passed for the
        // other side.
        const bool rolled = attribution && (attribution->ATKProperty != None || attribution->DEFProperty != None);
        // Attributions beyond the rows that the card has are dropped.
        if (rolled && isWanted && row < mObjPassiveSkill.size())
            ShowAttribution(row++, *attribution);
    }
}

void IllustSoulSlot::ShowAttribution(size_t row, const SoulAttribution& attribution)
{
    mObjPassiveSkill[row]->SetActive(true);
    // The four label lists run parallel to the row objects. The caller checks only the row
    // objects, so a shorter label list makes at() throw.
    ShowProperty(*mAtkPropertyText.at(row), *mAtkPropertyValue.at(row), Category::ATK, attribution.ATKProperty);
    ShowProperty(*mDefPropertyText.at(row), *mDefPropertyValue.at(row), Category::DEF, attribution.DEFProperty);
}
