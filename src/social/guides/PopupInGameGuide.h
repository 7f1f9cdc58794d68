#pragma once

#include "core/data/enums/GuideEnums.h"
#include "ui/window/ResultWindow.h"

namespace ProtoData
{
struct IngameGuideProto;
}

class Image;
class Label;
class TabGroup;
class Toggle;

// The book of guide pages: two top tabs, each with a column of pages, loaded when it is asked for and destroyed as it
// closes.
class PopupInGameGuide : public PopupWindow<>
{
public:
    static void Describe(Members<PopupInGameGuide>& m);

    WindowResult<> Open(GAMEGUILD_TYPE type);
    // On the first top tab, with no page chosen.
    WindowResult<> Open();
    void SetTabIndex();
    void OnclickedTopTab(int index);
    void OnclickedLeftTab(int index);
    void Close();
    void OnBackButton() override { Close(); }

    GAMEGUILD_TYPE CurrentType() const { return mCurrentGuildType; }

    // The page of a pair of tabs; none outside the two groups.
    static std::optional<GAMEGUILD_TYPE> TypeOf(int topTab, int leftTab);

private:
    void MakeLeftTabs();
    void ShowPage();

    Ref<TabGroup> mTopTabGroup;
    Ref<TabGroup> mLeftTabGroup;
    Ref<Object> mScrollviewParent;
    Ref<Toggle> mObjTabModel;
    Ref<Label> mTitleText;
    Ref<Label> mSubTitleText;
    Ref<Label> mContentsText;
    Ref<Image> mContentsImg;

    std::vector<Shared<ProtoData::IngameGuideProto>> mListIngameGuide;
    std::vector<Ref<Toggle>> mListItemNew;
    int mTopTabIndex = 0;
    int mLeftTabIndex = 0;
    GAMEGUILD_TYPE mCurrentGuildType{};
};

// Opens the in-game guide at its page when the button beside it is tapped.
class IngameGuideButton : public Component
{
public:
    static void Describe(Members<IngameGuideButton>& m);

private:
    void OnCreate() override;

    GAMEGUILD_TYPE mGuideType{};
};
