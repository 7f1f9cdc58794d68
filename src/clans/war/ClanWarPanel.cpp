/*
 * Runs the clan war panel: it loads the lobby, works out the day's phase and switches between the
 * ready list and the clan ranking. Answers are written into the user data's ClanWarPanelInfo, and
 * the labels are then drawn from there, so the routines share that one state. Open must come
 * first, since CoLobby fills this state and the later routines read it. Buttons start routines or
 * open popups that may be absent from the layout.
 */
#include "clans/war/ClanWarPanel.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "clans/ClanOpeners.h"
#include "clans/ClanRankingListCell.h"
#include "clans/PopupClanUserInfo.h"
#include "clans/war/ClanWarRecords.h"
#include "clans/war/ClanWarRoster.h"
#include "clans/war/PopupClanWarSetting.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/SoulProto.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanWarMessages.h"
#include "net/messages/Merges.h"
#include "shell/ShellOpeners.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/PlayerChecks.h"

REGISTER_COMPONENT(ClanReadyListCell);
REGISTER_COMPONENT(ClanReadyScrollView);
REGISTER_COMPONENT(ClanWarPanel);

using Enumerations::ClanWarTabType;
using Enumerations::StageType;
using OptionalParts::Show;

namespace
{
constexpr int kTextUnlock = 600027;
const char* const kClanTeam = "1";

UserData& User()
{
    return *DataManager::UserData();
}
} // namespace

// Does nothing without a hub; with one, the panel is opened on its ready tab whichever tab was
// shown last.
void ClanWarBattleInfo::MoveToMainContents()
{
    if (ShellOpeners::HasHub())
        ClanOpeners::ClanWarPanel()->Open(ClanWarTabType::Ready);
}

// Passive and skills come from the soul table, while level and grade come from the given data. An
// id the table does not know is skipped, so the result can be shorter and later souls move up: ids
// 5, unknown, 9 give a team of two with 9 in second place.
std::vector<Shared<BaseSoulData>> ClanWarSouls::Of(const std::vector<ClanSoulData>& souls)
{
    std::vector<Shared<BaseSoulData>> team;
    for (const ClanSoulData& soul : souls)
    {
        const Shared<ProtoData::SoulProto> proto = DataManager::Souls().Find(soul.ProtoId);
        if (!proto)
            continue;
        team.push_back(MakeShared<BaseSoulData>(BaseSoulData{.Level = soul.Level,
                                                             .Grade = soul.Grade,
                                                             .ProtoID = soul.ProtoId,
                                                             .PassiveProtoID = proto->iPassive,
                                                             .Skills = {proto->iSkillID01, proto->iSkillID02}}));
    }
    return team;
}

void ClanReadyListCell::Describe(Members<ClanReadyListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mTeam)).Field(NAMED(mImage_NationalFlag)).Field(NAMED(mText_Name));
    m.Optional(NAMED(mObj_Ready));
}

void ClanReadyListCell::UpdateContent(const Shared<ClanWarUserData>& member)
{
    mTeam->RefreshOtherTeamInfo(ClanWarSouls::Of(member->listSoulData), StageType::NONE);
    mImage_NationalFlag->SetSprite(
        StaticResourceManager::GetNationIcon(static_cast<SupportedCountry>(member->nationid)));
    mText_Name->SetText(member->name);
    // The mark needs the value 1 exactly; any other number counts as not ready.
    Show(mObj_Ready, member->isReady == 1);
}

void ClanWarPanel::Describe(Members<ClanWarPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTeamSoulSlots)).Field(NAMED(mText_Power)).Field(NAMED(mImage_ClanEmblem));
    m.Field(NAMED(mText_ClanName)).Field(NAMED(mText_ClanRank)).Field(NAMED(mText_ClanRankCount));
    m.Field(NAMED(mText_Score)).Field(NAMED(mObj_Ready)).Field(NAMED(mButton_TeamSetting));
    m.Field(NAMED(mButton_TeamComplete)).Field(NAMED(mObj_WarBg)).Field(NAMED(mObj_WaitingBg));
    m.Field(NAMED(mObj_ArmisticeBg)).Field(NAMED(mText_Countdown)).Field(NAMED(mMainTabGroup));
    m.Field(NAMED(mReadyContents)).Field(NAMED(mRankingContents)).Field(NAMED(mReadyList)).Field(NAMED(mRankList));
    m.Field(NAMED(mMyRank)).Optional(NAMED(mPopupRecode)).Optional(NAMED(mPopupTeamSetting));
    m.Optional(NAMED(mPopupWarSetting)).Optional(NAMED(mPopupUserInfo));
    m.Action(NAMED(OnclickPopupRecode)).Action(NAMED(OnclickPopupTeamSetting)).Action(NAMED(OnclickedClanWar));
    m.Action(NAMED(OnClickedClanWarattend)).Action(NAMED(OnClickTeamSetting)).Action(NAMED(OnMainTabChanged));
    m.Action(NAMED(OnBackButton));
}

void ClanWarPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    mReadyList->CellClicked.Subscribe(this, [this](int index) {
        const auto& members = mReadyList->CellData();
        // The index is checked against the list's current rows, and one outside them is ignored.
        if (index >= 0 && index < std::ssize(members))
            OpenPopupUser(members[index]->name, members[index]->nationid, members[index]->listSoulData);
    });
}

// Battle days are looked up first, so a day in both lists is a battle day. With battle days 1 and
// 3 and ready days 3 and 5, day 3 is Battle, day 5 is Ready and day 0 is Close. The lists must use
// the same numbering as Weekday.
ClanWarPanel::ClanState ClanWarPanel::PhaseOf(const ClanWarInfo& season, Weekday day)
{
    const auto holds = [&](const std::vector<int>& days) {
        return std::ranges::find(days, static_cast<int>(day)) != days.end();
    };
    if (holds(season.BattleDay))
        return ClanState::Battle;
    return holds(season.ReadyDay) ? ClanState::Ready : ClanState::Close;
}

void ClanWarPanel::Open(ClanWarTabType tab)
{
    // Stored before the request is sent, because CoLobby reads the tab when the answer is back.
    mCurrentArenaTab = tab;
    OpenPanel();
}

void ClanWarPanel::OpenPanel()
{
    const int unlockLevel = DataManager::GameSettings().ContentsUnlockLevel_Arena;
    // Reaching the level is enough: with an unlock level of 10, level 9 gets the popup and no
    // request, and level 10 goes on.
    if (User().AccountLevel < unlockLevel)
    {
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(kTextUnlock, unlockLevel);
        return;
    }
    Start(CoLobby());
}

// Nothing is opened until the lobby has arrived, so a failed request leaves the screen as it was.
// Everything after the wait runs in one go, from the user data to the widgets.
Routine ClanWarPanel::CoLobby()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanWarLobby{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Must come before the code below, which reads the lobby from the user data and not from the
    // answer.
    request.Result().Apply();
    OnToRoot = [this] { return Close(); };
    // Opens a window when none is running. If the panel is already open, this step is skipped and
    // the rest refreshes it in place.
    if (!mResult || mResult.IsDone())
        OpenWindow();
    mLoaded = true;
    ReFreshUserInfo();

    const ClanWarInfoData& lobby = *User().ClanWarPanelInfo;
    // A lobby without a season falls back to a default one, so the lines below need no null checks
    // of their own.
    const ClanWarInfo season = lobby.ClanwarInfo ? *lobby.ClanwarInfo : ClanWarInfo{};
    // The phase follows the UTC weekday, not the player's local one, and is worked out once per
    // lobby load.
    mClanState = PhaseOf(season, DateTime::UtcNow().DayOfWeek());
    ShowReady();
    // The tab is set silently and its handler called directly, so the content is loaded even if
    // this tab was already the selected one, and is not loaded twice.
    mMainTabGroup->SelectTabWithoutCallback(static_cast<int>(mCurrentArenaTab));
    OnMainTabChanged(static_cast<int>(mCurrentArenaTab));
    ShowRosterButtons(season.WarInclude);
    _resetDate = season.SeasonEndDate;
    // The phase has a single value, so one of the three backgrounds is shown and the other two are
    // hidden.
    Show(mObj_WarBg, mClanState == ClanState::Battle);
    Show(mObj_WaitingBg, mClanState == ClanState::Ready);
    Show(mObj_ArmisticeBg, mClanState == ClanState::Close);
    const ClanInfo& clan = *User().MyClan;
    mText_ClanName->SetText(clan.Name);
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_ClanEmblem, BundleNames::Clan, "", clan.EmblemID, true);
    // Draws the countdown at once rather than at the next update; it needs mLoaded, which was set
    // above.
    OnUpdate();
}

void ClanWarPanel::OnUpdate()
{
    // Keeps the countdown off before the first lobby answer and again after Close.
    if (mLoaded)
        ShowCountdown(*mText_Countdown);
}

