#pragma once

#include "core/data/enums/SoulEnums.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class SoulSlot;
class TabGroup;
struct FriendData;

// A player who lends a soul of the class shown.
class StageFriendListCell : public Recycling::CellOf<Shared<FriendData>>
{
public:
    static void Describe(Members<StageFriendListCell>& m);

    void UpdateContent(const Shared<FriendData>& item) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<SoulSlot> mSoulSlot;
    Ref<Image> mImage_NationFlag;
    Ref<Label> mText_UserName;
    Ref<Label> mText_SoulName;
    Ref<Object> mObjFriendTag;
};

class StageFriendScrollView : public Recycling::RecyclingList<Shared<FriendData>>
{
};

// Friends first, then other players, each lending one soul per class; the answer is the one picked, or none.
class PopupPrepareBattleFriendList : public PopupWindow<Shared<FriendData>>
{
public:
    static void Describe(Members<PopupPrepareBattleFriendList>& m);

    WindowResult<Shared<FriendData>> Open();
    void Close();
    void OnBackButton() override { Close(); }
    void OnChangeValueTab(int index);
    void OnClickCell(int index);

private:
    void OnCreate() override;
    Routine CoWaitForFriendList();
    void ShowEmptyIfNeeded();

    Ref<StageFriendScrollView> mScrollView;
    Ref<Label> mText_Empty;
    Ref<TabGroup> mTabGroup;
    Shared<FriendData> mLastSelectedData;
    int mTabIndex = 0;
    std::vector<Shared<FriendData>> _friendList;
    std::vector<Shared<FriendData>> _recommendList;
};
