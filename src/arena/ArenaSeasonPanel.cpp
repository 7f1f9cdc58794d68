/*
 * Drives the ranking lists, the countdown, the battle prices and the popups of a window whose
 * mode, read through IsColosseum, picks the request types. A change of ranking tab locks the tabs,
 * notes the kind of list in mBattleType and starts a coroutine that fetches the rows, shows them
 * and frees the tabs. OpenRankerInfo later reads mBattleType to look a row up in the right list. A
 * request that fails leaves the old rows in place. The list of nations loads by its own path,
 * leaves the tabs alone and reports through mNationsShown.
 */
#include "arena/ArenaSeasonPanel.h"

#include "arena/ArenaBoxContents.h"
#include "arena/ArenaLists.h"
#include "arena/ArenaOpeners.h"
#include "arena/ArenaRewardBoxes.h"
#include "arena/PopupArenaBattleRecord.h"
#include "arena/PopupArenaLoading.h"
#include "arena/PopupArenaWorldBattleRecode.h"
#include "arena/PopupItemRewardBoxInfo.h"
#include "arena/PopupUserInfo.h"
#include "core/data/ArenaRules.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "ui/controls/TabGroup.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"

using Enumerations::ArenaBattleType;
using Enumerations::ArenaTabType;
using namespace NetworkMessages;

namespace
{
constexpr int kTextFreeTickets = 3336;
// Stands for all nations in place of a nation's id: the world tab passes it to CoLoadRanking, and
// ShowRanking compares against it to decide which rank the rows carry.
constexpr int kWorld = 999;

// A list's answer, or nothing when the request failed: the pipeline has told the player.
template <class Request>
RoutineOf<std::optional<typename Request::Response>> CoFetch(Request request)
{
    auto sent = NetworkManager::Instance().SendRequest(request, {.Background = true});
    co_await sent;
    if (!sent.IsSucceeded())
        co_return std::nullopt;
    // An answer without rows still fills the optional, so callers can tell an empty list, which
    // shows the empty text, from a failed request, which changes no list.
    co_return sent.Result();
}
} // namespace

void ArenaSeasonPanel::Describe(Members<ArenaSeasonPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mArenaRewardBoxGroup)).Field(NAMED(mArenaLoading));
    m.Field(NAMED(mScrollViewRanking)).Field(NAMED(mScrollViewFriends)).Field(NAMED(mScrollViewWorldRanking));
    m.Field(NAMED(myRankingInfo)).Field(NAMED(MyNationRankingInfo)).Field(NAMED(WorldNationRankingInfo));
    m.Field(NAMED(mPopupTierInfo)).Field(NAMED(mPopupBattleRecord)).Field(NAMED(mPopupWorldBattleRecord));
    m.Field(NAMED(RewardBoxInfo)).Field(NAMED(mMainTabGroup)).Field(NAMED(mRankingInfoTabGroup));
    // Parts registered as Optional may be absent, so the code tests them or goes through
    // OptionalParts; the required ones it uses are dereferenced without a check. Moving a part
    // from Field to Optional therefore means guarding its uses too.
    m.Field(NAMED(mRankingPanel)).Field(NAMED(mWorldRankingPanel)).Optional(NAMED(ButtonBoxRoutine));
    m.Field(NAMED(mText_InitTime)).Optional(NAMED(mText_BattlePriceCnt)).Optional(NAMED(mText_BattlePriceCntFast));
    m.Optional(NAMED(mText_Empty)).Optional(NAMED(mText_NationEmpty));
    m.Action(NAMED(OnRankingInfoTabChanged)).Action(NAMED(OnClickMyInfo)).Action(NAMED(OnClickWorldRankInfo));
    m.Action(NAMED(OnClickTierInfo)).Action(NAMED(OnClickBattleRecord)).Action(NAMED(OnClickBoxRoutine));
    m.Action(NAMED(OnBackButton));
}

Routine ArenaSeasonPanel::CoShowClosed(int textId)
{
    const WindowResult<bool> notice =
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, textId).AsyncResult();
    // The window stays open behind the notice until the player has answered it.
    co_await notice;
    Close();
}

bool ArenaSeasonPanel::Close()
{
    SetCanvasVisible(false);
    // Pure virtual here: each concrete window supplies the way its own info page goes away with
    // the canvas.
    CloseInfo();
    mResult.Finish();
    return true;
}

void ArenaSeasonPanel::OnBackButton()
{
    Close();
    CloseWindow();
}

