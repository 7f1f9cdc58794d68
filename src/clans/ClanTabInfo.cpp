/*
 * Fills the clan's info page from the shared clan record and turns its controls into server
 * requests. Open copies the record into the widgets; handlers that need the server start a
 * coroutine, which ends early on failure and otherwise updates shared state before it reports to
 * the player. An edited text is compared with the one last shown or saved, so an unchanged field
 * sends nothing. Leaving the clan also resets the clan window and the chat. Popups opened from
 * here change the shared record themselves, and the page reads it again once they close.
 */
#include "clans/ClanTabInfo.h"
#include "clans/ClanParts.h"

#include "clans/ClanOpeners.h"
#include "clans/ClanTexts.h"
#include "clans/PopupClanAttendance.h"
#include "clans/PopupClanChangeEmblem.h"
#include "clans/raid/MainClanRaidPanel.h"
#include "clans/war/ClanWarPanel.h"
#include "clans/war/MainClanBattlePanel.h"
#include "clans/war/PopupClanBattleSetting.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/ClanWarMessages.h"
#include "shell/ShellOpeners.h"
#include "social/SocialOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/ClanRules.h"

REGISTER_COMPONENT(ClanTabInfo);

using OptionalParts::Show;

using ClanParts::MyClan;
using ClanParts::User;

namespace
{
constexpr int kTextSaved = 269;
// This entry is formatted with a ClanName value in CoLeave, so its text needs that parameter.
constexpr int kTextLeave = 700075;
constexpr int kTextLeft = 700286;
constexpr int kTextClanSkill = 700180;
constexpr int kTextRaidSettling = 700183;
constexpr int kTextBattleNotStarted = 700176;
// The tab that OnClickBoard asks the chat to open on.
constexpr int kChatClanTab = 1;
// The clan war's switch: 1 open, 0 shown but closed, anything else hidden.
constexpr int kClanWarOpen = 1;
constexpr int kClanWarShown = 0;
} // namespace

// Lists the members and handlers by name. mAttendance is optional, and OnClickCheckAttendance has
// a second path for when it is empty.
void ClanTabInfo::Describe(Members<ClanTabInfo>& m)
{
    m.Base<ClanTabBase>().Field(NAMED(mImage_Emblem)).Field(NAMED(mText_ClanName)).Field(NAMED(mText_MasterName));
    m.Field(NAMED(mText_SubMasterName)).Field(NAMED(mText_SubMasterName2)).Field(NAMED(mText_ClanMemberCount));
    m.Field(NAMED(mText_Point)).Field(NAMED(mInput_ClanIntroduce)).Field(NAMED(mInput_ClanNotice));
    m.Field(NAMED(mObj_Leave)).Field(NAMED(mObj_Emblem)).Field(NAMED(ButtonClanBattle));
    m.Field(NAMED(mTabGroup_WarJoin));
    // The clan window hands the page its popups.
    m.Optional(NAMED(mChangeEmblem)).Optional(NAMED(mAttendance));
    m.Field(NAMED(mObj_CheckIn)).Field(NAMED(mObj_CheckedIn));
    m.Action(NAMED(OnEndEditClanIntroduce)).Action(NAMED(OnEndEditClanNotice)).Action(NAMED(OnClickChangeEmblem));
    m.Action(NAMED(OnClickBoard)).Action(NAMED(OnClickClanSkill)).Action(NAMED(OnClickCheckAttendance));
    m.Action(NAMED(OnClickLeave)).Action(NAMED(OnValueChangeWarJoin)).Action(NAMED(OnClickClanRaid));
    m.Action(NAMED(OnClickClanBattle));
}

