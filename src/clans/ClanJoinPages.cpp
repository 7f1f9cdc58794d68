/*
 * Runs the pages for founding a clan, searching for one to join and waiting on a sent request,
 * plus the popup with a clan's details. They share the player's clan record and the JoinWaitClans
 * list: an ID of 0 means no clan, otherwise UserJoinType tells a member from a pending request.
 * Buttons start routines that confirm, send a request and bring the record up to date. After
 * founding or joining, the page closes and then calls InitTab, so the record has to be current by
 * then.
 */
#include "clans/ClanOpeners.h"
#include "clans/ClanTabs.h"
#include "core/analytics/AppTracker.h"
#include "core/assets/BundleNames.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Theme.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "shell/ShellOpeners.h"
#include "social/SocialOpeners.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/ClanRules.h"

REGISTER_COMPONENT(ClanTabCreate);
REGISTER_COMPONENT(ClanTabSearchListCell);
REGISTER_COMPONENT(ClanDataScrollView);
REGISTER_COMPONENT(ClanTabSearch);
REGISTER_COMPONENT(ClanTabWaitJoin);
REGISTER_COMPONENT(PopupClanInfo);

using Enumerations::ClanConditionArenaTier;
using Enumerations::ClanConditionJoinWay;
using OptionalParts::Show;

namespace
{
// kMember and kPending are compared with both the record's UserJoinType and a join request's
// JoinResult.
constexpr int kMember = 1;
constexpr int kPending = 3;
constexpr int kTierCount = 9;
constexpr int kRecommended = 100;
constexpr int kEmblemCount = 10;
// Sent for both the arena rank and the join type when a search goes by name.
constexpr int kAnyCondition = -1;

UserData& User()
{
    return *DataManager::UserData();
}

ClanInfo& MyClan()
{
    return *User().MyClan;
}

Ref<MainClanPanel> Window()
{
    return ClanOpeners::ClanPanel();
}

void SetTabSearchActive(bool active)
{
    if (const Ref<MainClanPanel> window = Window())
        window->SetTabSearchActive(active);
}

// Options are listed in tier order, so a dropdown index can be cast straight to a tier and back.
std::vector<std::string> TierOptions()
{
    std::vector<std::string> options;
    for (int tier = 0; tier < kTierCount; ++tier)
        options.push_back(ClanTexts::ArenaTier(static_cast<ClanConditionArenaTier>(tier)));
    return options;
}

ClanConditionJoinWay Toggled(ClanConditionJoinWay way)
{
    return way == ClanConditionJoinWay::Auto ? ClanConditionJoinWay::Approve : ClanConditionJoinWay::Auto;
}

void ShowEmblem(Component& owner, const Ref<Image>& image, int emblem)
{
    InterfaceExtensionMethods::LoadImageAsync(&owner, image, BundleNames::Clan, "", emblem, true);
}

// The pending request as the clan record describes it.
Shared<ClanListInfo> PendingRow()
{
    const ClanInfo& clan = MyClan();
    auto summary = MakeShared<ClanListInfoResponse>();
    // This copies only the ClanProfile part; the ID and name are set separately below.
    static_cast<ClanProfile&>(*summary) = clan;
    summary->ID = clan.ID;
    summary->Name = clan.Name;
    auto row = MakeShared<ClanListInfo>();
    row->ID = clan.ID;
    row->ClanInfo = summary;
    return row;
}
} // namespace

void ClanTabCreate::Describe(Members<ClanTabCreate>& m)
{
    m.Base<ClanTabBase>().Field(NAMED(mImage_SelectIcon)).Field(NAMED(mText_CreatePay)).Field(NAMED(mText_ArenaGrade));
    m.Field(NAMED(mText_JoinWay)).Field(NAMED(mText_InputFieldText)).Field(NAMED(mText_InputFieldBoard));
    m.Field(NAMED(mButton_CreateClan)).Field(NAMED(mDropdown_ClanArenaGrade)).Field(NAMED(mScrollView));
    m.Action(NAMED(OnValueEndEditClanName)).Action(NAMED(OnValueEndEditBoard)).Action(NAMED(OnClickCell));
    m.Action(NAMED(OnClickCheckOverlap)).Action(NAMED(OnClickCheckOverlapOf)).Action(NAMED(OnClickOpenClanName));
    m.Action(NAMED(OnClickArenaGrade)).Action(NAMED(OnChangeArenaGrade)).Action(NAMED(OnClickJoinWay));
    m.Action(NAMED(OnClickCreateClan));
}

