/*
 * Runs a four-tab window whose lists are fetched by coroutines and held per FriendsType in
 * mDicFriends. A fetched list normally goes through SetDictionaryData, which stores it and lets
 * ShowList paint it only if its tab is current; the first load of received requests is stored
 * directly and only raises a mark. Row and bulk actions send a request, wait for the answer, then
 * patch the held list by FriendID or fetch it again. The player can change tabs during any wait,
 * so mCurrentTabIndex is compared before a held list is painted. Requests for recommendations are
 * spaced out by mLastRecommendRequest, which other actions clear so that the next visit asks
 * again.
 */
#include "social/friends/MainFriendPanel.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "net/messages/FriendMessages.h"
#include "shell/lobby/LobbyOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"

using Enumerations::FriendSendPointType;
using Enumerations::FriendSortOrder;
using Enumerations::FriendsType;
using Enumerations::MainPanelType;
using Enumerations::SortOrder;
using ProtoData::SystemItemProto;
using namespace NetworkMessages;

REGISTER_COMPONENT(MainFriendPanel);

namespace
{
// Indexed by the FriendsType value, so the order must follow the enum.
constexpr int kTextEmpty[] = {3088, 3089, 3090, 3091};
constexpr int kTextAccepted = 700026;
constexpr int kTextRejected = 700024;
constexpr int kTextCancelled = 700029;
constexpr int kTextRequested = 700031;
constexpr int kTextAllAccepted = 700027;
constexpr int kTextAllRejected = 700025;
constexpr int kTextAllCancelled = 700030;
constexpr int kTextAllRequested = 700032;
constexpr int kTextNoticeTitle = 108;
constexpr int kTextNoSuchFriend = 650097;
// The position of a name is the dropdown value, which is cast straight to FriendSortOrder and
// back. Reordering these entries without the enum would make a name select another sort.
constexpr int kSortNames[] = {1280005, 1280006, 1280007};
constexpr double kRecommendEverySeconds = 180;

size_t Index(FriendsType type)
{
    return static_cast<size_t>(type);
}

void ShowPoints(int count)
{
    PopupManager::Instance()->OpenReward().SetRewardItem(
        ItemRepresentation::Prototype(SystemItemProto::FRIEND_POINT, count));
}
} // namespace

void MainFriendPanel::Describe(Members<MainFriendPanel>& m)
{
    // A field or handler renamed in the class has to be renamed here as well. Only the two sort
    // controls are optional, which is why OnCreate and ShowSortControls test them for null while
    // the other fields are used unchecked.
    m.Base<WindowBase>().Field(NAMED(mObj_BottomMenus)).Field(NAMED(mText_Count)).Field(NAMED(mInputField_Search));
    m.Field(NAMED(mButton_SendPointAll)).Field(NAMED(mButton_AcceptAll)).Field(NAMED(mButton_RejectAll));
    m.Field(NAMED(mButton_CancelAll)).Field(NAMED(mButton_SendAll)).Field(NAMED(mScrollView));
    m.Field(NAMED(mObj_Refresh)).Field(NAMED(mTabGroup)).Field(NAMED(mObj_NewItems)).Field(NAMED(mText_Empty));
    m.Optional(NAMED(mDropdown_Sort)).Optional(NAMED(mToggle_Descending));
    m.Action(NAMED(OnValueChangedTab)).Action(NAMED(OnValueChangeDropdown)).Action(NAMED(OnValueChangedSortOrder));
    m.Action(NAMED(OnEndEditInputField)).Action(NAMED(OnClickSearch)).Action(NAMED(OnClickRefreshRecommend));
    m.Action(NAMED(OnClickAllSendPoint)).Action(NAMED(OnClickAllAccept)).Action(NAMED(OnClickAllReject));
    m.Action(NAMED(OnClickAllCancel)).Action(NAMED(OnClickAllRequest)).Action(NAMED(Close));
}

void MainFriendPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // Open leaves both arrays alone, so the sort chosen for a tab is still there when the same
    // window is opened again.
    mSortOrder.fill(FriendSortOrder::LastLogin);
    mMainSortOrder.fill(SortOrder::Descending);
    if (mDropdown_Sort)
    {
        std::vector<std::string> options;
        for (const int text : kSortNames)
            options.push_back(StringTable::GetString(text));
        mDropdown_Sort->SetOptions(std::move(options));
    }
    OnToRoot = [this] { return WhenToHome(); };
}

