/*
 * Writes an item's name, description and grade into whichever labels the panel has, looking texts
 * up by id and the grade's colour in the shared resources. Derived panels run this part first and
 * then add their own.
 */
#include "items/widgets/InfoItemBase.h"

#include "core/assets/StaticResourceManager.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "ui/parts/OptionalParts.h"

using Enumerations::ItemGradeType;
using namespace OptionalParts;

REGISTER_COMPONENT(InfoItemBase);

void InfoItemBase::Describe(Members<InfoItemBase>& m)
{
    m.Optional(NAMED(mText_Name)).Optional(NAMED(mText_Desc)).Optional(NAMED(mText_Grade));
}

void InfoItemBase::ShowGrade(Label& label, ItemGradeType grade)
{
    label.SetTextId(StringConstants::ITEM_GRADE_NAMES.at(grade));
    label.SetColor(StaticResourceManager::Instance()->ItemGradeColors[grade]);
}

// The item must not be null: it is read even when the panel has no labels.
void InfoItemBase::SetItemInfo(const Shared<ItemData>& item, bool)
{
    SetText(mText_Name, StringTable::GetString(item->Proto()->iName));
    SetText(mText_Desc, StringTable::GetString(item->Proto()->iDescription));
    if (mText_Grade)
        ShowGrade(*mText_Grade, item->GradeType());
}

void InfoItemBase::SetSimpleItemInfo(const Shared<ItemData>& item, int)
{
    // The qualified call skips a derived panel's override, so only the basic texts are filled.
    InfoItemBase::SetItemInfo(item);
}

void InfoItemBase::SetNameColorWithGrade(int grade)
{
    SetColor(mText_Name, StaticResourceManager::Instance()->ItemGradeColors[static_cast<ItemGradeType>(grade)]);
}

void InfoItemBase::SetNameWithEnchantLevel(int nameId, int enchantLevel)
{
    // Level 5 appends "+5" to the name; level 0 adds no number.
    SetText(mText_Name, StringTable::GetString(nameId) + " " + (enchantLevel != 0 ? Format("+{0}", enchantLevel) : ""));
}
