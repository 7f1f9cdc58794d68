/*
 * Fills the event window from the server's answer and claims the rewards of its goals. Opening
 * starts CoWaitOpen, which asks for the events, turns them into tabs and shows one of them;
 * choosing a tab goes through OnLeftTabClicked to a goal list, a full banner or another window. A
 * press on a goal's button travels from the cell through the scroll view's ReceivePressed to the
 * window, which sends the claim and, once it is granted, loads the events again. mEventInfos,
 * mCurrentTabIndex and mCurrentEventInfo carry the state between these steps, so a handler works
 * on what the last load left there.
 */
#include "social/events/EventPopup.h"

#include "core/assets/BundleNames.h"
#include "core/log/Debug.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/io/WebOpener.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "net/ServerList.h"
#include "shell/lobby/LobbyOpeners.h"
#include "social/SocialOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/images/ImageLoading.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/Navigation.h"

#include <filesystem>

using Enumerations::MainPanelType;
using Enumerations::RewardType;
using NetworkMessages::EventInfo;
using DetailInfo = NetworkMessages::EventInfo::DetailInfo;

REGISTER_COMPONENT(EventTabItem);
REGISTER_COMPONENT(EventDetailCell);
REGISTER_COMPONENT(EventDetailScrollView);
REGISTER_COMPONENT(EventPopup);

namespace
{
// Goal states arrive as text and are compared exactly, case included; any other value counts as
// neither claimable nor claimed.
constexpr std::string_view kClaimable = "REWARD";
constexpr std::string_view kClaimed = "COMPLETE";
constexpr int kTextSuccess = 584;
constexpr int kTextSentByMail = 700106;
constexpr int kTextWarning = 108;
constexpr int kTextFailed = 2033;
} // namespace

void EventTabItem::Describe(Members<EventTabItem>& m)
{
    m.Field(NAMED(mText)).Field(NAMED(NewIcon));
}

bool EventTabItem::UpdateContent(const EventInfo& event)
{
    // An event without a name id falls back to its raw type text.
    SetText(event.NameID != 0 ? StringTable::GetString(event.NameID) : event.Type);
    const bool claimable =
        std::ranges::any_of(event.EventProgress, [](const auto& entry) { return entry.second.Rewarded == kClaimable; });
    NewIcon->SetActive(claimable);
    return NewIcon->IsActive();
}

void EventTabItem::SetText(const std::string& text)
{
    mText->SetText(text);
}

void EventDetailCell::Describe(Members<EventDetailCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mTitleText)).Field(NAMED(mProgressBar)).Field(NAMED(mProgressText));
    m.Field(NAMED(mReceiveButton)).Field(NAMED(mCompletedMark)).Field(NAMED(mRewardItems)).Field(NAMED(mAnimator));
    m.Action(NAMED(OnClickedReceive));
}

void EventDetailCell::UpdateContent(const DetailInfo& goal)
{
    mCurrentData = goal;
    mAnimator->SetActive(false);
    // The count belongs to the event, so its goals share it: with a count of 3, goals of 5 and 10
    // read (3/5) and (3/10). A goal without a parent shows a count of 0 and an empty title.
    const int count = goal.ParentEvent ? goal.ParentEvent->Count : 0;
    const int title = goal.ParentEvent ? goal.ParentEvent->CountID : 0;
    mTitleText->SetText(title != 0 ? StringTable::GetFormatString(title, {{"Count", goal.TargetCount}}) : "");
    mProgressText->SetText(Format("({0}/{1})", count, goal.TargetCount));
    // A target of 0 counts as full, which also avoids dividing by zero. The cast keeps the
    // fraction: 3 of 4 gives 0.75, where integer division would give 0.
    mProgressBar->SetFillAmount(goal.TargetCount == 0 ? 1.f : static_cast<float>(count) / goal.TargetCount);
    mCompletedMark->SetActive(false);
    for (size_t i = 0; i < mRewardItems.size(); ++i)
    {
        // Slots are matched to rewards by position, so a NONE entry leaves a gap: with four slots
        // and rewards A, NONE, B, the first and third are shown. Cells are reused, so surplus
        // slots must be hidden each time.
        const bool shown = i < goal.RewardItems.size() && goal.RewardItems[i].Type != RewardType::NONE;
        mRewardItems[i]->Owner().SetActive(shown);
        if (shown)
        {
            const auto& item = goal.RewardItems[i];
            mRewardItems[i]->UpdateContent(
                ItemRepresentationExtension::GetItemRepresentation(item.Type, item.ProtoID, item.Count));
        }
    }
    // The button and the mark exclude each other, and a goal still in progress gets neither.
    SetReceiveButtonInteractable(goal.Rewarded == kClaimable);
    mCompletedMark->SetActive(goal.Rewarded == kClaimed);
}