bool ClanWarPanel::Close()
{
    // Routines are stopped first, so an answer still under way does not fill a closed panel.
    StopAllRoutines();
    mLoaded = false;
    SetCanvasVisible(false);
    mResult.Finish();
    // Emptied after finishing, so that the next CoLobby sees no running window and opens a new
    // one.
    mResult = {};
    return true;
}

void ClanWarPanel::OnBackButton()
{
    // Close by itself does not untrack the window, so the back button does both. OnToRoot calls
    // Close alone.
    Close();
    UntrackWindow();
}

// Redraws team, power, score and rank from the stored lobby without asking the server. It returns
// early while there is no lobby, and a lobby without PartyInfo shows a power of 0.
void ClanWarPanel::ReFreshUserInfo()
{
    if (!User().ClanWarPanelInfo)
        return;
    const ClanWarInfoData& lobby = *User().ClanWarPanelInfo;
    mTeamSoulSlots->RefreshMyTeamInfo(kClanTeam, StageType::CLANBATTLE);
    mText_Power->SetText(InterfaceUtility::FormatCurrency(lobby.PartyInfo ? lobby.PartyInfo->cp : 0));
    mText_Score->SetText(ToText(lobby.ClanScore));
    // Every clan stands at its place among those ranked, whatever its tier; the ranking list's rows alone leave a
    // clan below the first tier unranked.
    mText_ClanRank->SetText(ToText(lobby.ClanRank));
    mText_ClanRankCount->SetText(" / " + ToText(lobby.ClanRankCount));
}

void ClanWarPanel::ShowReady()
{
    const auto& party = User().ClanWarPanelInfo->PartyInfo;
    // A missing party counts as not ready, as does any Ready value other than 1.
    Show(mObj_Ready, party && party->Ready == 1);
}

// The two buttons replace each other: a WarInclude of 1 shows the complete button, any other value
// the setting button.
void ClanWarPanel::ShowRosterButtons(int warInclude)
{
    Show(mButton_TeamSetting, warInclude != 1);
    Show(mButton_TeamComplete, warInclude == 1);
}

void ClanWarPanel::OnMainTabChanged(int index)
{
    // Both contents are hidden first, so a tab other than Rank and Ready leaves both hidden. Each
    // change to one of those two asks the server again rather than reusing the old rows.
    Show(mReadyContents, false);
    Show(mRankingContents, false);
    mCurrentArenaTab = static_cast<ClanWarTabType>(index);
    if (mCurrentArenaTab == ClanWarTabType::Rank)
    {
        Show(mRankingContents, true);
        Start(CoRankList());
    }
    else if (mCurrentArenaTab == ClanWarTabType::Ready)
    {
        Show(mReadyContents, true);
        Start(CoReadyList());
    }
}

void ClanWarPanel::Clear()
{
    mMainTabGroup->SelectTabWithoutCallback(0);
    Show(mRankingContents, true);
}

// On failure the rows from the last successful request stay in the list.
Routine ClanWarPanel::CoReadyList()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanUserList{}, {.Background = true});
    co_await request;
    if (request.IsSucceeded())
        mReadyList->SetCellData(request.Result().UserList);
}

// Numbers the rows, copies the player's clan's row into the stored lobby and then draws the panel,
// the own row and the list from the result. A failed request changes none of them.
Routine ClanWarPanel::CoRankList()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanRankList{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    std::vector<Shared<ClanRankListData>> rows = request.Result().ClanRankList;
    // A reference to the user data's own pointer, so assigning to it below replaces the lobby that
    // the rest of the panel reads.
    Shared<ClanWarInfoData>& stored = User().ClanWarPanelInfo;
    const uint64_t own = User().MyClan->ID;
    for (size_t index = 0; index < rows.size(); ++index)
    {
        // The place comes from the order of the answer: the row at index 0 gets rank 1, the one at
        // index 4 gets rank 5. It must be set before the own row is copied below, which takes over
        // this rank.
        rows[index]->ClanRank = static_cast<int>(index) + 1;
        if (rows[index]->ClanId != own)
            continue;
        const ClanRankListData& row = *rows[index];
        stored = Merges::Changed(stored, [&](ClanWarInfoData& changed) {
            // Wins and losses are stored with the season, so without one they are left out, while
            // tier, score and rank are still updated.
            if (changed.ClanwarInfo)
                changed.ClanwarInfo = Merges::Changed(changed.ClanwarInfo, [&](ClanWarInfo& season) {
                    season.WinCnt = row.WinCnt;
                    season.LoseCnt = row.LoseCnt;
                });
            changed.ClanRankTier = row.ClanTier;
            changed.ClanScore = row.ClanScore;
            changed.ClanRank = row.ClanRank;
        });
    }
    // Taken after the loop, because the loop may have put another lobby object into stored.
    const ClanWarInfoData& lobby = *stored;
    // Built from the stored lobby and not from the matching row, so the player's clan has a row
    // even when it is not in the list. It then shows the values of the last lobby.
    const auto mine = MakeShared<ClanRankListData>();
    mine->ClanId = own;
    mine->Name = User().MyClan->Name;
    mine->EmblemId = User().MyClan->EmblemID;
    mine->WinCnt = lobby.ClanwarInfo ? lobby.ClanwarInfo->WinCnt : 0;
    mine->LoseCnt = lobby.ClanwarInfo ? lobby.ClanwarInfo->LoseCnt : 0;
    mine->ClanTier = lobby.ClanRankTier;
    mine->ClanScore = lobby.ClanScore;
    mine->ClanRank = lobby.ClanRank;
    // Score and rank may have changed in the loop, so the labels at the top are redrawn to agree
    // with the own row.
    ReFreshUserInfo();
    mMyRank->UpdateContent(mine);
    // Moves the rows away, so this has to stay their last use.
    mRankList->SetCellData(std::move(rows));
}

