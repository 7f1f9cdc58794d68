#pragma once

#include "engine/scene/Component.h"
#include "ui/window/ResultWindow.h"

class ItemSlot;
class Label;

// One tier of the clan's daily check-in.
class ClanAttendanceRewardSlot : public Component
{
public:
    static void Describe(Members<ClanAttendanceRewardSlot>& m);

    void Open(int tier, const std::vector<int>& first, const std::vector<int>& second);
    void OnSelect(bool selected);

private:
    Ref<Label> mText_Condition;
    Ref<ItemSlot> mRewardSlot1;
    Ref<ItemSlot> mRewardSlot2;
    Ref<Object> mObj_Select;
};

// The daily check-in: attends as it opens, and shows the three tiers of the clan's reward.
class PopupClanAttendance : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanAttendance>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }

private:
    Routine CoWaitForCheckAttendance();

    std::vector<Ref<ClanAttendanceRewardSlot>> mRewardSlot;
    Ref<Label> mText_MemberCount;
};