void ClanTabCreate::OnCreate()
{
    ClanTabBase::OnCreate();
    mText_ArenaGrade->SetTextId(StringConstants::CLAN_SORT_ALL);
    mText_JoinWay->SetTextId(StringConstants::CLAN_CREATE_CONDITION_APPROVE);
    mDropdown_ClanArenaGrade->SetOptions(TierOptions());
    // The function reads mLastSelectedIcon whenever it is called, so a later change needs only
    // UpdateSelection to show.
    mScrollView->IsSelectedFunc = [this](int emblem) { return emblem == mLastSelectedIcon ? 1 : 0; };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
}

bool ClanTabCreate::isCheckGold() const
{
    return User().Gold >= DataManager::GameSettings().ClanCreateGold;
}

// Clears the name and the introduction and puts the shown tier back to the first, but keeps the
// chosen emblem and join way from the last visit.
void ClanTabCreate::Open(Rebuild rebuild)
{
    ClanTabBase::Open();
    std::vector<int> emblems(kEmblemCount);
    // Fills in the emblem numbers 0 to 9.
    std::iota(emblems.begin(), emblems.end(), 0);
    mScrollView->SetCellData(std::move(emblems));
    mScrollView->UpdateSelection();
    ShowEmblem(*this, mImage_SelectIcon, mLastSelectedIcon);
    mInitTab = std::move(rebuild);
    mText_CreatePay->SetText(InterfaceUtility::FormatCurrency(DataManager::GameSettings().ClanCreateGold));
    mText_CreatePay->SetColor(Theme::ColorNamed(isCheckGold() ? "text" : "red"));
    // Founding stays locked until a name has been checked, since NameChecked is what unlocks it.
    mButton_CreateClan->Interactable = false;
    mText_InputFieldText->SetTextSilently("");
    mText_InputFieldBoard->SetTextSilently("");
    mLastInputClanName.clear();
    mLastInputBoard.clear();
    mText_JoinWay->SetTextId(ClanTexts::JoinWay(static_cast<int>(mCurrentJoinWay)));
    mDropdown_ClanArenaGrade->SetValueSilently(0);
    mText_ArenaGrade->SetText(ClanTexts::ArenaTier(ClanConditionArenaTier::All));

    const ClanInfo& clan = MyClan();
    if (clan.ID != 0 && clan.UserJoinType == kPending)
    {
        User().JoinWaitClans.clear();
        SetTabSearchActive(true);
    }
    else if (clan.ID != 0 && clan.UserJoinType == kMember)
    {
        User().JoinWaitClans.clear();
        Start(ClanEvents::CoWaitForClanEvent(ClanEvents::Page::Create));
    }
    else
        SetTabSearchActive(true);
}

void ClanTabCreate::OnClickCell(int index)
{
    // The index is a position in the list and is translated to the emblem stored there. The new
    // choice must be set before UpdateSelection, which compares cells against it.
    mLastSelectedIcon = mScrollView->CellData().at(index);
    ShowEmblem(*this, mImage_SelectIcon, mLastSelectedIcon);
    mScrollView->UpdateSelection();
}

// A changed name needs a new check before the clan can be founded.
void ClanTabCreate::OnValueEndEditClanName(std::string text)
{
    // Ending an edit with the same text keeps an earlier check valid.
    if (text != mLastInputClanName)
        mButton_CreateClan->Interactable = false;
    mLastInputClanName = std::move(text);
}

void ClanTabCreate::OnValueEndEditBoard(std::string text)
{
    mLastInputBoard = std::move(text);
}

void ClanTabCreate::OnClickCheckOverlap()
{
    OnClickCheckOverlapOf(mText_InputFieldText->Text());
}

// The name that was checked is the one sent, and the one that founds the clan.
void ClanTabCreate::OnClickCheckOverlapOf(std::string text)
{
    if (text.empty())
        return;
    // The name is recorded before the request, because CoCheckName discards an answer whose name
    // differs from the recorded one.
    OnValueEndEditClanName(text);
    Start(CoCheckName(std::move(text)));
}

Routine ClanTabCreate::CoCheckName(std::string name)
{
    if (!ShellOpeners::PassesNameRules(name))
        co_return;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::CheckClanNameRequest{.Name = name});
    co_await request;
    // The player may edit the name while the answer is on its way. If "Foxes" was sent and the
    // field now says "Foxes2", the answer is dropped and the button stays locked.
    if (!request.IsSucceeded() || name != mLastInputClanName)
        co_return;
    // A name that the server calls taken is not available, whatever the answer's success.
    if (!request.Result().Result)
    {
        ClanPrompts::Tell(StringTable::GetString(StringConstants::CHECK_CLAN_NAME_FAIL));
        co_return;
    }
    ClanPrompts::Tell(StringTable::GetString(StringConstants::CHECK_CLAN_NAME_SUCCESS));
    NameChecked();
}