// Refills the whole page from the clan record on each opening. The war switch and the two text
// inputs are set through their silent calls, because their handlers send requests and filling the
// page must not look like an edit by the player.
void ClanTabInfo::Open(Rebuild rebuild)
{
    ClanTabBase::Open();
    // The argument is moved into the page here, so nothing below may read rebuild again.
    mInitTab = std::move(rebuild);
    UserData& user = User();
    const ClanInfo& clan = MyClan();
    // A player who joined during this run has no clan record from the load; the switch then shows taking part.
    const bool notJoining = user.Clan && user.Clan->ID == clan.ID && user.Clan->WarMode == "NOT";
    // The enum value is used as the tab index, so the tabs must stand in the order of WarJoinType.
    // A matching record with mode "NOT" selects index 0; a missing record, another clan's record
    // or any other mode selects index 1.
    mTabGroup_WarJoin->SelectTabWithoutCallback(static_cast<int>(notJoining ? WarJoinType::NOT : WarJoinType::OK));

    const bool isManager = InterfaceUtility::IsClanMaster(user.ID) || InterfaceUtility::IsClanSubMaster(user.ID);
    // The emblem control is for the master and the sub-masters; general members still see the
    // emblem itself, which is loaded below for everyone.
    Show(mObj_Emblem, isManager);
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_Emblem, BundleNames::Clan, "", clan.EmblemID, true);
    mText_ClanName->SetText(clan.Name);
    mText_MasterName->SetText(clan.MasterName);
    // An ID of 0 marks an empty sub-master place. The label is then blanked whatever name the
    // record holds, which also clears the text of an earlier opening.
    mText_SubMasterName->SetText(clan.SubMasterID_1 != 0 ? clan.SubMasterName_1 : "");
    mText_SubMasterName2->SetText(clan.SubMasterID_2 != 0 ? clan.SubMasterName_2 : "");
    // With 12 members and a limit of 30 the label reads "12/30".
    mText_ClanMemberCount->SetText(
        Format("{0}/{1}", clan.ClanUsers.size(), DataManager::GameSettings().InitialMaxClanMemeberCount));
    mText_Point->SetText(ToText(clan.UserClanPoint));
    ShowAttendance();
    mInput_ClanIntroduce->SetTextSilently(clan.Introduction);
    mInput_ClanNotice->SetTextSilently(clan.Notice);
    // A general member can read both texts but not edit them; every other grade can.
    mInput_ClanIntroduce->Interactable = mInput_ClanNotice->Interactable =
        clan.UserGrade != Enumerations::ClanMemberGradeType::General;
    // A master gets no leave control here. The way out for a master is on the management page, by
    // disbanding the clan or, from the member page, by handing it over first.
    Show(mObj_Leave, !InterfaceUtility::IsClanMaster(user.ID));
    // These are the baselines for the two end-edit handlers. They must match what the inputs were
    // just given, or leaving a field untouched would count as a change and send a request.
    mCurrentIntroduce = clan.Introduction;
    mCurrentNotice = clan.Notice;

    // Applies to a full member of a real clan only. Requests still waiting at other clans no
    // longer matter then, so the local list is emptied, and the page starts waiting for clan
    // events.
    if (clan.ID != 0 && clan.UserJoinType == Enumerations::ClanJoinState::Member)
    {
        user.JoinWaitClans.clear();
        Start(ClanEvents::CoWaitForClanEvent(ClanEvents::Page::Info));
    }
    Show(ButtonClanBattle, DataManager::ClanWar == kClanWarOpen || DataManager::ClanWar == kClanWarShown);
    ButtonClanBattle->Interactable = DataManager::ClanWar == kClanWarOpen;
}

void ClanTabInfo::OnEndEditClanIntroduce(std::string text)
{
    // The request carries both texts, so the notice goes along as the clan record has it. Text
    // typed into the other field but not yet saved is therefore not sent by this edit.
    if (text != mCurrentIntroduce)
        Start(CoSaveTexts(std::move(text), MyClan().Notice, true));
}

void ClanTabInfo::OnEndEditClanNotice(std::string text)
{
    // The mirror of the introduction's handler; the false tells CoSaveTexts that the second text
    // is the edited one.
    if (text != mCurrentNotice)
        Start(CoSaveTexts(MyClan().Introduction, std::move(text), false));
}

