#pragma once

#include "ui/lists/RecyclingCell.h"
#include "ui/window/ResultWindow.h"

class Label;
class ScrollView;
class TabGroup;
struct NoticeData;

struct NoticeDataNew
{
    std::string strTitle;
};

// A tab of the notice board or of the guide.
class NoticeItemNew : public Recycling::CellOf<NoticeDataNew>
{
public:
    static void Describe(Members<NoticeItemNew>& m);

    void UpdateContent(const NoticeDataNew& item) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<Label> mTextTitle;
};

// The notice board: a tab for each notice of the version answer.
class PopupNoticeNew : public PopupWindow<>
{
public:
    static void Describe(Members<PopupNoticeNew>& m);

    // Without notices nothing opens, and the result is empty.
    WindowResult<> Open() { return OpenWithTabIndex(0); }
    // An index that has no tab stands for the first.
    WindowResult<> OpenWithTabIndex(int index);
    void OnTabClicked(int index);
    void Close() { CloseWindow(); }

private:
    void MakeTabs();

    Ref<TabGroup> mTabGroup;
    Ref<Object> mScrollviewParent;
    Ref<NoticeItemNew> mObjTabModel;
    Ref<ScrollView> mScrollViewRect;
    Ref<Label> mTitleText;
    Ref<Label> mContentsText;

    std::vector<Ref<NoticeItemNew>> mListItemNew;
    std::vector<Shared<NoticeData>> mListNoticeData;
};