void EventDetailCell::SetReceiveButtonInteractable(bool interactable)
{
    if (const Ref<Button> button = mReceiveButton->Get<Button>())
        button->Interactable = interactable;
}

void EventDetailCell::OnClickedReceive()
{
    // The list is looked up through the parents, so the cell holds no link to the window; outside
    // a list the press does nothing.
    if (const Ref<EventDetailScrollView> list = GetInParents<EventDetailScrollView>())
        list->ReceivePressed(*this);
}

void EventPopup::Describe(Members<EventPopup>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTabGroup)).Field(NAMED(mNoticeTabObj)).Field(NAMED(mEventDetailScrollView));
    m.Field(NAMED(mEventBanner)).Field(NAMED(mEventAreaObj)).Field(NAMED(mFullBanner)).Field(NAMED(mText_Empty));
    m.Action(NAMED(Close)).Action(NAMED(OnLeftTabClicked)).Action(NAMED(OnFullBannerClicked));
    m.Action(NAMED(OnReceiveEventRewardAt)).Action(NAMED(OnBackButton));
}

void EventPopup::OnCreate()
{
    PopupWindow<>::OnCreate();
    // Subscribed once on the list, not on each cell, so reused cells need no wiring of their own.
    mEventDetailScrollView->ReceivePressed.Subscribe(this,
                                                     [this](EventDetailCell& cell) { OnReceiveEventReward(cell); });
}

WindowResult<> EventPopup::OpenWithTabIndex(int tabIndex)
{
    const WindowResult<> result = OpenWindow();
    // The caller gets the window's result at once, while the events load in the background.
    Start(CoWaitOpen(tabIndex));
    return result;
}

bool EventPopup::EventSortFunc(const DetailInfo& lhs, const DetailInfo& rhs)
{
    const bool lhsDone = lhs.Rewarded == kClaimed;
    const bool rhsDone = rhs.Rewarded == kClaimed;
    // When just one goal is claimed, the left one goes first if the right one is claimed. Goals 1
    // (claimed), 2 and 3 end up as 2, 3, 1.
    return lhsDone != rhsDone ? rhsDone : lhs.ID < rhs.ID;
}

std::vector<EventInfo> EventPopup::Tabs(const NetworkMessages::GetEventInfoResponse& answer, bool withSpecialTab)
{
    std::vector<std::pair<int, EventInfo>> entries(answer.EventInfos.begin(), answer.EventInfos.end());
    // Stable, so events with the same Sort value keep the order in which the answer lists them.
    std::ranges::stable_sort(entries, {}, [](const auto& entry) { return entry.second.Sort; });
    std::vector<EventInfo> events;
    for (auto& [key, event] : entries)
    {
        const bool hasGoals = !event.EventProgress.empty();
        // An event with no goals, link or screen would make an empty tab, so it is dropped.
        if (!hasGoals && event.LinkURL.empty() && event.GameURL.empty())
            continue;
        if (hasGoals)
        {
            // The copy is taken before the goals are linked, so its own goals do not point back to
            // it and no ownership cycle arises. The goals of one event share this copy.
            const auto parent = MakeShared<const EventInfo>(event);
            int index = 0;
            std::vector<int> keys;
            for (const auto& entry : event.EventProgress)
                keys.push_back(entry.first);
            for (const int goalKey : keys)
            {
                // The keys come from the same container, so this finds an existing goal and adds
                // none. ID keeps the key that the claim sends back, while Index counts from 1:
                // keys 10 and 20 get Index 1 and 2.
                DetailInfo& goal = event.EventProgress[goalKey];
                goal.ID = goalKey;
                goal.Index = ++index;
                goal.ParentEvent = parent;
            }
            event.ProtoID = key;
        }
        events.push_back(std::move(event));
    }
    // Added after the sort, so this tab comes last whatever the Sort values are.
    if (withSpecialTab)
        events.push_back({.NameID = kTextSpecialTab, .GameURL = std::string(kSpecialConnectReward)});
    return events;
}

