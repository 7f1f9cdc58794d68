/*
 * Runs the clan window: which of its two tab bars is shown, which page is open, and how both
 * follow the player's membership. Opening starts a background request for the clan; its answer is
 * applied to the stored clan data, and InitTab then picks the bar and the first page from that
 * data. Pages are addressed by one flat index over both bars. The ClanEvents routines fetch what
 * happened to the player, show each notice, and steer the same window through InitTab and the tab
 * setters. ClanPrompts wraps the popups for questions and notices.
 */
#include "clans/MainClanPanel.h"
#include "clans/ClanParts.h"

#include "clans/ClanOpeners.h"
#include "clans/ClanTabInfo.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "shell/ShellOpeners.h"
#include "social/SocialOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ClanRules.h"
#include "ui/rules/PlayerChecks.h"

REGISTER_COMPONENT(ClanTabBase);
REGISTER_COMPONENT(MainClanPanel);

using OptionalParts::Show;
using Tab = MainClanPanel::ClanTabType;

using ClanParts::User;

namespace
{
// Both bars share one page index, but the second bar counts its own tabs from 0. Create is 5, so
// Search is page 6 and tab 1 of that bar.
constexpr int kFirstNoneClanTab = static_cast<int>(Tab::Create);

Ref<MainClanPanel> Window()
{
    return ClanOpeners::ClanPanel();
}

// Rebuilds the window's tabs and opens a page of its member bar.
void ShowMemberPage(Tab type)
{
    const Ref<MainClanPanel> window = Window();
    if (!window)
        return;
    // InitTab ends by choosing a default page, so it has to run before the wanted tab is set; the
    // other way round the choice would be lost.
    window->InitTab();
    window->SetClanTabGroupTab(type);
    // The tab was selected without its callback, so the page itself must be opened here.
    window->OnValueChangedTabs(static_cast<int>(type));
}

void ShowNoneClanPage(Tab type)
{
    const Ref<MainClanPanel> window = Window();
    if (!window)
        return;
    window->InitTab();
    window->SetNoneClanTabGroupTab(type);
    window->OnValueChangedTabs(static_cast<int>(type));
}

void ShowSearchTab()
{
    if (const Ref<MainClanPanel> window = Window())
        window->SetTabSearchActive(true);
}
} // namespace

void ClanTabBase::Describe(Members<ClanTabBase>& m)
{
    m.Base<DialogBase>();
}

void ClanTabBase::InitTab() const
{
    // Calling an empty std::function throws, so without a callback this does nothing.
    if (mInitTab)
        mInitTab();
}

void MainClanPanel::Describe(Members<MainClanPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTabInfos)).Field(NAMED(mClanTabGroup)).Field(NAMED(mNoneClanTabGroup));
    m.Field(NAMED(mObj_ManagementTab)).Field(NAMED(mObjTabSearch));
    m.Action(NAMED(OnValueChangedTabs)).Action(NAMED(OnValueChangedNoneClanTabs)).Action(NAMED(OnBackButton));
}

bool MainClanPanel::IsClanMember()
{
    const ClanInfo& clan = *User().MyClan;
    return clan.ID != 0 && clan.UserJoinType == Enumerations::ClanJoinState::Member && !clan.ClanUsers.empty();
}

void MainClanPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // ClanTabType values index this list directly, so it needs one page per value, in enum order.
    // OnValueChangedTabs checks an index against kTabCount and not against the list's size, which
    // makes a shorter list an error at creation.
    if (mTabInfos.size() != kTabCount)
        throw std::logic_error("The clan window needs its eight pages");
    // A return to the lobby closes the window, and is always allowed.
    OnToRoot = [this] { return Close(); };
}

WindowResult<> MainClanPanel::Open(Enumerations::MainPanelType type)
{
    const int unlockLevel = DataManager::GameSettings().ContentsUnlockLevel_Clan;
    // A level equal to the unlock level is enough: with 10 required, 9 gets the popup and 10 opens
    // the window.
    if (User().AccountLevel < unlockLevel)
    {
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(StringConstants::MAIN_CONTENTSLOCK_CLAN, unlockLevel);
        return {};
    }
    const WindowResult<> result = OpenWindow();
    // The tabs stay locked until CoWaitForRefresh has rebuilt them, so the player can't switch
    // pages on clan data that is about to change.
    SetInteractableTabs(false);
    Start(CoOpen(type));
    return result;
}

