#pragma once

#include "core/state/BaseSoulData.h"
#include "ui/window/ResultWindow.h"

class Button;
class DropDown;
class Image;
class Label;
class ProgressBar;
class SoulScrollView;
class SoulSlot;
class Toggle;

// The player's own account and representative souls: one for all, one for each class. The choices are kept while the
// panel is open and sent in one request as it closes.
class MainProfileSettingPanel : public PanelWindow<>
{
public:
    enum class SoulSortSubOrder
    {
        GetTime,
        Grade,
        Level,
        Health
    };

    static void Describe(Members<MainProfileSettingPanel>& m);

    WindowResult<> Open();
    void OnClickSettingSouls(int index);
    void OnClickCell(int index);
    // The direction button flips the order; the toggle sets it.
    void OnOrderChange();
    void OnOrderToggle(bool isDescending);
    void OnSubOrderChange(int index);
    void OnClickAutoSetting();
    void OnClickChangeNickName();
    bool Close();
    void OnBackButton() override;

private:
    void OnCreate() override;
    void RefreshSoulSorting(Enumerations::CharacterType type, SoulSortSubOrder subOrder, bool isDescending);
    void OnSelectedSettingSouls(int index);
    void ShowCard(size_t slot, const Shared<BaseSoulData>& soul);
    void Choose(size_t slot, const BaseSoulData& soul);
    void Rebuild();
    std::vector<int> ChosenIds() const;
    Routine CoClose();
    Routine CoWaitForChangeSoul();
    Routine CoWaitForChangeNickname();

    std::vector<Ref<SoulSlot>> mSouls;
    std::vector<Ref<Object>> mSouls_Select;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_Name;
    Ref<Label> mText_Level;
    Ref<ProgressBar> mProgress_Exp;
    Ref<Label> mText_Progress;
    Ref<Label> mText_HasSoulCount;
    Ref<SoulScrollView> mScrollView;
    Ref<DropDown> mDropdown_Sort;
    Ref<Toggle> mToggle_Sort;
    Ref<Button> mButton_NicknameChange;
    Ref<Label> mText_NicknameChange;

    SoulSortSubOrder mSubSortOrder = SoulSortSubOrder::GetTime;
    bool mIsDescending = true;
    int mLastSelectedSettingSoulIndex = 0;
    bool mIgnoreSortingButtons = false;
    std::vector<int> mList_ProtoIds;
    // The representatives as the server holds them, to restore after a failed save.
    std::vector<Shared<SimpleSoulData>> mSaved;
    RoutineHandle mClosing;
};
ENUM_NAMES(MainProfileSettingPanel::SoulSortSubOrder, GetTime, Grade, Level, Health)
