/*
 * Shows ranks and season totals in the parts that several clan raid windows embed. RankParts
 * switches between medal images and a text, and SeasonTexts pairs the labels of the current and
 * the previous season by index. Neither keeps any state besides its labels and images, so each
 * Show sets its parts from the arguments alone.
 */
#include "clans/raid/ClanRaidRankings.h"

#include "clans/raid/ClanRaidRankingParts.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

using namespace ClanRaidRankingParts;

namespace
{
constexpr int kTextRank = 781;
} // namespace

void RankParts::Describe(Members<RankParts>& m)
{
    m.Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank));
}

void RankParts::Show(int rank, std::string_view unranked) const
{
    // The number of medal images decides which ranks count as top. With three of them, rank 2
    // shows only the second image, and rank 4 hides all three and shows the text.
    const int medals = static_cast<int>(mObj_RankSprites.size());
    for (int medal = 0; medal < medals; ++medal)
    {
        mObj_RankSprites[medal]->SetSprite(StaticResourceManager::Instance()->GetRaidRank(medal + 1));
        OptionalParts::Show(mObj_RankSprites[medal], medal + 1 == rank);
    }
    // Rank 0 and negative ranks fall outside this range, so they take the text path as well.
    const bool medalled = rank >= 1 && rank <= medals;
    OptionalParts::Show(mText_Rank, !medalled);
    if (medalled)
        return;
    // Rank 0 with "-" given shows "-"; with nothing given it goes through the number format like
    // rank 4 would.
    mText_Rank->SetText(rank == 0 && !unranked.empty() ? std::string(unranked)
                                                       : StringTable::GetFormatString(kTextRank, {{"NUMBER", rank}}));
}

void SeasonTexts::Describe(Members<SeasonTexts>& m)
{
    m.Field(NAMED(mText_CurrentSeason)).Field(NAMED(mText_BeforeSeason));
}

void SeasonTexts::Show(const ClanData& clan) const
{
    // Stopping at the shorter list keeps both subscripts in range when the layout gives the two
    // seasons different numbers of labels.
    for (size_t index = 0; index < mText_CurrentSeason.size() && index < mText_BeforeSeason.size(); ++index)
    {
        // Hide may have switched the labels off before, so they are switched on again here.
        OptionalParts::Show(mText_CurrentSeason[index], true);
        OptionalParts::Show(mText_BeforeSeason[index], true);
        if (index == 0)
        {
            mText_BeforeSeason[index]->SetText(Points(clan.LastClanRaidTotalPoint));
            mText_CurrentSeason[index]->SetText(Points(clan.CurrentClanRaidTotalPoint));
        }
        else
        {
            const std::string rank = StringTable::GetFormatString(kTextRank, {{"NUMBER", clan.Rank}});
            mText_BeforeSeason[index]->SetText(rank);
            mText_CurrentSeason[index]->SetText(rank);
        }
    }
}

void SeasonTexts::Hide() const
{
    for (const Ref<Label>& text : mText_CurrentSeason)
        OptionalParts::Show(text, false);
    for (const Ref<Label>& text : mText_BeforeSeason)
        OptionalParts::Show(text, false);
}