void ClanTabCreate::NameChecked()
{
    // A valid name alone is not enough: the button also stays locked while the player has less
    // gold than founding costs.
    mButton_CreateClan->Interactable = isCheckGold();
}

void ClanTabCreate::OnClickOpenClanName()
{
    if (!ShellOpeners::HasHub())
        return;
    ShellOpeners::OpenClanNameInput([this](std::string name) {
        // A name returned by this input counts as checked, so the button can unlock without a
        // CheckClanNameRequest from this page.
        mLastInputClanName = name;
        mText_InputFieldText->SetTextSilently(name);
        NameChecked();
    });
}

void ClanTabCreate::OnClickArenaGrade()
{
    mCurrentArenaTier = InterfaceUtility::SetClanConditionArenaGrade(mCurrentArenaTier, *mText_ArenaGrade);
    // The dropdown has to follow the label, because CoCreateClan takes the tier from the dropdown.
    mDropdown_ClanArenaGrade->SetValueSilently(static_cast<int>(mCurrentArenaTier));
}

void ClanTabCreate::OnChangeArenaGrade(int tier)
{
    mCurrentArenaTier = static_cast<ClanConditionArenaTier>(tier);
    mText_ArenaGrade->SetText(ClanTexts::ArenaTier(mCurrentArenaTier));
}

void ClanTabCreate::OnClickJoinWay()
{
    mCurrentJoinWay = Toggled(mCurrentJoinWay);
    mText_JoinWay->SetTextId(ClanTexts::JoinWay(static_cast<int>(mCurrentJoinWay)));
}

void ClanTabCreate::OnClickCreateClan()
{
    Start(CoCreateClan());
}

Routine ClanTabCreate::CoCreateClan()
{
    // A copy is taken because the field can change while the prompt is open; the name the player
    // confirms is the one sent.
    const std::string name = mLastInputClanName;
    if (!co_await ClanPrompts::Ask(
            StringTable::GetFormatString(StringConstants::CLAN_ASK_CREATE, {{"ClanName", name}})))
        co_return;
    // The dropdown decides: Open resets it to 0 but leaves mCurrentArenaTier as it was.
    mCurrentArenaTier = static_cast<ClanConditionArenaTier>(mDropdown_ClanArenaGrade->Value());
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::CreateClanRequest{.ClanName = name,
                                           .EmblemId = mLastSelectedIcon,
                                           .Introduction = mLastInputBoard,
                                           .Notice = "",
                                           .JoinArenaRank = static_cast<int>(mCurrentArenaTier),
                                           .JoinType = static_cast<int>(mCurrentJoinWay),
                                           .TeamCP = User().GetFirstSoulPartyPower()});
    co_await request;
    // A ClanId of 0 in a successful answer also means that no clan was founded, so nothing is
    // applied.
    if (!request.IsSucceeded() || request.Result().ClanId == 0)
        co_return;
    request.Result().Apply();

    // The full record is fetched after founding. If this second request fails, the page stays
    // open, but the chat, the message and the tracking below still follow.
    auto info = NetworkManager::Instance().SendRequest(NetworkMessages::ClanInfoRequest{}, {.Background = true});
    co_await info;
    if (info.IsSucceeded())
    {
        if (info.Result().ClanId != 0)
            info.Result().Apply();
        else
            MyClan().ID = 0;
        Close();
        InitTab();
    }
    // The ID comes from the founding answer, so joining the chat does not depend on the refresh.
    if (ShellOpeners::HasHub())
        SocialOpeners::JoinClanChat(static_cast<uint64_t>(request.Result().ClanId));
    ClanPrompts::Tell(StringTable::GetString(StringConstants::CLAN_CREATED));
    AppTracker::Instance().CreateClan();
}

void ClanTabSearchListCell::Describe(Members<ClanTabSearchListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_Emblem)).Field(NAMED(mText_ClanName));
    m.Field(NAMED(mText_MasterUserName)).Field(NAMED(mText_ClanMemberCount)).Field(NAMED(mText_ArenaCondition));
    m.Field(NAMED(mText_JoinWayCondition)).Optional(NAMED(mButton_Join));
    m.Action(NAMED(OnClickInfo)).Action(NAMED(OnClickJoin)).Action(NAMED(OnClickCancel));
}