void ClanWarPanel::OnClickedClanWarattend()
{
    Start(CoSetReady());
}

Routine ClanWarPanel::CoSetReady()
{
    const Shared<PartyInfo> party = User().ClanWarPanelInfo->PartyInfo;
    // Pressing the button toggles the state: a Ready of 1 asks for 0, while any other value or a
    // missing party asks for 1.
    const int wanted = party && party->Ready == 1 ? 0 : 1;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanWarSetReady{.Ready = wanted},
                                                          {.Background = true});
    co_await request;
    // Fetched again after the wait, since the lobby can have been replaced meanwhile. Without a
    // lobby or party there is nothing to write the answer into.
    Shared<ClanWarInfoData>& stored = User().ClanWarPanelInfo;
    if (!request.IsSucceeded() || !stored || !stored->PartyInfo)
        co_return;
    // The server's value is stored and not the wanted one, so the mark shows what the server
    // accepted.
    const int ready = request.Result().SetReady;
    stored = Merges::Changed(stored, [&](ClanWarInfoData& changed) {
        changed.PartyInfo = Merges::Changed(changed.PartyInfo, [&](PartyInfo& shown) { shown.Ready = ready; });
    });
    ShowReady();
    // Reloads the members so that the player's own row shows the new state as well. On the other
    // tab this is not needed, as switching to Ready loads the list anyway.
    if (mCurrentArenaTab == ClanWarTabType::Ready)
        Start(CoReadyList());
}

void ClanWarPanel::RefreshBtn()
{
    Start(CoRefreshBtn());
}

// Asks for the whole team list but uses just its WarInclude, to choose between the two roster
// buttons. On failure the buttons stay as they are.
Routine ClanWarPanel::CoRefreshBtn()
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanWarTeamList{});
    co_await request;
    if (request.IsSucceeded())
        ShowRosterButtons(request.Result().WarInclude);
}

void ClanWarPanel::OnClickTeamSetting()
{
    Start(CoTeamSetting());
}

Routine ClanWarPanel::CoTeamSetting()
{
    const WindowResult<int> shown = SoulOpeners::OpenTeamSetting(0, StageType::CLANBATTLE);
    // Waits until the team window is done, so the slots and the power are redrawn after the
    // player's changes. Its result value is not used.
    co_await shown;
    ReFreshUserInfo();
}

// Passes the choice on to the setting popup, which keeps the roster; without that popup the call
// has no effect.
void ClanWarPanel::OnclickWarSetUserData(bool add, int64_t userId, bool force)
{
    if (mPopupTeamSetting)
        mPopupTeamSetting->SetClanWarUserId(add, userId, force);
}

// Shared by this panel's ready list and the member rows of the player's clan. The arguments are
// taken by value, so the popup does not depend on the row that was tapped.
void ClanWarPanel::OpenPopupUser(std::string name, int nation, std::vector<ClanSoulData> souls)
{
    if (mPopupUserInfo)
        mPopupUserInfo->Open(std::move(name), nation, souls);
}

void ClanWarPanel::OnclickPopupRecode()
{
    if (mPopupRecode)
        mPopupRecode->Open();
}

void ClanWarPanel::OnclickPopupTeamSetting()
{
    if (mPopupTeamSetting)
        mPopupTeamSetting->Open();
}

void ClanWarPanel::OnclickedClanWar()
{
    if (mPopupWarSetting)
        mPopupWarSetting->Open();
}