// The limits of the three real lists come from the game settings, while the recommendations use
// the window's own constant. A value outside the four kinds gives 0.
int MainFriendPanel::GetMaxCount(FriendsType type)
{
    const auto& settings = DataManager::GameSettings();
    switch (type)
    {
    case FriendsType::Friends: return settings.MaxFriendCount;
    case FriendsType::Receive: return settings.MaxFriendResponseCount;
    case FriendsType::Send: return settings.MaxFriendRequestCount;
    case FriendsType::Recommend: return kRecommendLimit;
    }
    return 0;
}

// Puts the window back on the first tab and starts the first loads without waiting for them, so
// the caller gets the result while the lists are still on their way. The current tab must be set
// before ShowSortControls, which reads the sort of that tab, and before the loads, which compare
// against it.
WindowResult<> MainFriendPanel::Open()
{
    const WindowResult<> result = OpenWindow();
    ShowEmpty(0, false);
    mCurrentTabIndex = FriendsType::Friends;
    for (size_t tab = 0; tab < mObj_BottomMenus.size(); ++tab)
        mObj_BottomMenus[tab]->SetActive(tab == 0);
    mObj_Refresh->SetActive(false);
    // The first tab is selected without its callback because OnValueChangedTab would start a
    // second friend load beside CoWaitForInitDatas.
    mTabGroup->SelectTabWithoutCallback(0);
    ShowSortControls();
    // With the timer cleared, the first visit to the recommendations after opening always sends a
    // request.
    ResetRequestRecommendListTimer();
    Start(CoWaitForInitDatas());
    return result;
}

// mDicReceiveFriends is deliberately not part of this: it has to outlive the window's closing so
// that the next opening can tell new requests from those already seen.
void MainFriendPanel::DropLists()
{
    for (FriendList& list : mDicFriends)
        list.clear();
    mIsHeld.fill(false);
    mScrollView->Owner().SetActive(false);
}

void MainFriendPanel::Close()
{
    CloseWindow();
    DropLists();
}

bool MainFriendPanel::WhenToHome()
{
    // This route does not pass through Close. It hides the canvas and finishes mResult itself,
    // with the lists dropped in between.
    SetCanvasVisible(false);
    DropLists();
    mResult.Finish();
    return true;
}

void MainFriendPanel::OnValueChangedTab(int tab)
{
    // DirectChangeTab passes its number on unchecked, so this is the guard that keeps the cast and
    // every array index by tab in range.
    if (tab < 0 || tab >= kTabCount)
        return;
    mCurrentTabIndex = static_cast<FriendsType>(tab);
    for (size_t index = 0; index < mObj_BottomMenus.size(); ++index)
        mObj_BottomMenus[index]->SetActive(static_cast<int>(index) == tab);
    mObj_Refresh->SetActive(mCurrentTabIndex == FriendsType::Recommend);
    ShowSortControls();
    // The rows of the tab just left stay hidden until ShowList turns the view on again. If the
    // load fails, the view stays hidden and no empty notice appears.
    mScrollView->Owner().SetActive(false);
    ShowEmpty(0, false);
    // The first three tabs fetch their list on each visit. The recommendations may instead come
    // from what is already held.
    switch (mCurrentTabIndex)
    {
    case FriendsType::Friends: Start(CoWaitForFriendsData()); break;
    case FriendsType::Receive: Start(CoWaitForReceiveFriendsData(false)); break;
    case FriendsType::Send: Start(CoWaitForSendFriendsData()); break;
    case FriendsType::Recommend: Start(CoWaitForRecommendFriendsData()); break;
    }
}

Routine MainFriendPanel::CoWaitForInitDatas()
{
    // The two loads run one after the other; a failed friend load does not stop the second, since
    // each routine ends on its own failure.
    co_await CoWaitForFriendsData();
    co_await CoWaitForReceiveFriendsData(true);
}