void ArenaSeasonPanel::OnUpdate()
{
    if (IsCanvasActive())
        UpdateCountdown();
}

void ArenaSeasonPanel::EnableBoxRoutine()
{
    // The empty braces give the enum's zero value, so any other package type makes the button
    // usable.
    if (ButtonBoxRoutine)
        ButtonBoxRoutine->Interactable = DataManager::UserData()->GetMontyType() != UserData::MonthBuyType{};
}

void ArenaSeasonPanel::StartCountdown()
{
    // The end date is worked out from the UTC clock at this call. UpdateCountdown only redraws and
    // does not work it out again; the call below fills the label at once instead of leaving that
    // to the next OnUpdate.
    _resetDate = ArenaRules::SeasonEnd(DateTime::UtcNow());
    UpdateCountdown();
}

void ArenaSeasonPanel::UpdateCountdown()
{
    // The countdown stops at zero once the season's end has passed, until the month turns.
    ShowCountdown(*mText_InitTime);
}

void ArenaSeasonPanel::ShowTickets(const Ref<Label>& freeTickets, int left, int total, int cost)
{
    OptionalParts::SetText(freeTickets,
                           StringTable::GetFormatString(kTextFreeTickets, {{"NOW", left}, {"TOTAL", total}}));
    // One free battle left is enough to make the next one cost nothing: with a cost of 50, left 3
    // shows "0" and left 0 shows "50". Both price labels get the same text.
    const std::string price = left >= 1 ? "0" : ToText(cost);
    OptionalParts::SetText(mText_BattlePriceCnt, price);
    OptionalParts::SetText(mText_BattlePriceCntFast, price);
}

void ArenaSeasonPanel::UnlockTabs()
{
    mRankingInfoTabGroup->InteractableTab(true);
}

void ArenaSeasonPanel::OnRankingInfoTabChanged(int index)
{
    // Locked before the request goes out, so that the player cannot start a second list while the
    // first is on its way and have the answers arrive in the wrong order. The coroutine started
    // below frees the tabs.
    mRankingInfoTabGroup->InteractableTab(false);
    // Hidden until the new answer is in; otherwise the text of an empty list would hang over the
    // next one while it loads.
    OptionalParts::Show(mText_Empty, false);
    mScrollViewRanking->Owner().SetActive(index != 2);
    mScrollViewFriends->Owner().SetActive(index == 2);
    switch (index)
    {
    case 0:
        // Set before the load starts, because OpenRankerInfo uses it to choose the list that a row
        // index belongs to.
        mBattleType = ArenaBattleType::World;
        Start(CoLoadRanking(kWorld));
        break;
    case 1:
        mBattleType = ArenaBattleType::Local;
        Start(CoLoadRanking(static_cast<int>(DataManager::AccountNation)));
        break;
    default:
        mBattleType = ArenaBattleType::Friends;
        Start(CoLoadFriendInfo());
        break;
    }
}

// The arena's tabs stay locked after a failed list until the window opens again; the colosseum frees them, so that the
// player may choose another list.
Routine ArenaSeasonPanel::CoLoadRanking(int nationId)
{
    bool loaded = false;
    if (IsColosseum())
    {
        if (const auto answer = co_await CoFetch(ColosseumRankRequest{{.NationId = nationId, .FullInformation = ""}}))
        {
            ShowRanking(nationId, answer->RankerList, answer->MyRank);
            loaded = true;
        }
    }
    else if (const auto answer = co_await CoFetch(ArenaRankRequest{{.NationId = nationId, .FullInformation = ""}}))
    {
        ShowRanking(nationId, answer->RankerList, answer->MyRank);
        loaded = true;
    }
    // In the arena only a shown list frees the tabs; in the colosseum they are freed either way.
    if (loaded || IsColosseum())
        UnlockTabs();
}

void ArenaSeasonPanel::ShowRanking(int nationId, const std::vector<Shared<ArenaRankData>>& rows,
                                   const Shared<ArenaRankData>& mine)
{
    // The world list is shown by world rank, so Rank is overwritten in the shared rows themselves:
    // a player with Rank 3 and WorldRank 120 carries 120 from here on, also in the popup opened
    // from that row. This must come before SetCellData and UpdateContent, which hand the rows on.
    if (nationId == kWorld)
    {
        for (const Shared<ArenaRankData>& row : rows)
            row->Rank = row->WorldRank;
        if (mine)
            mine->Rank = mine->WorldRank;
    }
    mScrollViewRanking->SetCellData(rows);
    OptionalParts::Show(mText_Empty, rows.empty());
    // Without a row of the player's own in the answer, the own row keeps what it showed before.
    if (mine)
        myRankingInfo->UpdateContent(mine);
}