Routine MainClanPanel::CoOpen(Enumerations::MainPanelType type)
{
    // The refresh comes first because the membership check below reads the data it stores, and
    // because its InitTab would otherwise replace whatever the raid or battle handler opens.
    co_await CoWaitForRefresh();
    // A player without a clan stays on the pages that found or join one.
    if (!IsClanMember())
        co_return;
    if (type == Enumerations::MainPanelType::ClanRaid)
        Page(Tab::Info)->Owner().Get<ClanTabInfo>()->OnClickClanRaid();
    else if (type == Enumerations::MainPanelType::ClanBattle)
        Page(Tab::Info)->Owner().Get<ClanTabInfo>()->OnClickClanBattle();
}

void MainClanPanel::RefreshClanInfo()
{
    Start(CoWaitForRefresh());
}

Routine MainClanPanel::CoWaitForRefresh()
{
    // Used both by Open and by RefreshClanInfo, which awaits nothing and leaves the window's
    // visibility alone.
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanInfoRequest{}, {.Background = true});
    co_await request;
    if (request.IsSucceeded())
        request.Result().Apply();
    // Runs after a failed request too: the tabs are then rebuilt from the clan data already held,
    // and unlocked, so a network error doesn't leave the window stuck.
    InitTab();
    SetInteractableTabs(true);
}

void MainClanPanel::InitTab()
{
    const bool member = IsClanMember();
    Show(mClanTabGroup->Owner(), member);
    Show(mNoneClanTabGroup->Owner(), !member);
    if (member)
    {
        const uint64_t me = User().ID;
        // Management is offered to the clan's master and sub-masters; other members get the bar
        // without it.
        Show(mObj_ManagementTab, InterfaceUtility::IsClanMaster(me) || InterfaceUtility::IsClanSubMaster(me));
        SetClanTabGroupTab(Tab::Info);
        OnValueChangedTabs(static_cast<int>(Tab::Info));
    }
    else
    {
        SetNoneClanTabGroupTab(Tab::Create);
        OnValueChangedTabs(static_cast<int>(Tab::Create));
    }
}

void MainClanPanel::SetClanTabGroupTab(ClanTabType type)
{
    mClanTabGroup->SelectTabWithoutCallback(static_cast<int>(type));
}

void MainClanPanel::SetNoneClanTabGroupTab(ClanTabType type)
{
    // Converts a page index to this bar's own: SendJoin is page 7, so tab 2.
    mNoneClanTabGroup->SelectTabWithoutCallback(static_cast<int>(type) - kFirstNoneClanTab);
}

void MainClanPanel::OnValueChangedNoneClanTabs(int index)
{
    // The reverse of SetNoneClanTabGroupTab: tab 1 becomes page 6, Search.
    OnValueChangedTabs(index + kFirstNoneClanTab);
}

void MainClanPanel::OnValueChangedTabs(int index)
{
    // Closing precedes the range check, so an index outside 0 to 7 leaves no page open.
    for (const Ref<ClanTabBase>& page : mTabInfos)
        page->Close();
    if (index < 0 || index >= kTabCount)
        return;
    ShowPage(index);
}

void MainClanPanel::ShowPage(int index)
{
    const Ref<ClanTabBase>& page = mTabInfos[index];
    switch (static_cast<Tab>(index))
    {
    case Tab::Achievement:
    case Tab::Store:
    case Tab::SendJoin: page->Open(); break;
    // These pages receive a callback that reruns InitTab, which moves the window to the other bar
    // once membership has changed. The three above open without one.
    default: page->Open([this] { InitTab(); }); break;
    }
}

void MainClanPanel::SetInteractableTabs(bool interactable)
{
    mClanTabGroup->InteractableTab(interactable);
    mNoneClanTabGroup->InteractableTab(interactable);
}

void MainClanPanel::SetTabSearchActive(bool active)
{
    Show(mObjTabSearch, active);
}

bool MainClanPanel::Close()
{
    SetCanvasVisible(false);
    for (const Ref<ClanTabBase>& page : mTabInfos)
        page->Close();
    // This path hides the canvas and finishes the result itself, while OnBackButton leaves that to
    // CloseWindow. The pages are closed on both paths.
    mResult.Finish();
    return true;
}

void MainClanPanel::OnBackButton()
{
    for (const Ref<ClanTabBase>& page : mTabInfos)
        page->Close();
    CloseWindow();
}

