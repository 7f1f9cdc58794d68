#pragma once

#include "core/state/BaseSoulData.h"
#include "engine/scene/Object.h"

class Label;

// The text that describes an item in a dialog or a result: name, description and grade, each optional.
// A kind of panel overrides `SetItemInfo`, calls this one first, and then fills its own part.
class InfoItemBase : public Component
{
public:
    static void Describe(Members<InfoItemBase>& m);

    // Names the grade in its colour.
    static void ShowGrade(Label& label, Enumerations::ItemGradeType grade);

    virtual void SetItemInfo(const Shared<ItemData>& item, bool isEnchant = false);
    virtual void SetSimpleItemInfo(const Shared<ItemData>& item, int targetLevel);
    virtual void SetNameColorWithGrade(int grade);
    virtual void SetNameWithEnchantLevel(int nameId, int enchantLevel);
    virtual void SetCardPieceInfo(const CardData& card) {}

protected:
    Ref<Label> mText_Name;
    Ref<Label> mText_Desc;
    Ref<Label> mText_Grade;
};