Routine ArenaSeasonPanel::CoLoadFriendInfo()
{
    bool loaded = false;
    if (IsColosseum())
    {
        if (const auto answer = co_await CoFetch(ColosseumFriendRequest{}))
        {
            ShowFriends(answer->RankerList);
            loaded = true;
        }
    }
    else if (const auto answer = co_await CoFetch(ArenaFriendRequest{}))
    {
        ShowFriends(answer->RankerList);
        loaded = true;
    }
    if (loaded || IsColosseum())
        UnlockTabs();
}

void ArenaSeasonPanel::ShowFriends(const std::vector<Shared<ArenaRankData>>& rows)
{
    mScrollViewFriends->SetCellData(ArenaLists::FriendOrder(rows));
    // Asks the list for what it holds after FriendOrder, not the raw answer, so the text matches
    // the rows on screen.
    OptionalParts::Show(mText_Empty, mScrollViewFriends->CellData().empty());
}

Routine ArenaSeasonPanel::CoLoadNationRanking()
{
    // Cleared before the request and set again only at the end of ShowNations, so a failed reload
    // leaves it false even if an earlier list is still displayed.
    mNationsShown = false;
    if (IsColosseum())
    {
        if (const auto answer = co_await CoFetch(ColosseumNationRankRequest{{.NationId = 0}}))
            ShowNations(answer->NationRankList);
    }
    else if (const auto answer = co_await CoFetch(ArenaNationRankRequest{{.NationId = 0}}))
        ShowNations(answer->NationRankList);
}

void ArenaSeasonPanel::ShowNations(const std::vector<Shared<ArenaRankData>>& rows)
{
    // Takes the first row of the account's nation.
    const auto mine = std::ranges::find_if(
        rows, [](const Shared<ArenaRankData>& row) { return row->Nation == DataManager::AccountNation; });
    // A nation that has not fought yet has no row of its own: the row keeps what it showed.
    if (mine != rows.end())
        MyNationRankingInfo->UpdateContent(*mine);
    WorldNationRankingInfo->UpdateRandomContents();
    mScrollViewWorldRanking->SetCellData(rows);
    OptionalParts::Show(mText_NationEmpty, rows.empty());
    mNationsShown = true;
}

void ArenaSeasonPanel::UpdateWorldScrollView()
{
    mScrollViewWorldRanking->UpdateCells();
    MyNationRankingInfo->UpdateContents();
    WorldNationRankingInfo->UpdateRandomContents();
}

void ArenaSeasonPanel::WorldBattleInfo(SupportedCountry nation)
{
    mPopupWorldBattleRecord->Open(nation, IsColosseum());
}

void ArenaSeasonPanel::OpenRankerInfo(int index)
{
    // Only the friends tab has a list of its own; the world and nation tabs share
    // mScrollViewRanking.
    const Ref<ArenaRankingScrollView> list =
        mBattleType == ArenaBattleType::Friends ? mScrollViewFriends : mScrollViewRanking;
    // Keeps the cast below within the rows: with 50 rows the indexes 0 to 49 pass, and with an
    // empty list none does. The selection is left alone when the index is refused.
    if (index < 0 || index >= std::ssize(list->CellData()))
        return;
    list->UpdateSelection();
    ArenaOpeners::UserInfoPopup()->Open(mCurrentArenaTab, list->CellData()[static_cast<size_t>(index)], IsColosseum());
}

void ArenaSeasonPanel::OnClickMyInfo()
{
    // Opens the data last given to the own row by ShowRanking. The friends list does not change
    // it, so there it still comes from the ranking loaded before.
    ArenaOpeners::UserInfoPopup()->Open(mCurrentArenaTab, myRankingInfo->RankData(), IsColosseum());
}

void ArenaSeasonPanel::OnClickWorldRankInfo()
{
    WorldBattleInfo(DataManager::AccountNation);
}

void ArenaSeasonPanel::OnClickTierInfo()
{
    mPopupTierInfo->Open();
}

void ArenaSeasonPanel::OnClickBattleRecord()
{
    mPopupBattleRecord->Open(IsColosseum());
}

void ArenaSeasonPanel::OnClickBoxRoutine()
{
    RewardBoxInfo->Open(mStage);
}