// Needs a row with its ClanInfo set, as it is read without a check.
void ClanTabSearchListCell::UpdateContent(const Shared<ClanListInfo>& row)
{
    CurrentData = row;
    const ClanListInfoResponse& clan = *row->ClanInfo;
    ShowEmblem(*this, mImage_Emblem, clan.EmblemID);
    mText_ClanName->SetText(clan.Name);
    mText_MasterUserName->SetText(clan.MasterName);
    // A pending request's row comes from the clan record, which counts no members: it shows none rather than 0.
    mText_ClanMemberCount->SetText(
        clan.ClanUserCount > 0
            ? Format("{0}/{1}", clan.ClanUserCount, DataManager::GameSettings().InitialMaxClanMemeberCount)
            : "");
    // Ranks outside the known tiers are pulled to the nearest one: -1 becomes 0 and 12 becomes 8.
    mText_ArenaCondition->SetText(
        ClanTexts::ArenaTier(static_cast<ClanConditionArenaTier>(std::clamp(clan.JoinArenaRank, 0, kTierCount - 1))));
    // A text ID of 0 means there is no wording for this join type, and the label is left blank.
    const int way = ClanTexts::JoinWay(clan.JoinType);
    mText_JoinWayCondition->SetText(way != 0 ? StringTable::GetString(way) : "");
    // The clan already in the player's record, joined or pending, offers no join button.
    Show(mButton_Join, row->ID != MyClan().ID);
}

void ClanTabSearchListCell::OnClickInfo()
{
    // The search list and the waiting list both use this cell, so it looks up which page it sits
    // in and passes its row there.
    if (const Ref<ClanTabSearch> search = GetInParents<ClanTabSearch>())
        search->OnClickInfo(CurrentData);
    else if (const Ref<ClanTabWaitJoin> waiting = GetInParents<ClanTabWaitJoin>())
        waiting->OnClickClanInfo(CurrentData);
}

void ClanTabSearchListCell::OnClickJoin()
{
    // Works only for a cell inside the search page; the parent is used without a check.
    GetInParents<ClanTabSearch>()->OnClickJoin(CurrentData);
}

void ClanTabSearchListCell::OnClickCancel()
{
    GetInParents<ClanTabWaitJoin>()->OnClickCancel(CurrentData);
}

void ClanTabSearch::Describe(Members<ClanTabSearch>& m)
{
    m.Base<ClanTabBase>().Field(NAMED(mText_ArenaGrade)).Field(NAMED(mText_JoinWay));
    m.Field(NAMED(mDropdown_ClanArenaGrade)).Field(NAMED(mScrollView)).Field(NAMED(mText_Empty));
    // The clan window hands the page its profile popup.
    m.Optional(NAMED(mClanInfo)).Action(NAMED(OnValueEndEditClanName)).Action(NAMED(OnClickArenaGrade));
    m.Action(NAMED(OnClickDropDownArenaRank)).Action(NAMED(OnClickJoinWay)).Action(NAMED(OnClickRecommend));
    m.Action(NAMED(OnClickSearch));
}

void ClanTabSearch::OnCreate()
{
    ClanTabBase::OnCreate();
    mText_ArenaGrade->SetTextId(StringConstants::CLAN_SORT_ALL);
    mText_JoinWay->SetTextId(StringConstants::CLAN_CREATE_CONDITION_APPROVE);
    mDropdown_ClanArenaGrade->SetOptions(TierOptions());
}

// Resets the tier to All and loads the recommended clans. The join way and the last typed name are
// kept for the next search.
void ClanTabSearch::Open(Rebuild rebuild)
{
    ClanTabBase::Open();
    mInitTab = std::move(rebuild);
    mDropdown_ClanArenaGrade->SetValueSilently(0);
    mCurrentArenaTier = ClanConditionArenaTier::All;
    mText_ArenaGrade->SetText(ClanTexts::ArenaTier(mCurrentArenaTier));
    Start(CoRecommend());
}

void ClanTabSearch::OnValueEndEditClanName(std::string text)
{
    mLastInputClanName = std::move(text);
}

void ClanTabSearch::OnClickArenaGrade()
{
    mCurrentArenaTier = InterfaceUtility::SetClanConditionArenaGrade(mCurrentArenaTier, *mText_ArenaGrade);
    mDropdown_ClanArenaGrade->SetValueSilently(static_cast<int>(mCurrentArenaTier));
}

