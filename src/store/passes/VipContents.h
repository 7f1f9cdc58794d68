#pragma once

#include "core/containers/EnumList.h"
#include "core/state/UserData.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"

class Label;
class MonthTooltip;

// One monthly pass in the lobby's header: its time left, and its buffs while a finger rests on it.
class VipContents : public Component, public HoverHandler, public PressHandler
{
public:
    static void Describe(Members<VipContents>& m);

    void UpdateTimetext();
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

private:
    void OnUpdate() override { UpdateTimetext(); }
    std::optional<DateTime> EndTime() const;

    UserData::MonthBuyType mMonthType{};
    Ref<MonthTooltip> MonthInfo;
    Ref<Label> mText;
};

// Shows the marks of the passes that the player holds.
class VipContentsManager : public Component
{
public:
    using VipObjList = EnumList<UserData::MonthBuyType, Ref<Object>>;

    static void Describe(Members<VipContentsManager>& m);

    void SettingVip();

private:
    void OnStart() override;

    VipObjList mListObjVip;
    Ref<MonthTooltip> MonthInfo;
};