std::string EventPopup::BannerAddress(const EventInfo& event)
{
    // Just the last part of the path counts: "a/b/c.png" becomes "c.png", which is then looked up
    // in the folder of the player's language.
    const std::string file = std::filesystem::path(event.ImageName).filename().string();
    return Format("{0}/{1}{2}{3}", NetworkManager::ServerInfo->CS_Path(), EnumName(LocalizationBase::Language()),
                  BundleNames::IsToonIllust ? "/" : "/Fantasy/", file);
}

Routine EventPopup::CoWaitOpen(int tabIndex)
{
    mIsLoading = true;
    // Clears the flag however the routine ends, the early return on a failed request included.
    const ScopeGuard loaded([this] { mIsLoading = false; });
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::GetEventInfoRequest{.ForceRefresh = 1});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    mEventInfos = Tabs(request.Result(), DataManager::UserData()->SevenDayRewardCount != 0);

    const Ref<Object> parent = mNoticeTabObj->Owner().Parent();
    // The tab object that serves as template is itself a child here. Copies are added just until
    // there are enough, so a later load reuses the earlier ones.
    while (parent->ChildCount() < static_cast<int>(mEventInfos.size()))
        Instantiate(mNoticeTabObj->Owner(), parent);
    std::vector<Ref<Toggle>> toggles;
    bool anyClaimable = false;
    for (int i = 0; i < parent->ChildCount(); ++i)
    {
        Object& child = parent->Child(i);
        // Tabs left over from a longer list are hidden, so that no handler reaches past the list.
        child.SetActive(i < std::ssize(mEventInfos));
        if (i >= std::ssize(mEventInfos))
            continue;
        // Toggles are gathered from the shown tabs in child order, so that a toggle's index
        // matches its event's index in mEventInfos.
        if (const Ref<Toggle> toggle = child.Get<Toggle>())
            toggles.push_back(toggle);
        // UpdateContent must stand before the ||. The other way round, the first claimable tab
        // would short-circuit the rest and leave them without a name or badge.
        if (const Ref<EventTabItem> item = child.Get<EventTabItem>())
            anyClaimable = item->UpdateContent(mEventInfos[i]) || anyClaimable;
    }
    mTabGroup->RemakeToggles(std::move(toggles));

    // With no event at all the window shows that there is none.
    mText_Empty->Owner().SetActive(mEventInfos.empty());
    if (mEventInfos.empty())
    {
        mEventAreaObj->SetActive(false);
        mFullBanner->Owner().SetActive(false);
    }
    else
    {
        // The list is not empty here, so the upper bound is valid: index 5 with three tabs becomes
        // 2.
        mCurrentTabIndex = std::clamp(tabIndex, 0, static_cast<int>(mEventInfos.size()) - 1);
        // The toggle is set silently and the handler called directly, so the tab's content is
        // built once.
        mTabGroup->SelectTabWithoutCallback(mCurrentTabIndex);
        OnLeftTabClicked(mCurrentTabIndex);
    }
    // The lobby's badge goes out just when no tab has a reward waiting.
    if (!anyClaimable)
        LobbyOpeners::ClearEventBadge();
}

void EventPopup::OnLeftTabClicked(int index)
{
    // Also covers a click that comes before the first load, when the list is still empty.
    if (index < 0 || index >= std::ssize(mEventInfos))
        return;
    const EventInfo& event = mEventInfos[index];
    if (!event.LinkURL.empty())
    {
        mCurrentTabIndex = index;
        Start(CoOpenFullBanner());
        return;
    }
    // mCurrentTabIndex is left alone here, so that ReselectCurrentTab can return the highlight to
    // the tab whose content is still on display.
    if (event.GameURL == kSpecialConnectReward)
    {
        GoGameURL(event.GameURL);
        return;
    }
    mCurrentTabIndex = index;
    // An event kept for its screen alone shows its banner, which leads there.
    if (event.EventProgress.empty())
    {
        Start(CoOpenFullBanner());
        return;
    }
    mEventAreaObj->SetActive(true);
    mFullBanner->Owner().SetActive(false);
    mEventBanner->Owner().SetActive(true);
    // The address asked for last is remembered, so a reload after a claim does not fetch the same
    // picture again.
    if (const std::string address = BannerAddress(event); address != mCurrentURL)
    {
        mCurrentURL = address;
        InterfaceExtensionMethods::LoadImageAsyncFromURL(this, mEventBanner, address);
    }
    // A copy, because the claim reads it later and mEventInfos is replaced by each load.
    mCurrentEventInfo = event;
    std::vector<DetailInfo> goals;
    for (const auto& [key, goal] : event.EventProgress)
        goals.push_back(goal);
    std::ranges::stable_sort(goals, EventSortFunc);
    mEventDetailScrollView->SetCellData(std::move(goals));
}