void ClanTabSearch::OnClickDropDownArenaRank(int tier)
{
    mCurrentArenaTier = static_cast<ClanConditionArenaTier>(tier);
    mText_ArenaGrade->SetText(ClanTexts::ArenaTier(mCurrentArenaTier));
}

void ClanTabSearch::OnClickJoinWay()
{
    mCurrentJoinWay = Toggled(mCurrentJoinWay);
    mText_JoinWay->SetTextId(ClanTexts::JoinWay(static_cast<int>(mCurrentJoinWay)));
}

void ClanTabSearch::OnClickRecommend()
{
    Start(CoRecommend());
}

// Shows either the list or the empty notice, never both.
void ClanTabSearch::ShowRows(std::vector<Shared<ClanListInfo>> rows)
{
    Show(mScrollView, !rows.empty());
    Show(mText_Empty, rows.empty());
    mScrollView->SetCellData(std::move(rows));
}

// List and notice are both hidden during the request, and both stay hidden if it fails. One page
// of up to 100 clans is asked for.
Routine ClanTabSearch::CoRecommend()
{
    Show(mScrollView, false);
    Show(mText_Empty, false);
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanListRequest{.MinIdx = 1, .PagePerCount = kRecommended}, {.Background = true});
    co_await request;
    if (request.IsSucceeded())
        ShowRows(request.Result().CreateClanInfoList());
}

void ClanTabSearch::OnClickSearch()
{
    Start(CoSearch());
}

Routine ClanTabSearch::CoSearch()
{
    // The name is copied so that the one checked for bad words is the one searched for, even if
    // the field changes meanwhile.
    const std::string name = mLastInputClanName;
    if (InterfaceUtility::ContainsBadWord(name))
    {
        co_await PopupManager::Instance()
            ->Open()
            .SetSample(StringConstants::POPUP_TITLE_NOTICE, StringConstants::POPUP_CANT_SEARCH_BADWORD)
            .AsyncResult();
        co_return;
    }
    Show(mScrollView, false);
    Show(mText_Empty, false);
    // A name overrides the filters. Searching for "Fox" sends -1 for rank and join type, while an
    // empty name sends the chosen tier and join way.
    const bool byName = !name.empty();
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanSearchNameRequest{.SearchName = name,
                                               .JoinRank = byName ? kAnyCondition : static_cast<int>(mCurrentArenaTier),
                                               .JoinType = byName ? kAnyCondition : static_cast<int>(mCurrentJoinWay)},
        {.Background = true});
    co_await request;
    if (request.IsSucceeded())
        ShowRows(request.Result().CreateClanInfoList());
}

void ClanTabSearch::OnClickInfo(const Shared<ClanListInfo>& row)
{
    mClanInfo->Open(row);
}

void ClanTabSearch::OnClickJoin(const Shared<ClanListInfo>& row)
{
    // A clan that already has a request waiting gets a message instead of a second request.
    if (std::ranges::find(User().JoinWaitClans, row->ID) != User().JoinWaitClans.end())
    {
        ClanPrompts::Tell(StringTable::GetString(700298));
        return;
    }
    Start(CoJoin(row));
}

// The row is taken as a shared pointer by value, so it stays valid across the waits even if the
// list is refilled.
Routine ClanTabSearch::CoJoin(Shared<ClanListInfo> row)
{
    if (!co_await ClanPrompts::Ask(
            StringTable::GetFormatString(StringConstants::CLAN_ASK_JOIN, {{"ClanName", row->ClanInfo->Name}})))
        co_return;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanJoinRequest{.ClanId = row->ID, .TeamCP = User().GetFirstSoulPartyPower()},
        {.Background = true});
    co_await request;
    if (!request.IsSucceeded() || request.Result().ClanId == 0)
        co_return;
    // Only a direct admission or a pending request changes the player's state; with other results
    // the page stays as it is.
    if (request.Result().JoinResult == kMember || request.Result().JoinResult == kPending)
        co_await CoRefreshInfo(row);
}

