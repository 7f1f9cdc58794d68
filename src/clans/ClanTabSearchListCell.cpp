/*
 * Fills one recycled row with a clan's summary and passes its clicks on to the page around the
 * list. The same cell serves the search page and the pending-request page, so the handlers look
 * for their page among the parents: info works under either, join needs a ClanTabSearch and cancel
 * a ClanTabWaitJoin.
 */
#include "clans/ClanTabSearchListCell.h"

#include "clans/ClanParts.h"
#include "clans/ClanTabSearch.h"
#include "clans/ClanTabWaitJoin.h"
#include "clans/ClanTexts.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/parts/OptionalParts.h"

using ClanParts::MyClan;
using ClanParts::User;

REGISTER_COMPONENT(ClanTabSearchListCell);
REGISTER_COMPONENT(ClanDataScrollView);

using ClanParts::kTierCount;
using ClanParts::ShowEmblem;
using Enumerations::ClanConditionArenaTier;
using OptionalParts::Show;

void ClanTabSearchListCell::Describe(Members<ClanTabSearchListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_Emblem)).Field(NAMED(mText_ClanName));
    m.Field(NAMED(mText_MasterUserName)).Field(NAMED(mText_ClanMemberCount)).Field(NAMED(mText_ArenaCondition));
    m.Field(NAMED(mText_JoinWayCondition)).Optional(NAMED(mButton_Join));
    m.Action(NAMED(OnClickInfo)).Action(NAMED(OnClickJoin)).Action(NAMED(OnClickCancel));
}

void ClanTabSearchListCell::UpdateContent(const Shared<ClanListInfo>& row)
{
    CurrentData = row;
    // The row must carry a ClanInfo, since the texts and the emblem are all read through it.
    const ClanListInfoResponse& clan = *row->ClanInfo;
    ShowEmblem(*this, mImage_Emblem, clan.EmblemID);
    mText_ClanName->SetText(clan.Name);
    mText_MasterUserName->SetText(clan.MasterName);
    // A pending request's row comes from the clan record, which counts no members: it shows none rather than 0.
    mText_ClanMemberCount->SetText(
        clan.ClanUserCount > 0
            ? Format("{0}/{1}", clan.ClanUserCount, DataManager::GameSettings().InitialMaxClanMemeberCount)
            : "");
    // The rank is clamped before the cast, so -1 is shown as tier 0 and kTierCount as the last
    // tier, kTierCount - 1.
    mText_ArenaCondition->SetText(
        ClanTexts::ArenaTier(static_cast<ClanConditionArenaTier>(std::clamp(clan.JoinArenaRank, 0, kTierCount - 1))));
    // JoinWay gives a text ID, and 0 stands for no text, so the label is emptied instead of
    // keeping the previous row's words.
    const int way = ClanTexts::JoinWay(clan.JoinType);
    mText_JoinWayCondition->SetText(way != 0 ? StringTable::GetString(way) : "");
    Show(mButton_Join, row->ID != MyClan().ID);
}

void ClanTabSearchListCell::OnClickInfo()
{
    // The search page is tried first; with neither page among the parents the click does nothing.
    if (const Ref<ClanTabSearch> search = GetInParents<ClanTabSearch>())
        search->OnClickInfo(CurrentData);
    else if (const Ref<ClanTabWaitJoin> waiting = GetInParents<ClanTabWaitJoin>())
        waiting->OnClickClanInfo(CurrentData);
}

void ClanTabSearchListCell::OnClickJoin()
{
    GetInParents<ClanTabSearch>()->OnClickJoin(CurrentData);
}

void ClanTabSearchListCell::OnClickCancel()
{
    GetInParents<ClanTabWaitJoin>()->OnClickCancel(CurrentData);
}
