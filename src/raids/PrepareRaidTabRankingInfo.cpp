/*
 * Loads and shows the ranking of one raid boss. Opening the page starts CoLoad, which blanks the
 * page, requests the ranks, fills the player's own line and then passes the rows to the scroll
 * view, whose cells draw them. A click on a row looks the player up by index in that same list,
 * together with the raid the page was opened for.
 */
#include "raids/PrepareRaidTabRankingInfo.h"

#include "arena/ArenaOpeners.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/RaidMessages.h"
#include "raids/PrepareRaidBattleDialog.h"
#include "raids/RaidParts.h"
#include "raids/RaidPopups.h"
#include "raids/RaidStore.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(PrepareRaidTabRankingScrollView);
REGISTER_COMPONENT(PrepareRaidTabRankingListCell);
REGISTER_COMPONENT(PrepareRaidTabRankingInfo);

using namespace RaidParts;

void PrepareRaidTabRankingListCell::Describe(Members<PrepareRaidTabRankingListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_Rank)).Field(NAMED(mImage_Rank)).Field(NAMED(mImage_Nation));
    m.Field(NAMED(mText_UserName)).Field(NAMED(mText_Point));
}

void PrepareRaidTabRankingListCell::UpdateContent(const RaidRankRow& item)
{
    mCurrentData = item;
    InterfaceUtility::SetRaidRank(item->Rank, *mText_Rank, *mImage_Rank);
    // Written after SetRaidRank, so the plain number is what the label ends up with, whatever that
    // call put there.
    mText_Rank->SetText(ToText(item->Rank));
    mText_UserName->SetText(item->UserName);
    mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(item->Nation));
    mText_Point->SetText(PointText(item->Point));
}

void PrepareRaidTabRankingInfo::Describe(Members<PrepareRaidTabRankingInfo>& m)
{
    m.Field(NAMED(mText_Rank)).Field(NAMED(mImage_Rank)).Field(NAMED(mImage_Nation)).Field(NAMED(mText_UserName));
    m.Field(NAMED(mText_Point)).Field(NAMED(mScrollView)).Action(NAMED(OnClickUserInfo));
}

void PrepareRaidTabRankingInfo::Open(const RaidRow& raid)
{
    PrepareRaidTabBase::Open();
    mCurrentData = raid;
    // Each opening sends a new request; nothing is kept from an earlier one.
    Start(CoLoad(raid));
}

// The raid is taken by value because the routine outlives the call that starts it: a reference
// parameter could dangle once the routine resumes.
Routine PrepareRaidTabRankingInfo::CoLoad(RaidRow raid)
{
    // Hidden until the answer arrives, so that the previous raid's ranks do not show under this
    // one. If the request fails, the parts stay hidden.
    for (Object* part : {&mText_Rank->Owner(), &mImage_Rank->Owner(), &mImage_Nation->Owner(), &mText_UserName->Owner(),
                         &mText_Point->Owner(), &mScrollView->Owner()})
        part->SetActive(false);
    // A raid is named by its id together with its finder, and the finder's nation goes along.
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::FriendRaidRankListRequest{
            .RaidId = raid->RaidID, .FinderId = raid->FindUserID, .FinderNation = raid->FindUserNation},
        {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::RaidRankListResponse& answer = request.Result();
    // The rank image is left out here: SetRaidRank receives it when the player has a rank.
    for (Object* part :
         {&mText_Rank->Owner(), &mImage_Nation->Owner(), &mText_UserName->Owner(), &mText_Point->Owner()})
        part->SetActive(true);
    // The player's own row may be missing from the answer, and its absence selects the placeholder
    // line below.
    if (const RaidRankRow& mine = answer.MyRankData)
    {
        InterfaceUtility::SetRaidRank(mine->Rank, *mText_Rank, *mImage_Rank);
        mText_UserName->SetText(mine->UserName);
        mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(mine->Nation));
        mText_Point->SetText(PointText(mine->Point));
    }
    else
    {
        // Without a row the line is built from the account itself, with a dash for the rank and 0
        // points; the rank image stays hidden.
        mText_Rank->SetText("-");
        mText_UserName->SetText(User().UserName);
        mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(DataManager::AccountNation));
        mText_Point->SetText(StringTable::GetFormatString(kTextPoint, {{"POINT", "0"}}));
    }
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(answer.List_RankData);
    mScrollView->UpdateSelection();
}

void PrepareRaidTabRankingInfo::OnClickUserInfo(int index)
{
    // The index must fall inside the current list and the row must not be null. std::ssize gives a
    // signed size, so it compares with the int index without a sign conversion.
    const std::vector<RaidRankRow>& rows = mScrollView->CellData();
    if (mCurrentData && index >= 0 && index < std::ssize(rows) && rows[static_cast<size_t>(index)])
        ArenaOpeners::OpenRaidMemberInfo(rows[static_cast<size_t>(index)]->UserID, *mCurrentData);
}
