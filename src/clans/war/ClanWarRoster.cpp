/*
 * Lets the player choose which ready members fight in the clan war and submit them to the server.
 * Opening takes two requests in turn, first the roster as submitted, then the clan's members,
 * whose marks are set from the first answer. Picks live in the IsSelect flag of the shared member
 * records, which the rows read, so a change shows after Redraw. The state decides which button is
 * visible and whether picks may change: Complete locks them, and the change button unlocks them
 * again.
 */
#include "clans/war/ClanWarRoster.h"

#include "clans/ClanOpeners.h"
#include "clans/MainClanPanel.h"
#include "clans/war/ClanWarPanel.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanWarMessages.h"
#include "shell/ShellOpeners.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(ClanTeamSettingListCell);
REGISTER_COMPONENT(ClanTeamSettingScrollView);
REGISTER_COMPONENT(PopupClanTeamSetting);

using OptionalParts::Show;

namespace
{
constexpr int kTextListed = 1012;
constexpr int kTextEditing = 3444;
constexpr int kTextSubmitted = 3362;
constexpr int kTextNotEnoughPeople = 650122;
constexpr int kTextLocked = 650139;
constexpr int kTextPicked = 1020150;
} // namespace

void ClanTeamSettingListCell::Describe(Members<ClanTeamSettingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mTeam)).Field(NAMED(mImage_NationalFlag)).Field(NAMED(mText_Name));
    m.Field(NAMED(mText_Power)).Field(NAMED(mText_LastPlay)).Field(NAMED(mObj_Select));
}

void ClanTeamSettingListCell::UpdateContent(const Shared<ClanWarUserData>& member)
{
    mText_Power->SetText(ToText(member->cp));
    mTeam->RefreshOtherTeamInfo(ClanWarSouls::Of(member->listSoulData), Enumerations::StageType::NONE);
    mImage_NationalFlag->SetSprite(
        StaticResourceManager::GetNationIcon(static_cast<SupportedCountry>(member->nationid)));
    mText_Name->SetText(member->name);
    mText_LastPlay->SetText(InterfaceUtility::LastLoginTime(member->LastPlayDate));
    // The mark is read from the shared record, so the row itself keeps no pick.
    Show(mObj_Select, member->IsSelect);
}

void PopupClanTeamSetting::Describe(Members<PopupClanTeamSetting>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mText_PickedCount)).Field(NAMED(mText_ListedCount));
    m.Field(NAMED(mText_State)).Field(NAMED(mObj_Submit)).Field(NAMED(mObj_Change)).Field(NAMED(mText_Countdown));
    m.Field(NAMED(mObj_Empty));
    m.Action(NAMED(OnclickedAutoSetting)).Action(NAMED(OnclickClanWarAttend));
    m.Action(NAMED(OnclickedChangeClanWarSetting)).Action(NAMED(OnBackButton));
}

// A click on a row flips that member's mark. It goes through the unforced path, so a submitted
// roster answers with a warning.
void PopupClanTeamSetting::OnCreate()
{
    PopupWindow<>::OnCreate();
    // The index is checked against the current list, which is empty while the members are being
    // loaded.
    mScrollView->CellClicked.Subscribe(this, [this](int index) {
        if (index >= 0 && index < std::ssize(mlistUserData))
            SetClanWarUserId(!mlistUserData[index]->IsSelect, mlistUserData[index]->UserId, false);
    });
}

void PopupClanTeamSetting::Open()
{
    Start(CoOpen());
}

// Runs in two stages. If the first request fails the window does not open; if the second fails it
// stays open with the roster's state but no members.
Routine PopupClanTeamSetting::CoOpen()
{
    auto settings = NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanWarTeamList{});
    co_await settings;
    if (!settings.IsSucceeded())
        co_return;
    OpenWindow();
    // Whoever calls OnToRoot closes the window through Close, so the war window's roster buttons
    // are refreshed on that way out too.
    OnToRoot = [this] {
        Close();
        return true;
    };
    const Shared<ClanWarInfoData> lobby = DataManager::UserData()->ClanWarPanelInfo;
    // Without lobby data the roster asks for one member.
    mMaxMemberCnt = lobby ? lobby->MaxAttendCount : 1;
    mClanattendData = settings.Result().GetAttendData();
    // A WarInclude of 1 or more means a roster was submitted, so the window opens locked.
    // Otherwise it starts as None, which allows picks but shows no state text.
    mClanState = mClanattendData.WarInclude >= 1 ? ClanWarState::Complete : ClanWarState::None;
    // Emptied before the counter is drawn, so the picked count reads 0 until the members arrive
    // instead of showing the last opening's picks.
    mlistUserData.clear();
    SetMainBtn();
    SetClanAttendCnt();

    auto users = NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanUserList{}, {.Background = true});
    co_await users;
    if (!users.IsSucceeded())
        co_return;
    for (const Shared<ClanWarUserData>& member : users.Result().UserList)
    {
        // Members who have not marked themselves ready are left out, so they can be neither picked
        // nor counted.
        if (member->isReady != 1)
            continue;
        // A submitted roster reopens with exactly the members the server confirmed.
        member->IsSelect = mClanState == ClanWarState::Complete &&
                           std::ranges::find(mClanattendData.UserIds, static_cast<uint64_t>(member->UserId)) !=
                               mClanattendData.UserIds.end();
        mlistUserData.push_back(member);
    }
    Redraw();
    Show(mObj_Empty, mlistUserData.empty());
    // The limit of 30 is only printed here; the list is not cut to it. With 12 ready members the
    // label ends in "(12 / 30)".
    mText_ListedCount->SetText(
        Format("{0} ({1} / {2})", StringTable::GetString(kTextListed), mlistUserData.size(), kListedLimit));
    // Either the lobby or its season may be missing, and the countdown then gets a zero time span.
    const Shared<ClanWarInfo> season = lobby ? lobby->ClanwarInfo : nullptr;
    mText_Countdown->SetText(
        ClanWarPanel::CountdownText(season ? season->SeasonEndDate - DateTime::UtcNow() : TimeSpan()));
}

