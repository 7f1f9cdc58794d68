#pragma once

#include "core/data/enums/CommonEnums.h"
#include "social/friends/FriendListCell.h"
#include "ui/window/ResultWindow.h"

#include <array>

class Button;
class DropDown;
class Toggle;
class Label;
class TabGroup;
class TextInput;

// The lobby's friend window: the player's friends, the requests received and sent, and players to meet, each in
// its tab with its own sort. Every action is one request, whose answer patches the list shown.
class MainFriendPanel : public PanelWindow<>
{
public:
    using FriendsType = Enumerations::FriendsType;
    using FriendList = std::vector<Shared<FriendData>>;
    static constexpr int kTabCount = 4;
    static constexpr int kRecommendLimit = 10;

    static void Describe(Members<MainFriendPanel>& m);

    WindowResult<> Open();
    void Close();
    void OnBackButton() override { Close(); }
    // The tab bar's own selection is left as it is.
    void DirectChangeTab(int tab) { OnValueChangedTab(tab); }
    void OnValueChangedTab(int tab);
    void OnValueChangeDropdown(int sortOrder);
    void OnValueChangedSortOrder(bool isDescending);
    void OnEndEditInputField(std::string text);
    void OnClickSearch();
    void OnClickRefreshRecommend();
    void OnClickAllSendPoint();
    void OnClickAllAccept();
    void OnClickAllReject();
    void OnClickAllCancel();
    void OnClickAllRequest();
    void OnClickSendPoint(FriendListCell& cell);
    void OnClickDelete(FriendListCell& cell);
    void OnClickAccept(FriendListCell& cell);
    void OnClickReject(FriendListCell& cell);
    void OnClickCancel(FriendListCell& cell);
    void OnClickRequest(FriendListCell& cell);

    static int GetMaxCount(FriendsType type);

    FriendsType CurrentTab() const { return mCurrentTabIndex; }
    // How many loads are still waiting for their answer.
    int Loading() const { return mLoading; }
    bool HasNewMark(FriendsType type) const;

private:
    void OnCreate() override;
    bool WhenToHome();
    void DropLists();

    Routine CoWaitForInitDatas();
    Routine CoWaitForFriendsData();
    Routine CoWaitForReceiveFriendsData(bool isInit);
    Routine CoWaitForSendFriendsData();
    Routine CoWaitForRecommendFriendsData();
    Routine CoWaitForRefreshRecommendList();
    Routine CoWaitForSearchUser();
    Routine CoWaitForSendPoint(Ref<FriendListCell> cell, Shared<FriendData> data);
    Routine CoWaitForDelete(Shared<FriendData> data);
    Routine CoWaitForAccept(Shared<FriendData> data);
    Routine CoWaitForReject(Shared<FriendData> data);
    Routine CoWaitForRequestCancel(Shared<FriendData> data);
    Routine CoWaitForRequestFriend(Shared<FriendData> data);
    Routine CoWaitForAllSendPoint();
    Routine CoWaitForAllAccept();
    // Empties the list once the server has dropped the whole of it.
    template <class Request>
    Routine CoWaitForClearAll(FriendsType list, int textId);
    Routine CoWaitForAllRequest();

    bool CanRequestRecommendList();
    void ResetRequestRecommendListTimer() { mLastRecommendRequest.reset(); }
    // Holds the list under its kind, and shows it when its tab is the current one.
    void SetDictionaryData(FriendList list, FriendsType type);
    void ShowList(FriendsType type);
    void RemoveDictionaryData(const Shared<FriendData>& data, FriendsType type);
    void ResetDictionaryData(FriendsType type);
    void KeepOnly(FriendsType type, const std::vector<uint64_t>& takenIds);
    void SortItems();
    void ShowEmpty(int textId, bool shown);
    void WriteCount(FriendsType type, size_t count);
    void OnOffInteractable(FriendsType type);
    void OnOffNewItems(FriendsType type, bool on);
    bool IsAllOffNewItems() const;
    void ClearSearch();
    void ShowSortControls();
    FriendList& Held(FriendsType type) { return mDicFriends[static_cast<size_t>(type)]; }

    std::vector<Ref<Object>> mObj_BottomMenus;
    std::vector<Ref<Label>> mText_Count;
    std::vector<Ref<TextInput>> mInputField_Search;
    Ref<Button> mButton_SendPointAll;
    Ref<Button> mButton_AcceptAll;
    Ref<Button> mButton_RejectAll;
    Ref<Button> mButton_CancelAll;
    Ref<Button> mButton_SendAll;
    Ref<FriendScrollView> mScrollView;
    Ref<Object> mObj_Refresh;
    Ref<TabGroup> mTabGroup;
    std::vector<Ref<Object>> mObj_NewItems;
    Ref<Label> mText_Empty;
    Ref<DropDown> mDropdown_Sort;
    Ref<Toggle> mToggle_Descending;

    FriendsType mCurrentTabIndex = FriendsType::Friends;
    // Absent once the window has closed, until a load holds it again.
    std::array<FriendList, kTabCount> mDicFriends;
    std::array<bool, kTabCount> mIsHeld{};
    std::map<uint64_t, Shared<FriendData>> mDicReceiveFriends;
    std::array<Enumerations::FriendSortOrder, kTabCount> mSortOrder{};
    std::array<Enumerations::SortOrder, kTabCount> mMainSortOrder{};
    int mEmptyText = 0;
    std::string mLastSearchUserName;
    std::optional<DateTime> mLastRecommendRequest;
    int mLoading = 0;
};
