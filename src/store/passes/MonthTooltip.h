/*
 * Declares the monthly pass tooltip and the slot it repeats for each buff; Setup is the entry
 * point and can be called again for another pass, as it adjusts the slots it already has.
 */
#pragma once

#include "core/state/UserData.h"
#include "ui/tooltips/ToolTipBase.h"

class Image;
class Label;
struct Sprite;

// One buff of a monthly pass.
class MonthItemSlot : public Component
{
public:
    static void Describe(Members<MonthItemSlot>& m);

    void Init(std::shared_ptr<Sprite> icon, std::string title, std::string info);

private:
    Ref<Image> mIcon;
    Ref<Label> mTitle;
    Ref<Label> mInfo;
};

// Lists the buffs of a monthly pass.
class MonthTooltip : public ToolTipBase
{
public:
    static void Describe(Members<MonthTooltip>& m);

    void Setup(UserData::MonthBuyType pass);

private:
    void ResizeSlots(size_t count);

    Ref<MonthItemSlot> MonthToolTipModel;
    Ref<Object> mObjParent;
    // Holds only copies, not the model, so shrinking to zero leaves something to copy from.
    std::vector<Ref<MonthItemSlot>> listMonthSlot;
};
