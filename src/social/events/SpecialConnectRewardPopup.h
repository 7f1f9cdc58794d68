#pragma once

#include "ui/window/ResultWindow.h"

class Image;
class ItemSlot;
class Label;

// One day of the seven-day run: a soul and the gift that it brings.
class SpecialConnectRewardDaySlot : public CanvasBehaviour
{
public:
    static void Describe(Members<SpecialConnectRewardDaySlot>& m);

    // From 0.
    void SetDayData(int index);

private:
    Routine CoAppear();

    Ref<Label> mDayText;
    Ref<Label> mPresentText;
    Ref<Object> mRewardedMarker;
    Ref<ItemSlot> mRewardItemSlot;
    int mSoulID = 0;
    Ref<Image> mSoulImage;
    Ref<Label> mRewardNameText;
};

// The gifts of a new player's first seven days.
class SpecialConnectRewardPopup : public PopupWindow<>
{
public:
    static void Describe(Members<SpecialConnectRewardPopup>& m);

    // The skip toggle never shows: any way of closing skips the popup for the day.
    WindowResult<> Open(bool withSkipToggle);
    void Close();
    void OnBackButton() override { Close(); }
    void OnSkipTodayButton() { Close(); }

private:
    Ref<Object> mDontShowButton;
    std::vector<Ref<SpecialConnectRewardDaySlot>> mRewardSlots;
};
