/*
 * Runs the clan search page: it fetches clans, lists them and sends join requests. Opening the
 * page or pressing recommend starts CoRecommend, and the search button starts CoSearch; both hide
 * the list, await the answer and end in ShowRows. A join goes from OnClickJoin through CoJoin,
 * which asks first, to CoRefreshInfo, which reloads the player's clan record and closes the page.
 * The filter handlers only store the choice and update its widgets, so a filter takes effect at
 * the next search.
 */
#include "clans/ClanTabSearch.h"

#include "clans/ClanParts.h"
#include "clans/ClanTabSearchListCell.h"
#include "clans/ClanTexts.h"
#include "clans/PopupClanInfo.h"
#include "core/analytics/AppTracker.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "shell/ShellOpeners.h"
#include "social/SocialOpeners.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/BadWords.h"
#include "ui/rules/ClanRules.h"

REGISTER_COMPONENT(ClanTabSearch);

using ClanParts::SetTabSearchActive;
using ClanParts::TierOptions;
using ClanParts::Toggled;
using Enumerations::ClanConditionArenaTier;
using OptionalParts::Show;

using ClanParts::MyClan;
using ClanParts::User;

namespace
{
constexpr int kRecommended = 100;
constexpr int kAnyCondition = -1;
} // namespace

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

void ClanTabSearch::Open(Rebuild rebuild)
{
    ClanTabBase::Open();
    mInitTab = std::move(rebuild);
    // Each opening resets the tier in three places that must agree: drop-down, stored value and
    // label. The joining way and the typed name stay as they were.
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
    // The option index is used directly as the enum value, so the options from TierOptions must
    // keep the order of ClanConditionArenaTier.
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

void ClanTabSearch::ShowRows(std::vector<Shared<ClanListInfo>> rows)
{
    // Exactly one of the two is visible: three rows show the list, no rows show the empty text.
    // Both tests must come before the move below, which may leave rows empty.
    Show(mScrollView, !rows.empty());
    Show(mText_Empty, rows.empty());
    mScrollView->SetCellData(std::move(rows));
}

Routine ClanTabSearch::CoRecommend()
{
    // Both are hidden while the request runs and stay hidden if it fails, because only ShowRows
    // brings one back.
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
    // A typed name overrides both filters: "Wolf" is sent with JoinRank -1 and JoinType -1,
    // whereas an empty name sends the chosen tier and joining way as their enum numbers.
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
    if (std::ranges::find(User().JoinWaitClans, row->ID) != User().JoinWaitClans.end())
    {
        ClanPrompts::Tell(StringTable::GetString(700298));
        return;
    }
    Start(CoJoin(row));
}

// The row is held by value so that it lasts through the prompt and the request, even if its list
// cell is bound to another clan meanwhile.
Routine ClanTabSearch::CoJoin(Shared<ClanListInfo> row)
{
    if (!co_await ClanPrompts::Ask(
            StringTable::GetFormatString(StringConstants::CLAN_ASK_JOIN, {{"ClanName", row->ClanInfo->Name}})))
        co_return;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanJoinRequest{.ClanId = row->ID, .TeamCP = User().GetFirstSoulPartyPower()},
        {.Background = true});
    co_await request;
    // An answer with clan ID 0 is dropped like a failed request, and the page stays open.
    if (!request.IsSucceeded() || request.Result().ClanId == 0)
        co_return;
    if (request.Result().JoinResult == Enumerations::ClanJoinState::Member ||
        request.Result().JoinResult == Enumerations::ClanJoinState::Pending)
        co_await CoRefreshInfo(row);
}

Routine ClanTabSearch::CoRefreshInfo(Shared<ClanListInfo> row)
{
    // The request names no clan: it reloads the player's own record, and row is needed only for
    // the chat ID below.
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanInfoRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& answer = request.Result();
    // Must run before the checks on MyClan() below, which tell a finished join from a pending one
    // by the player's record.
    answer.Apply();
    NetworkMessages::ClanJoinResponse::ApplyJoined(answer);
    if (answer.ClanId != 0)
    {
        if (MyClan().UserJoinType == Enumerations::ClanJoinState::Member)
        {
            ClanPrompts::Tell(
                StringTable::GetFormatString(StringConstants::CHAT_SYSTEM_CLAN_JOIN_ACCEPTED,
                                             {{"ClanName", answer.ClanInfo ? answer.ClanInfo->Name : ""}}));
            if (ShellOpeners::HasHub())
                SocialOpeners::JoinClanChat(row->ID);
            AppTracker::Instance().JoinClan();
        }
        else if (MyClan().UserJoinType == Enumerations::ClanJoinState::Pending)
        {
            ClanPrompts::Tell(StringTable::GetString(StringConstants::CLAN_JOIN_REQUEST_COMPLETED));
            SetTabSearchActive(false);
        }
    }
    // Reached with clan ID 0 as well, so the page closes after each successful reload. A failed
    // reload has returned earlier and leaves the page open.
    Close();
    InitTab();
}