// Saves one edited text together with the clan's other settings, since the modify request holds
// the emblem, both texts and the joining conditions at once. The strings are taken by value so
// that they live in the coroutine while the reply is pending.
Routine ClanTabInfo::CoSaveTexts(std::string introduction, std::string notice, bool isIntroduction)
{
    // A reference to the parameter itself, not a copy: with isIntroduction true, filtering edited
    // rewrites introduction, and that filtered text is what the request picks up below.
    std::string& edited = isIntroduction ? introduction : notice;
    // The input is given the filtered text before the request goes out, so the player sees exactly
    // what is being saved. Setting it silently keeps this from counting as another edit.
    edited = InterfaceUtility::GetFilteredBadWord(edited);
    (isIntroduction ? mInput_ClanIntroduce : mInput_ClanNotice)->SetTextSilently(edited);
    const ClanInfo& clan = MyClan();
    // Every field left out of an edit has to be copied from the record, because this one message
    // describes all of these settings. It is also kept for after the reply, when the same values
    // are applied locally.
    const NetworkMessages::ClanModifyInfoRequest modify{.EmblemId = clan.EmblemID,
                                                        .Introduction = introduction,
                                                        .Notice = notice,
                                                        .JoinArenaRank = clan.JoinArenaRank,
                                                        .JoinType = clan.JoinType};
    auto request = NetworkManager::Instance().SendRequest(modify);
    co_await request;
    if (!request.IsSucceeded() || !request.Result().IsSuccess)
        co_return;
    // The local record and the baseline move only after the server has accepted. After a failure
    // the old baseline stays, so ending an edit with the same text sends it again; after a success
    // it sends nothing.
    modify.Apply();
    (isIntroduction ? mCurrentIntroduce : mCurrentNotice) = edited;
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextSaved);
}

void ClanTabInfo::OnClickChangeEmblem()
{
    Start(CoChangeEmblem());
}

// Waits for the popup to close and redraws the emblem only if it reports true. The popup returns
// no emblem, so the new ID is read from the clan record, which must already be updated by the time
// the popup closes.
Routine ClanTabInfo::CoChangeEmblem()
{
    const WindowResult<bool> saved = mChangeEmblem->Open();
    co_await saved;
    if (!saved.Value())
        co_return;
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_Emblem, BundleNames::Clan, "", MyClan().EmblemID, true);
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                               StringConstants::CLAN_CHANGE_EMBLEM);
}

// The check-in goes through its popup, which shows what the clan's tiers give.
void ClanTabInfo::OnClickCheckAttendance()
{
    // Without an attendance popup on the page the check-in is sent directly.
    Start(mAttendance ? CoAttendThroughPopup() : CoAttend());
}

// The popup's result is not looked at: points and marks are read again from the shared record in
// either case, which is harmless when nothing changed.
Routine ClanTabInfo::CoAttendThroughPopup()
{
    co_await mAttendance->Open();
    mText_Point->SetText(ToText(MyClan().UserClanPoint));
    ShowAttendance();
}

void ClanTabInfo::ShowAttendance()
{
    // The player's own row in the member list holds the mark. If no row is found, the player
    // counts as not checked in; one of the two objects shows in either case, never both.
    const Shared<ClanUserInfo> me = MyClan().FindClanUser(User().ID);
    const bool attended = me && me->Attend == 1;
    Show(mObj_CheckIn, !attended);
    Show(mObj_CheckedIn, attended);
}

// The check-in without a popup. The reply has to be applied before the points and marks are
// refreshed, because both are read from the shared record and would otherwise show the state
// before the check-in.
Routine ClanTabInfo::CoAttend()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanAttendRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    mText_Point->SetText(ToText(MyClan().UserClanPoint));
    ShowAttendance();
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                               StringConstants::TOAST_GET_CLAN_ATTENDANT_REWARD);
}