Routine ClanTabSearch::CoRefreshInfo(Shared<ClanListInfo> row)
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanInfoRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& answer = request.Result();
    if (answer.ClanId == 0)
        MyClan().ID = 0;
    else
    {
        // The answer must be applied before UserJoinType is read, since the branches below test
        // the updated record.
        answer.Apply();
        if (MyClan().UserJoinType == kMember)
        {
            User().JoinWaitClans.clear();
            ClanPrompts::Tell(
                StringTable::GetFormatString(StringConstants::CHAT_SYSTEM_CLAN_JOIN_ACCEPTED,
                                             {{"ClanName", answer.ClanInfo ? answer.ClanInfo->Name : ""}}));
            if (ShellOpeners::HasHub())
                SocialOpeners::JoinClanChat(row->ID);
            AppTracker::Instance().JoinClan();
        }
        else if (MyClan().UserJoinType == kPending)
        {
            ClanPrompts::Tell(StringTable::GetString(StringConstants::CLAN_JOIN_REQUEST_COMPLETED));
            auto& waiting = User().JoinWaitClans;
            // The ID is added only once, so repeated refreshes leave no duplicates.
            if (std::ranges::find(waiting, answer.ClanId) == waiting.end())
                waiting.push_back(answer.ClanId);
            SetTabSearchActive(false);
        }
    }
    // Reached after each successful refresh, whether the player is now a member, pending or
    // without a clan. A failed request returned earlier and leaves the page open.
    Close();
    InitTab();
}

void ClanTabWaitJoin::Describe(Members<ClanTabWaitJoin>& m)
{
    m.Base<ClanTabBase>().Field(NAMED(mScrollView)).Optional(NAMED(mClanInfo)).Field(NAMED(mText_Empty));
}

void ClanTabWaitJoin::Open()
{
    ClanTabBase::Open();
    Start(CoShow());
}

// Shows at most one row, because the player's record holds a single clan. The record is read only
// after the frame's wait, so it reflects the state at that moment.
Routine ClanTabWaitJoin::CoShow()
{
    Show(mScrollView, false);
    Show(mText_Empty, false);
    co_await NextFrame();
    const ClanInfo& clan = MyClan();
    if (clan.ID != 0 && clan.UserJoinType == kPending)
    {
        Show(mScrollView, true);
        mScrollView->SetCellData({PendingRow()});
    }
    else
        Show(mText_Empty, true);
}

void ClanTabWaitJoin::OnClickClanInfo(const Shared<ClanListInfo>& row)
{
    mClanInfo->Open(row);
}

void ClanTabWaitJoin::OnClickCancel(const Shared<ClanListInfo>& row)
{
    Start(CoCancel(row));
}

// A cancelled request is no longer pending: the clan record and the sent requests forget it at once.
Routine ClanTabWaitJoin::CoCancel(Shared<ClanListInfo> row)
{
    if (!co_await ClanPrompts::Ask(
            StringTable::GetFormatString(StringConstants::CLAN_ASK_JOIN_CANCEL, {{"ClanName", row->ClanInfo->Name}})))
        co_return;
    // The list is hidden while the request runs, which also keeps its cancel button out of reach,
    // and comes back if the request fails.
    Show(mScrollView, false);
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanCancelJoinRequest{.ClanId = row->ID});
    co_await request;
    if (!request.IsSucceeded())
    {
        Show(mScrollView, true);
        co_return;
    }
    // The record may have changed during the wait, so it is cleared only if it still holds this
    // clan as pending. A membership gained meanwhile is kept.
    if (MyClan().ID == row->ID && MyClan().UserJoinType == kPending)
        MyClan().ID = 0;
    std::erase(User().JoinWaitClans, row->ID);
    SetTabSearchActive(true);
    // With the ID now 0, this ends on the empty notice.
    co_await CoShow();
}

void PopupClanInfo::Describe(Members<PopupClanInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mImage_Emblem)).Field(NAMED(mText_ClanName)).Field(NAMED(mText_MasterName));
    m.Field(NAMED(mText_MemberCount)).Field(NAMED(mText_Introduce)).Action(NAMED(Close));
}

// Opens the window first, then fills it from the row, whose ClanInfo must be set. An unknown
// member count of 0 leaves its label blank, and the returned result lets a caller wait on the
// window.
WindowResult<> PopupClanInfo::Open(Shared<ClanListInfo> row)
{
    const WindowResult<> result = OpenWindow();
    const ClanListInfoResponse& clan = *row->ClanInfo;
    mText_ClanName->SetText(clan.Name);
    mText_MasterName->SetText(clan.MasterName);
    mText_Introduce->SetText(clan.Introduction);
    mText_MemberCount->SetText(clan.ClanUserCount > 0 ? Format("{0}/{1}", clan.ClanUserCount,
                                                               DataManager::GameSettings().InitialMaxClanMemeberCount)
                                                      : "");
    ShowEmblem(*this, mImage_Emblem, clan.EmblemID);
    return result;
}
