#include "raids/PopupTotalRankingDialogRaid.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/RaidMessages.h"
#include "raids/PopupTotalRanking.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/ObjectRows.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupTotalRankingDialogRaid);

void PopupTotalRankingDialogRaid::Describe(Members<PopupTotalRankingDialogRaid>& m)
{
    m.Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank)).Field(NAMED(mImage_GradeIcon));
    m.Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_GradeName)).Field(NAMED(mText_Name));
    m.Field(NAMED(mImage_NationFlag)).Field(NAMED(mText_RaidPoint)).Field(NAMED(mScrollView));
}

void PopupTotalRankingDialogRaid::Open()
{
    PopupTotalRankingDialogBase::Open();
    Start(CoLoad());
}

Routine PopupTotalRankingDialogRaid::CoLoad()
{
    mScrollView->Owner().SetActive(false);
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::FriendRaidTotalRankListRequest{});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::RaidRankListResponse& answer = request.Result();
    const RaidSeasonRow mine{mObj_RankSprites, mText_Rank, mImage_GradeIcon,  mText_GradeLevel,
                             mText_GradeName,  mText_Name, mImage_NationFlag, mText_RaidPoint};
    mine.ShowMine(answer.MyRankData ? answer.MyRankData->Rank : 0);
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(answer.List_RankData);
    mScrollView->UpdateSelection();
    if (!answer.MyRankData)
        co_return;
    const uint64_t myId = answer.MyRankData->UserID;
    const auto found = std::ranges::find(answer.List_RankData, myId, &RaidRankData::UserID);
    const int index = found == answer.List_RankData.end() ? -1 : static_cast<int>(found - answer.List_RankData.begin());
    co_await CoFocus(mScrollView, index, static_cast<int>(answer.List_RankData.size()));
}
