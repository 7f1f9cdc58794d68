/*
 * Fills one row of the clan raid's clan ranking from a ClanData and registers the row and its list
 * as components. UpdateContent overwrites every widget on each call, so a reused row keeps nothing
 * of the clan it showed before.
 */
#include "clans/raid/PopupClanRaidTotalClanRankingList.h"

#include "clans/raid/ClanRaidRankingParts.h"
#include "clans/raid/ClanRaidRankings.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Format.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupClanRaidTotalClanRankingListCell);
REGISTER_COMPONENT(PopupClanRaidTotalClanRankingScrollView);

using namespace ClanRaidRankingParts;

void PopupClanRaidTotalClanRankingListCell::Describe(Members<PopupClanRaidTotalClanRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRank)).Field(NAMED(mImage_Emblem)).Field(NAMED(mText_Name));
    m.Field(NAMED(mText_MasterName)).Field(NAMED(mText_Members)).Field(NAMED(mText_Point));
}

// The clan must not be null, since it is read without a check. Its Rank is shown as it comes and
// is not worked out here.
void PopupClanRaidTotalClanRankingListCell::UpdateContent(const Shared<ClanData>& clan)
{
    CurrentData = clan;
    mRank.Show(clan->Rank);
    LoadEmblem(this, mImage_Emblem, clan->EmblemID);
    mText_Name->SetText(NumberSigns::Write(InterfaceUtility::FormatLevel(clan->Level)) + " " + clan->Name);
    mText_MasterName->SetText("");
    // The limit comes from the game settings and not from the clan, so 18 members under a limit of
    // 30 read "18/30" at any clan level.
    mText_Members->SetText(
        Format("{0}/{1}", clan->MemberCount, DataManager::GameSettings().InitialMaxClanMemeberCount));
    mText_Point->SetText(Points(clan->Point));
}
