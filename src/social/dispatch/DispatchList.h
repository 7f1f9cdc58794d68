#pragma once

#include "core/data/records/DispatchProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DispatchData.h"
#include "core/state/ItemData.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class ItemSlot;
class Label;
class ProgressBar;
class SoulSlot;

using DispatchRow = Shared<ProtoData::DispatchProto>;

class DispatchScrollView : public Recycling::RecyclingList<DispatchRow>
{
};

// A mission row of the board: idle, running with its countdown and price, or finished.
class DispatchListCell : public Recycling::CellOf<DispatchRow>
{
public:
    static void Describe(Members<DispatchListCell>& m);

    void UpdateContent(const DispatchRow& row) override;
    void OnSelectionUpdate(int selected) override;
    // The price of finishing now and the elapsed minutes, by the server's clock.
    void SetNeedGem();

    void OnClickOpenSoulSetting(int slot);
    void OnClickImmdiate();
    void OnClickCollect();
    void OnClickCancel();

    // Hours within the day, minutes and seconds.
    static std::string FormatDuration(TimeSpan span);

    DispatchRow CurrentData;
    int TotalMinutes = 0;
    int NeedGemCount = 0;
    std::string mText_TitleName_Share;

private:
    void OnUpdate() override;

    Ref<Image> mRaw_BG;
    Ref<Label> mText_Title;
    Ref<Label> mText_NeedTime;
    Ref<Label> mText_Time;
    Ref<Label> mText_SoulLevel;
    std::vector<Ref<SoulSlot>> mSoulSlots;
    std::vector<Ref<Button>> mButton_OpenSoulSetting;
    std::vector<Ref<ItemSlot>> mItems;
    Ref<ProgressBar> mProgress;
    Ref<Button> mButton_Immediate;
    Ref<Label> mText_ImmediateCount;
    Ref<Label> mText_ImmediateGem;
    Ref<Button> mButton_Collect;
    Ref<Button> mButton_Cancel;
    Ref<Object> mObj_Disable;
    bool mIsReadyUpdate = false;
};