// The war window's roster buttons follow what was submitted here.
void PopupClanTeamSetting::Close()
{
    CloseWindow();
    if (ShellOpeners::HasHub())
        ClanOpeners::ClanWarPanel()->RefreshBtn();
}

// Counted from the marks each time, so no separate total has to be kept in step with them.
int PopupClanTeamSetting::PickedCount() const
{
    return static_cast<int>(std::ranges::count_if(mlistUserData, [](const auto& member) { return member->IsSelect; }));
}

void PopupClanTeamSetting::SetMainBtn()
{
    // None has no text of its own; 0 stands for that and clears the label below.
    const int text = mClanState == ClanWarState::Ready      ? kTextEditing
                     : mClanState == ClanWarState::Complete ? kTextSubmitted
                                                            : 0;
    if (text != 0)
        mText_State->SetTextId(text);
    else
        mText_State->SetText("");
    // Submit and change are opposites, so one of the two is visible in every state.
    Show(mObj_Submit, mClanState != ClanWarState::Complete);
    Show(mObj_Change, mClanState == ClanWarState::Complete);
}

void PopupClanTeamSetting::SetClanAttendCnt()
{
    mText_PickedCount->SetText(
        StringTable::GetFormatString(kTextPicked, {{"Count", PickedCount()}, {"Max", mMaxMemberCnt}}));
}

// Call after changing marks: it hands the list over again so the rows show them, and brings the
// counter in line.
void PopupClanTeamSetting::Redraw()
{
    mScrollView->SetCellData(mlistUserData);
    SetClanAttendCnt();
}

void PopupClanTeamSetting::Warn(ClanWarringPopup warning)
{
    ClanPrompts::Tell(
        StringTable::GetString(warning == ClanWarringPopup::NotEnoughPeople ? kTextNotEnoughPeople : kTextLocked));
}

// Sets or clears one member's mark. With force the lock of a submitted roster is passed over;
// without it the call warns and changes nothing.
void PopupClanTeamSetting::SetClanWarUserId(bool add, int64_t userId, bool force)
{
    if (mClanState == ClanWarState::Complete && !force)
    {
        Warn(ClanWarringPopup::NotReadyState);
        return;
    }
    // A user id that is not listed changes no mark, though the list is still redrawn.
    const auto found = std::ranges::find(mlistUserData, userId, [](const auto& member) { return member->UserId; });
    if (found != mlistUserData.end())
        (*found)->IsSelect = add;
    Redraw();
}

void PopupClanTeamSetting::OnclickedAutoSetting()
{
    if (mClanState == ClanWarState::Complete)
    {
        Warn(ClanWarringPopup::NotReadyState);
        return;
    }
    // Picks from the top of the list and stops at the shorter of the list and the war's number.
    // With 8 ready members and 10 wanted, all 8 are marked, which is still too few to submit.
    for (size_t index = 0; index < mlistUserData.size() && static_cast<int>(index) < mMaxMemberCnt; ++index)
        mlistUserData[index]->IsSelect = true;
    Redraw();
}

void PopupClanTeamSetting::OnclickClanWarAttend()
{
    // The count must match exactly: if the war asks for 10, a roster of 9 is not sent.
    if (PickedCount() == mMaxMemberCnt)
        Start(CoSubmit());
    else
        Warn(ClanWarringPopup::NotEnoughPeople);
}

// Sends the marked members' ids in list order. The state turns to Complete after the server
// accepts, so a failed request leaves the picks open for another try.
Routine PopupClanTeamSetting::CoSubmit()
{
    NetworkMessages::RequestClanWarSetting_modifiy request{.UserCount = kSentUserCount, .WarInclude = 1};
    for (const Shared<ClanWarUserData>& member : mlistUserData)
    {
        if (member->IsSelect)
            request.IncludeUserIds.push_back(member->UserId);
    }
    auto sent = NetworkManager::Instance().SendRequest(std::move(request));
    co_await sent;
    if (!sent.IsSucceeded())
        co_return;
    mClanState = ClanWarState::Complete;
    mClanattendData = sent.Result().GetAttendData();
    SetMainBtn();
}

// Unlocks the picks on this side without a request. The server's roster stays as submitted until
// the next submit, and reopening the window before that loads it again.
void PopupClanTeamSetting::OnclickedChangeClanWarSetting()
{
    mClanState = ClanWarState::Ready;
    SetMainBtn();
}
