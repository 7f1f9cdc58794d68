/*
 * Fills a ranking row from its ClanRankListData. Describe binds the widgets by name, and
 * UpdateContent rewrites them for whichever row the cell is given, so nothing of an earlier row
 * stays. Medals and the rank label share one place, and the branches on tier and rank decide which
 * of them is visible.
 */
#include "clans/ClanRankingListCell.h"

#include "clans/ClanParts.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ClanWarData.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(ClanRankingListCell);
REGISTER_COMPONENT(ClanRankScrollView);

using ClanParts::ShowTier;
using OptionalParts::Show;

namespace
{
constexpr int kTextPoints = 775;
} // namespace

void ClanRankingListCell::Describe(Members<ClanRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_ClanImg)).Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank));
    m.Field(NAMED(mText_Grade)).Field(NAMED(mText_GradeLevel)).Field(NAMED(mImage_Grade)).Field(NAMED(mText_Point));
    m.Field(NAMED(mText_Name)).Field(NAMED(mText_Win)).Field(NAMED(mText_Lose));
}

// An unranked clan (tier below 1) shows a dash in its rank's place; the top ranks show their medal, the rest their
// number.
void ClanRankingListCell::UpdateContent(const Shared<ClanRankListData>& row)
{
    // A negative rank counts as 0. With a tier of 1 or more, 0 matches no medal and is written as
    // the number 0.
    const int rank = std::max(row->ClanRank, 0);
    for (size_t medal = 0; medal < mObj_RankSprites.size(); ++medal)
    {
        mObj_RankSprites[medal]->SetSprite(StaticResourceManager::Instance()->GetRaidRank(static_cast<int>(medal) + 1));
        // Medals are hidden first, since a reused cell may still show the one of its last row.
        Show(mObj_RankSprites[medal], false);
    }
    ShowTier(row->ClanTier, *mImage_Grade, *mText_GradeLevel, mText_Grade);
    const int medals = static_cast<int>(mObj_RankSprites.size());
    if (row->ClanTier < 1)
    {
        mText_Rank->SetText("-");
        Show(mText_Rank, true);
    }
    else if (rank >= 1 && rank <= medals)
    {
        // Ranks start at 1 and the list at 0: with three medals, rank 3 shows index 2, and rank 4
        // gets its number.
        Show(mObj_RankSprites[rank - 1], true);
        Show(mText_Rank, false);
    }
    else
    {
        Show(mText_Rank, true);
        mText_Rank->SetText(std::to_string(rank));
    }
    mText_Win->SetText(InterfaceUtility::FormatCurrency(row->WinCnt));
    mText_Lose->SetText(InterfaceUtility::FormatCurrency(row->LoseCnt));
    mText_Point->SetText(StringTable::GetFormatString(kTextPoints, {{"POINT", row->ClanScore}}));
    mText_Name->SetText(row->Name);
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_ClanImg, BundleNames::Clan, "", row->EmblemId, true);
}