void ClanTabInfo::OnClickLeave()
{
    Start(CoLeave());
}

// Leaves the clan after a confirmation. Nothing local changes until the server has agreed, so a
// refusal or a "no" leaves the page as it was.
Routine ClanTabInfo::CoLeave()
{
    if (!co_await ClanPrompts::Ask(StringTable::GetFormatString(kTextLeave, {{"ClanName", MyClan().Name}})))
        co_return;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanWithdrawRequest{});
    co_await request;
    if (!request.IsSucceeded() || !request.Result().IsSuccess)
        co_return;
    // Comes before the window and chat steps so that they find the record already updated.
    request.Result().Apply();
    // The clan window and the chat are touched only when there is a hub. Without one the player
    // still leaves, InitTab still runs and the closing notice still shows.
    if (ShellOpeners::HasHub())
        ClanOpeners::ClanPanel()->SetTabSearchActive(true);
    InitTab();
    if (ShellOpeners::HasHub())
        SocialOpeners::LeaveClanChat();
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextLeft);
}

// The index is cast straight to WarJoinType, so index 0 sends "NOT" and index 1 sends "OK".
void ClanTabInfo::OnValueChangeWarJoin(int index)
{
    Start(CoWarJoin(static_cast<WarJoinType>(index)));
}

Routine ClanTabInfo::CoWarJoin(WarJoinType mode)
{
    const NetworkMessages::ClanWarJoinCheckRequest join{.Mode = mode == WarJoinType::NOT ? "NOT" : "OK"};
    auto request = NetworkManager::Instance().SendRequest(join);
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The request is applied rather than the reply: the mode that was sent becomes the stored one,
    // and only after the request succeeded.
    join.Apply();
    ToastManager::Show(StringConstants::CLAN_CHANGE_WAR_JOIN, 1.0f);
}

void ClanTabInfo::OnClickBoard()
{
    // Without a hub the press does nothing.
    if (ShellOpeners::HasHub())
        SocialOpeners::OpenChat(kChatClanTab);
}

void ClanTabInfo::OnClickClanSkill()
{
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextClanSkill);
}

void ClanTabInfo::OnClickClanRaid()
{
    Start(CoClanRaid());
}

// While the clan raid is being settled it cannot be entered.
Routine ClanTabInfo::CoClanRaid()
{
    // Sent by address instead of as a request object, so the reply type must be named. The address
    // is the game server's base followed by the path that the response type declares.
    auto request = NetworkManager::Instance().SendRequest<NetworkMessages::ContentsStatusResponse>(
        NetworkManager::ServerInfo->GameServer + std::string(NetworkMessages::ContentsStatusResponse::kPath));
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The status is asked for at every press, so a raid that closed since the page opened is
    // noticed. Only Open leads to the panel; every other status gives the notice.
    if (request.Result().ClanRaidStatus == Enumerations::ContentsStatus::Open)
        ClanOpeners::ClanRaidPanel()->Open();
    else
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextRaidSettling);
}

// The older clan battle's entry, which no control calls: a running battle opens its window; otherwise a master or
// sub-master may ask for one, and a general hears that none has started.
Routine ClanTabInfo::CoCheckClanBattle()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanWarInfoRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Fetched before the status is looked at, because both the battle window and the popup for
    // asking for a battle are reached through this panel.
    const Ref<MainClanBattlePanel> panel = ClanOpeners::MainClanBattlePanel();
    if (request.Result().WarStatus == Enumerations::ClanBattleType::Start)
        panel->Open(request.Result());
    else if (InterfaceUtility::IsClanMaster(User().ID) || InterfaceUtility::IsClanSubMaster(User().ID))
        panel->SettingPopup()->Open();
    else
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextBattleNotStarted);
}

// The war switch is not tested again here; Open makes the button interactable only when the switch
// is 1.
void ClanTabInfo::OnClickClanBattle()
{
    ClanOpeners::ClanWarPanel()->Open(Enumerations::ClanWarTabType::Ready);
}