namespace ClanEvents
{
namespace
{
using enum NetworkMessages::ClanCheckEventResponse::EventType;
// Indexed by the event's number, so the order must match EventType. Entry 0 is a filler, and
// CoWaitForClanEvent filters out numbers outside the known range before TextOf reads this.
constexpr int kTexts[] = {0, 700289, 700172, 700173, 700290, 700291, 700292};

std::string TextOf(int event)
{
    if (event == kExpelled)
        return StringTable::GetString(kTexts[event]);
    // The event names no clan; the page that hears of an acceptance already holds the clan that accepted.
    if (event == kAccepted || event == kRejected)
        return StringTable::GetFormatString(kTexts[event],
                                            {{"ClanName", User().MyClan->ID != 0 ? User().MyClan->Name : ""}});
    return StringTable::GetFormatString(kTexts[event], {{"nickname", User().UserName}});
}

// What every page does after the first three; false where the page's follow-up decides.
void Settle(Page page, int event)
{
    // Comes before any page is shown, since InitTab chooses the bar from the stored membership.
    NetworkMessages::ClanCheckEventResponse::ApplyEvent(event);
    switch (event)
    {
    case kExpelled:
        ShowSearchTab();
        ShowNoneClanPage(Tab::Create);
        // The clan chat is left only while the hub exists.
        if (ShellOpeners::HasHub())
            SocialOpeners::LeaveClanChat();
        break;
    case kAccepted:
        // Only the create page moves on to the clan's info; on the other pages an acceptance needs
        // no further step here.
        if (page == Page::Create)
            ShowMemberPage(Tab::Info);
        break;
    case kRejected:
        ShowNoneClanPage(Tab::Create);
        if (page == Page::Create)
            ShowSearchTab();
        break;
    default: break;
    }
}

// Whether a grade change sends the page to its own refresh, and what it does first.
bool FollowUp(Page page, int event)
{
    switch (page)
    {
    case Page::Info:
        // The info page is rebuilt at once for the other grade changes, and still goes on to fetch
        // the clan from the server.
        if (event != kMadeSubMaster)
            ShowMemberPage(Tab::Info);
        return true;
    case Page::Management: return event != kNoLongerSubMaster;
    case Page::Create:
    case Page::Member: return true;
    }
    return false;
}
} // namespace

Routine CoWaitForClanEvent(Page page)
{
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::ClanCheckEventRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    for (const ClanEventInfo& event : request.Result().Events)
    {
        // Skips events meant for another player and numbers outside the known range; the latter
        // also keeps the lookup in kTexts within bounds.
        if (event.ToUserID != User().ID || event.Event < kExpelled || event.Event > kMadeMaster)
            continue;
        // Waiting for the popup shows several events one after another, and each takes effect only
        // after its notice has been dismissed.
        co_await PopupManager::Instance()
            ->Open()
            .SetSample(StringConstants::POPUP_TITLE_NOTICE, TextOf(event.Event))
            .AsyncResult();
        // Relies on the enum's order: numbers up to kRejected concern membership and are settled
        // locally, higher ones are grade changes that may need fresh clan data.
        if (event.Event <= kRejected)
            Settle(page, event.Event);
        else if (FollowUp(page, event.Event))
            co_await CoRefreshClanInfo(page, event.Event);
    }
}

Routine CoRefreshClanInfo(Page page, int event)
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanInfoRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Must precede ShowMemberPage, whose InitTab reads the new grade to decide on the management
    // tab.
    request.Result().Apply();
    // A clan id of 0 means there is no clan to show, so the member pages are not opened.
    if (request.Result().ClanId == 0)
        co_return;
    switch (page)
    {
    case Page::Info:
    case Page::Create: ShowMemberPage(Tab::Info); break;
    case Page::Management:
        // A new sub-master is taken to Info and a new master back to Management; for other events
        // the window stays as it is.
        if (event == kMadeSubMaster)
            ShowMemberPage(Tab::Info);
        else if (event == kMadeMaster)
            ShowMemberPage(Tab::Management);
        break;
    case Page::Member: ShowMemberPage(Tab::Member); break;
    }
}
} // namespace ClanEvents

namespace ClanPrompts
{
RoutineOf<bool> Ask(std::string question)
{
    const WindowResult<bool> answer = PopupManager::Instance()
                                          ->Open()
                                          .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, std::move(question))
                                          .AsyncResult();
    // Suspends until the popup is answered; the value is read only after that.
    co_await answer;
    co_return answer.Value();
}

void Tell(std::string text)
{
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, std::move(text));
}
} // namespace ClanPrompts