Routine MainFriendPanel::CoWaitForFriendsData()
{
    ++mLoading;
    // The guard lives as long as the coroutine, so the counter goes down on the early return after
    // a failure too.
    const ScopeGuard done([this] { --mLoading; });
    const auto request = NetworkManager::Instance().SendRequest(MyFriendListRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The mark goes only once the list has really arrived; a failed load leaves it on.
    OnOffNewItems(FriendsType::Friends, false);
    SetDictionaryData(request.Result().List_Friend, FriendsType::Friends);
}

// With isInit the list is stored and compared with the ids seen before, but not painted. Without
// it the player is visiting the tab, so the mark is cleared and the list is shown.
Routine MainFriendPanel::CoWaitForReceiveFriendsData(bool isInit)
{
    ++mLoading;
    const ScopeGuard done([this] { --mLoading; });
    const auto request = NetworkManager::Instance().SendRequest(ReciveFriendListRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const FriendList& received = request.Result().List_Receive;
    if (isInit)
    {
        for (const Shared<FriendData>& record : received)
            record->Type = FriendsType::Receive;
        Held(FriendsType::Receive) = received;
        mIsHeld[Index(FriendsType::Receive)] = true;
        // One unknown id is enough to raise the mark. With 5 and 7 remembered and 7 and 9
        // received, 9 is missing from the map and the mark goes on; with only 7 received it is not
        // raised. On the first load the map is empty, so any received request counts as new.
        if (std::ranges::any_of(received,
                                [this](const auto& record) { return !mDicReceiveFriends.contains(record->FriendID); }))
            OnOffNewItems(FriendsType::Receive, true);
        // The map is rebuilt after the comparison; doing it before would make every id look known.
        // Only this initial load fills it.
        mDicReceiveFriends.clear();
        for (const Shared<FriendData>& record : received)
            mDicReceiveFriends[record->FriendID] = record;
    }
    else
    {
        OnOffNewItems(FriendsType::Receive, false);
        SetDictionaryData(received, FriendsType::Receive);
    }
    // The lobby badge stands for all the marks together, so it is cleared only when none is left
    // on.
    if (IsAllOffNewItems())
        LobbyOpeners::ClearFriendBadge();
}

Routine MainFriendPanel::CoWaitForSendFriendsData()
{
    ++mLoading;
    const ScopeGuard done([this] { --mLoading; });
    const auto request = NetworkManager::Instance().SendRequest(SendFriendListRequest{}, {.Background = true});
    co_await request;
    if (request.IsSucceeded())
        SetDictionaryData(request.Result().List_Send, FriendsType::Send);
}

// Answers whether a request may go out and, if so, stamps the time at once, so call it only when a
// request follows. A request that then fails still uses up the interval. After a stamp at
// 10:00:00, a call at 10:02:59 is refused and one at 10:03:00 passes, since 180 is not less than
// 180. A cleared stamp always passes.
bool MainFriendPanel::CanRequestRecommendList()
{
    const DateTime now = DateTime::UtcNow();
    if (mLastRecommendRequest && now - *mLastRecommendRequest < TimeSpan::FromSeconds(kRecommendEverySeconds))
        return false;
    mLastRecommendRequest = now;
    return true;
}

Routine MainFriendPanel::CoWaitForRecommendFriendsData()
{
    ++mLoading;
    const ScopeGuard done([this] { --mLoading; });
    if (CanRequestRecommendList())
    {
        const auto request = NetworkManager::Instance().SendRequest(RecommendFriendListRequest{}, {.Background = true});
        co_await request;
        if (request.IsSucceeded())
        {
            mButton_SendAll->Owner().SetActive(true);
            // The type is set here as well because SetDictionaryData is not reached when the tab
            // has been left during the wait.
            for (const Shared<FriendData>& record : request.Result().List_Recommend)
                record->Type = FriendsType::Recommend;
            Held(FriendsType::Recommend) = request.Result().List_Recommend;
            mIsHeld[Index(FriendsType::Recommend)] = true;
        }
    }
    // The answer is already held at this point, so leaving the tab loses nothing: the next visit
    // can show it without a request.
    if (mCurrentTabIndex != FriendsType::Recommend)
        co_return;
    mEmptyText = kTextEmpty[Index(FriendsType::Recommend)];
    if (mIsHeld[Index(FriendsType::Recommend)] && !Held(FriendsType::Recommend).empty())
        SetDictionaryData(Held(FriendsType::Recommend), FriendsType::Recommend);
}

// Unlike the tab's own load, this one is neither sent as a background request nor counted in
// mLoading. A click inside the interval sends nothing and repaints the held list, which also
// brings the whole list back after a search.
Routine MainFriendPanel::CoWaitForRefreshRecommendList()
{
    if (CanRequestRecommendList())
    {
        const auto request = NetworkManager::Instance().SendRequest(RecommendFriendListRequest{});
        co_await request;
        if (request.IsSucceeded())
        {
            Held(FriendsType::Recommend) = request.Result().List_Recommend;
            mIsHeld[Index(FriendsType::Recommend)] = true;
        }
    }
    // The flag tells an answered but empty list, which is shown with its notice, from one that was
    // never received, which is not shown at all.
    if (mIsHeld[Index(FriendsType::Recommend)])
        SetDictionaryData(Held(FriendsType::Recommend), FriendsType::Recommend);
}

// The list is taken by value, so a caller can pass Held(type) itself: the copy is complete before
// the held list is overwritten. The records are shared, however, so setting the type changes them
// for every holder.
void MainFriendPanel::SetDictionaryData(FriendList list, FriendsType type)
{
    for (const Shared<FriendData>& record : list)
        record->Type = type;
    Held(type) = std::move(list);
    mIsHeld[Index(type)] = true;
    // A list that arrives after its tab was left waits for the tab's next visit.
    if (type == mCurrentTabIndex)
        ShowList(type);
}

// Called only for the current tab, because SortItems takes its order from mCurrentTabIndex and not
// from type. The view must have its cells before SortItems and OnOffInteractable, as both work on
// what the view holds. The count is taken from the held list.
void MainFriendPanel::ShowList(FriendsType type)
{
    mEmptyText = kTextEmpty[Index(type)];
    mScrollView->Owner().SetActive(true);
    WriteCount(type, Held(type).size());
    mScrollView->SetCellData(Held(type));
    SortItems();
    ClearSearch();
    mScrollView->UpdateSelection();
    OnOffInteractable(type);
    ShowEmpty(mEmptyText, Held(type).empty());
}

void MainFriendPanel::RemoveDictionaryData(const Shared<FriendData>& data, FriendsType type)
{
    // Matched by id and not by pointer, because a reload during the wait may have replaced the
    // record that the row was showing. An id that is not held removes nothing.
    std::erase_if(Held(type), [&](const Shared<FriendData>& record) { return record->FriendID == data->FriendID; });
    if (type == mCurrentTabIndex)
        ShowList(type);
}

void MainFriendPanel::ResetDictionaryData(FriendsType type)
{
    Held(type).clear();
    if (type == mCurrentTabIndex)
        ShowList(type);
}

// Removes the records whose id is in takenIds and keeps the others. With 4, 5 and 6 held and 5 and
// 6 taken, 4 stays, so a player the server did not process remains in the list.
void MainFriendPanel::KeepOnly(FriendsType type, const std::vector<uint64_t>& takenIds)
{
    std::erase_if(Held(type),
                  [&](const Shared<FriendData>& record) { return std::ranges::count(takenIds, record->FriendID) > 0; });
    if (type == mCurrentTabIndex)
        ShowList(type);
}

void MainFriendPanel::SortItems()
{
    const size_t tab = Index(mCurrentTabIndex);
    mScrollView->SortItems(mSortOrder[tab], mMainSortOrder[tab] == SortOrder::Descending);
}

// A textId of 0 leaves the text as it is, so ShowEmpty(0, false) merely hides the notice.
void MainFriendPanel::ShowEmpty(int textId, bool shown)
{
    if (textId != 0)
        mText_Empty->SetTextId(textId);
    mText_Empty->Owner().SetActive(shown);
}

void MainFriendPanel::WriteCount(FriendsType type, size_t count)
{
    // A layout may have fewer count labels than tabs; a kind without a label is skipped. Seven
    // recommendations are written as "7/10".
    if (Index(type) < mText_Count.size())
        mText_Count[Index(type)]->SetText(Format("{0}/{1}", count, GetMaxCount(type)));
}

// Judges by the cells in the scroll view, not by the held list. Points can be sent to all as long
// as one shown friend has not had any; the other bulk buttons need only a list that is not empty.
void MainFriendPanel::OnOffInteractable(FriendsType type)
{
    const FriendList& shown = mScrollView->CellData();
    switch (type)
    {
    case FriendsType::Friends:
        mButton_SendPointAll->Interactable = std::ranges::any_of(
            shown, [](const auto& record) { return record->SendPoint == FriendSendPointType::None; });
        break;
    case FriendsType::Receive:
        mButton_AcceptAll->Interactable = mButton_RejectAll->Interactable = !shown.empty();
        break;
    case FriendsType::Send: mButton_CancelAll->Interactable = !shown.empty(); break;
    case FriendsType::Recommend: mButton_SendAll->Interactable = !shown.empty(); break;
    }
}

void MainFriendPanel::OnOffNewItems(FriendsType type, bool on)
{
    if (Index(type) < mObj_NewItems.size())
        mObj_NewItems[Index(type)]->SetActive(on);
}

bool MainFriendPanel::HasNewMark(FriendsType type) const
{
    return Index(type) < mObj_NewItems.size() && mObj_NewItems[Index(type)]->IsActive();
}

bool MainFriendPanel::IsAllOffNewItems() const
{
    return std::ranges::none_of(mObj_NewItems, [](const Ref<Object>& mark) { return mark->IsActive(); });
}

void MainFriendPanel::ClearSearch()
{
    // The stored name and the visible fields are emptied together; otherwise a search with an
    // empty field would still look for the old name.
    mLastSearchUserName.clear();
    for (const Ref<TextInput>& input : mInputField_Search)
        input->SetTextSilently("");
}

// The controls are shared by all tabs, so they are rewritten on each change of tab. The silent
// setters keep this from counting as a choice by the player, which would store and sort again.
void MainFriendPanel::ShowSortControls()
{
    if (mDropdown_Sort)
        mDropdown_Sort->SetValueSilently(static_cast<int>(mSortOrder[Index(mCurrentTabIndex)]));
    if (mToggle_Descending)
        mToggle_Descending->SetOnSilently(mMainSortOrder[Index(mCurrentTabIndex)] == SortOrder::Descending);
}

void MainFriendPanel::OnValueChangeDropdown(int sortOrder)
{
    mSortOrder[Index(mCurrentTabIndex)] = static_cast<FriendSortOrder>(sortOrder);
    SortItems();
}

void MainFriendPanel::OnValueChangedSortOrder(bool isDescending)
{
    mMainSortOrder[Index(mCurrentTabIndex)] = isDescending ? SortOrder::Descending : SortOrder::Ascending;
    SortItems();
}

// The text is only remembered here; nothing is searched until OnClickSearch.
void MainFriendPanel::OnEndEditInputField(std::string text)
{
    mLastSearchUserName = std::move(text);
}

void MainFriendPanel::OnClickSearch()
{
    Start(CoWaitForSearchUser());
}

Routine MainFriendPanel::CoWaitForSearchUser()
{
    // Copied because the stored name can change or be cleared while the coroutine waits.
    const std::string name = mLastSearchUserName;
    if (mCurrentTabIndex == FriendsType::Friends)
    {
        const FriendList& friends = Held(FriendsType::Friends);
        // Friends are searched in the held list without a request. The name must match exactly,
        // including case, and the first match wins.
        const auto found = std::ranges::find(friends, name, [](const auto& record) { return record->Name; });
        if (found == friends.end())
        {
            co_await PopupManager::Instance()->Open().SetSample(kTextNoticeTitle, kTextNoSuchFriend).AsyncResult();
            co_return;
        }
        // Only the view is narrowed to the one record. The held list stays whole, so the next
        // ShowList brings all rows back.
        mScrollView->SetCellData({*found});
    }
    else
    {
        const auto request = NetworkManager::Instance().SendRequest(SearchFriendRequest{.Name = name});
        co_await request;
        if (!request.IsSucceeded())
            co_return;
        if (!request.Result().List_Search)
        {
            co_await PopupManager::Instance()
                ->Open()
                .SetSample(kTextNoticeTitle, StringConstants::POPUP_USER_NOT_ALIVE)
                .AsyncResult();
            co_return;
        }
        request.Result().List_Search->Type = mCurrentTabIndex;
        mScrollView->SetCellData({request.Result().List_Search});
        // Lets the next visit to the recommendations send a request again, and its success is what
        // shows mButton_SendAll once more.
        ResetRequestRecommendListTimer();
    }
    // The view may still be hidden, for example when the tab's list was never shown.
    mScrollView->Owner().SetActive(true);
    ShowEmpty(0, false);
    SortItems();
    ClearSearch();
    // Requesting all builds its message from the held recommendations and not from the row on
    // screen, so the button must not be offered beside a search result.
    mButton_SendAll->Owner().SetActive(false);
}

void MainFriendPanel::OnClickRefreshRecommend()
{
    Start(CoWaitForRefreshRecommendList());
}

void MainFriendPanel::OnClickSendPoint(FriendListCell& cell)
{
    // The record is passed along with the cell because the cell can be given another record before
    // the answer comes.
    Start(CoWaitForSendPoint(&cell, cell.CurrentData));
}

void MainFriendPanel::OnClickDelete(FriendListCell& cell)
{
    Start(CoWaitForDelete(cell.CurrentData));
}

void MainFriendPanel::OnClickAccept(FriendListCell& cell)
{
    Start(CoWaitForAccept(cell.CurrentData));
}

void MainFriendPanel::OnClickReject(FriendListCell& cell)
{
    Start(CoWaitForReject(cell.CurrentData));
}

void MainFriendPanel::OnClickCancel(FriendListCell& cell)
{
    Start(CoWaitForRequestCancel(cell.CurrentData));
}

void MainFriendPanel::OnClickRequest(FriendListCell& cell)
{
    Start(CoWaitForRequestFriend(cell.CurrentData));
}

Routine MainFriendPanel::CoWaitForSendPoint(Ref<FriendListCell> cell, Shared<FriendData> data)
{
    const auto request = NetworkManager::Instance().SendRequest(SendPointFriendRequest{.UserID = data->FriendID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    AnalyticsHelper::LogCustomEvent("Nplay_heart_send_user");
    request.Result().Apply();
    // The record is shared with the held list, so this one write also keeps the friend marked as
    // served when the rows are sorted or rebuilt.
    data->SendPoint = FriendSendPointType::AlreadySend;
    // Rows are recycled. If this one now shows somebody else, disabling its button would hit the
    // wrong friend.
    if (cell && cell->CurrentData == data)
        cell->OnOffButtonInteractable(false);
    OnOffInteractable(FriendsType::Friends);
    ShowPoints(SendPointFriendResponse::kPointsASend);
}

Routine MainFriendPanel::CoWaitForDelete(Shared<FriendData> data)
{
    const std::string question =
        StringTable::GetFormatString(StringConstants::POPUP_DELETE_FRIEND, {{"FriendName", data->Name}});
    const WindowResult<bool> answer =
        PopupManager::Instance()->Open().SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, question).AsyncResult();
    // Nothing is sent until the player has answered, and any answer but yes ends here.
    co_await answer;
    if (!answer.Value())
        co_return;
    const auto request = NetworkManager::Instance().SendRequest(DeleteFriendRequest{.UserID = data->FriendID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The request can succeed and the deletion still be refused. The friend then stays in the list
    // and a popup tells why.
    if (!request.Result().IsDeleted)
    {
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                                   StringConstants::POPUP_DELETE_DAY_MAX_FRIEND);
        co_return;
    }
    RemoveDictionaryData(data, FriendsType::Friends);
    ResetRequestRecommendListTimer();
}

// The single answers that carry "result" count only when it is true.
Routine MainFriendPanel::CoWaitForAccept(Shared<FriendData> data)
{
    const auto request = NetworkManager::Instance().SendRequest(AcceptFriendRequest{.UserID = data->FriendID});
    co_await request;
    // Cleared before the checks, so even a failed or refused answer lets the recommendations be
    // fetched again.
    ResetRequestRecommendListTimer();
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    RemoveDictionaryData(data, FriendsType::Receive);
    // Forgetting the id makes a later request from the same player count as new at the next
    // opening.
    mDicReceiveFriends.erase(data->FriendID);
    // The new friend is not added to the held friend list. The mark points to that tab, whose next
    // successful load brings the record and clears the mark.
    OnOffNewItems(FriendsType::Friends, true);
    ToastManager::Show(StringTable::GetFormatString(kTextAccepted, {{"UserName", data->Name}}));
}

Routine MainFriendPanel::CoWaitForReject(Shared<FriendData> data)
{
    const auto request = NetworkManager::Instance().SendRequest(RejectFriendRequest{.UserID = data->FriendID});
    co_await request;
    ResetRequestRecommendListTimer();
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    RemoveDictionaryData(data, FriendsType::Receive);
    mDicReceiveFriends.erase(data->FriendID);
    ToastManager::Show(StringTable::GetFormatString(kTextRejected, {{"FriendName", data->Name}}));
}

Routine MainFriendPanel::CoWaitForRequestCancel(Shared<FriendData> data)
{
    const auto request = NetworkManager::Instance().SendRequest(CancelRequestFriendRequest{.UserID = data->FriendID});
    co_await request;
    ResetRequestRecommendListTimer();
    if (!request.IsSucceeded())
        co_return;
    // Cancelling is judged by the request's success alone, with no result flag to check as there
    // is for accepting and rejecting.
    RemoveDictionaryData(data, FriendsType::Send);
    ToastManager::Show(kTextCancelled);
}

Routine MainFriendPanel::CoWaitForRequestFriend(Shared<FriendData> data)
{
    const auto request =
        NetworkManager::Instance().SendRequest(RequestFriendRequest{.UserID = data->FriendID, .Nation = data->Nation});
    co_await request;
    ResetRequestRecommendListTimer();
    if (!request.IsSucceeded())
        co_return;
    const FriendList& held = Held(FriendsType::Recommend);
    const auto sameName = std::ranges::find(held, data->Name, [](const auto& record) { return record->Name; });
    RemoveDictionaryData(sameName != held.end() ? *sameName : data, FriendsType::Recommend);
    ToastManager::Show(kTextRequested);
}

void MainFriendPanel::OnClickAllSendPoint()
{
    Start(CoWaitForAllSendPoint());
}

void MainFriendPanel::OnClickAllAccept()
{
    Start(CoWaitForAllAccept());
}

void MainFriendPanel::OnClickAllReject()
{
    Start(CoWaitForClearAll<AllRejectFriendRequest>(FriendsType::Receive, kTextAllRejected));
}

void MainFriendPanel::OnClickAllCancel()
{
    Start(CoWaitForClearAll<AllCancelFriendRequest>(FriendsType::Send, kTextAllCancelled));
}

void MainFriendPanel::OnClickAllRequest()
{
    Start(CoWaitForAllRequest());
}

Routine MainFriendPanel::CoWaitForAllSendPoint()
{
    const auto request = NetworkManager::Instance().SendRequest(AllSendPointFriendRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const int sent = static_cast<int>(request.Result().List_SendPoint.size());
    request.Result().Apply();
    // The reward is the points of one send times the number of entries the server returned, so
    // friends who were skipped do not count.
    ShowPoints(SendPointFriendResponse::kPointsASend * sent);
    // A single send patches its own record; here the whole list is fetched again to bring the new
    // state of every friend.
    Start(CoWaitForFriendsData());
    ResetRequestRecommendListTimer();
}

Routine MainFriendPanel::CoWaitForAllAccept()
{
    const auto request = NetworkManager::Instance().SendRequest(AllAcceptFriendRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Only the ids the server reports as accepted leave the list, so a partial success shows what
    // is still open.
    KeepOnly(FriendsType::Receive, request.Result().List_Aceept);
    ToastManager::Show(kTextAllAccepted);
    ResetRequestRecommendListTimer();
}

// Serves rejecting all and cancelling all, which differ only in request type, list and message.
// Request must be constructible without arguments. The answer's content is not read: success alone
// empties the list.
template <class Request>
Routine MainFriendPanel::CoWaitForClearAll(FriendsType list, int textId)
{
    const auto request = NetworkManager::Instance().SendRequest(Request{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    ResetDictionaryData(list);
    ToastManager::Show(textId);
    ResetRequestRecommendListTimer();
}

Routine MainFriendPanel::CoWaitForAllRequest()
{
    // Sends every held recommendation with its nation and id. The message is built before the
    // wait, so later changes to the held list do not affect it.
    AllRequestFriendRequest message;
    for (const Shared<FriendData>& record : Held(FriendsType::Recommend))
        message.RequestList.push_back({.NationId = static_cast<int>(record->Nation), .UserId = record->FriendID});
    const auto request = NetworkManager::Instance().SendRequest(std::move(message));
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Players missing from the returned ids stay listed and can be requested again.
    KeepOnly(FriendsType::Recommend, request.Result().List_Request);
    ToastManager::Show(kTextAllRequested);
    ResetRequestRecommendListTimer();
}