Routine EventPopup::CoOpenFullBanner()
{
    mEventAreaObj->SetActive(false);
    mFullBanner->Owner().SetActive(true);
    if (const std::string address = BannerAddress(mEventInfos.at(mCurrentTabIndex)); address != mCurrentURL)
    {
        mCurrentURL = address;
        InterfaceExtensionMethods::LoadImageAsyncFromURL(this, mFullBanner, address);
    }
    co_await EndOfFrame();
}

void EventPopup::OnFullBannerClicked()
{
    if (mCurrentTabIndex < 0 || mCurrentTabIndex >= std::ssize(mEventInfos))
        return;
    const EventInfo& event = mEventInfos[mCurrentTabIndex];
    // The prefix test lets both http and https through; a link of another form falls back to the
    // event's screen, if it has one.
    if (!event.LinkURL.empty() && event.LinkURL.starts_with("http"))
        WebOpener::Open(event.LinkURL);
    else if (!event.GameURL.empty())
        GoGameURL(event.GameURL);
}

void EventPopup::GoGameURL(const std::string& gameURL)
{
    // The screen's name comes from the server as text, so a name unknown to the enum is logged and
    // the window stays as it is.
    const auto type = ParseEnum<MainPanelType>(gameURL);
    if (!type)
    {
        Debug::Log("NoticePopup.GoGameURL exception: no screen is named " + gameURL);
        return;
    }
    if (*type == MainPanelType::SpecialConnectReward)
    {
        Start(CoSpecialConnectReward());
        return;
    }
    Navigation::Goto(*type);
    ReselectCurrentTab();
}

Routine EventPopup::CoSpecialConnectReward()
{
    co_await SocialOpeners::OpenSpecialAccess(false);
    ReselectCurrentTab();
}

void EventPopup::ReselectCurrentTab()
{
    // Moves the highlight without running the tab's handler again.
    if (mCurrentTabIndex < mTabGroup->ToggleCount())
        mTabGroup->SelectTabWithoutCallback(mCurrentTabIndex);
}

void EventPopup::OnReceiveEventReward(EventDetailCell& eventCell)
{
    Start(CoWaitReceiveReward(&eventCell));
}

void EventPopup::OnReceiveEventRewardAt(int index)
{
    // The list counts from 0 and the request from 1: index 0 claims position 1.
    Start(CoWaitReceiveRewardAt(index + 1));
}

Routine EventPopup::CoWaitReceiveReward(Ref<EventDetailCell> cell)
{
    // Copied before the wait, since the cell may be refilled with another goal while the request
    // runs.
    const DetailInfo goal = cell->CurrentData();
    // ProtoID and the goal's ID are the keys that Tabs wrote in, so the server gets back its own
    // numbering.
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::GetEventRewardRequest{
        .EventType = mCurrentEventInfo.ProtoID, .EventID = mCurrentEventInfo.ID, .EventPos = goal.ID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // A request can succeed and still bring a refusal, so both outcomes get a message.
    const bool granted = request.Result().Result;
    co_await PopupManager::Instance()
        ->Open()
        .SetSample(granted ? kTextSuccess : kTextWarning, granted ? kTextSentByMail : kTextFailed)
        .AsyncResult();
    if (!granted)
        co_return;
    // The cell is tested again because the list may have changed while the popup was open.
    if (cell && cell->DataIndex >= 0)
    {
        cell->CompleteAni()->SetActive(true);
        if (const Ref<Animator> animator = cell->Get<Animator>())
            co_await InterfaceExtensionMethods::StartUIAnimation(*this, *animator, true);
    }
    // Asks the server again, so that the goal's new state, the order of the goals and the badges
    // all come from one answer.
    co_await CoWaitOpen(mCurrentTabIndex);
}

Routine EventPopup::CoWaitReceiveRewardAt(int position)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::GetEventRewardRequest{.EventType = 0, .EventID = mCurrentEventInfo.ID, .EventPos = position});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const bool granted = request.Result().Result;
    co_await PopupManager::Instance()
        ->Open()
        .SetSample(granted ? kTextSuccess : kTextWarning, granted ? kTextSentByMail : kTextFailed)
        .AsyncResult();
}
