/*
 * Fills one row of the member ranking with rank, leader soul, level and name, nation, last login,
 * tier, clan grade and raid points. The popup numbers and sorts the members first; this row prints
 * the Rank it finds.
 */
#include "clans/raid/PopupClanRaidTotalMemberRankingList.h"

#include "clans/raid/ClanRaidRankingParts.h"
#include "clans/raid/ClanRaidRankings.h"
#include "core/assets/StaticResourceManager.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupClanRaidTotalMemberRankingListCell);
REGISTER_COMPONENT(PopupClanRaidTotalMemberRankingScrollView);

using namespace ClanRaidRankingParts;

namespace
{
constexpr int kTextMaster = 192;
constexpr int kTextSubMaster = 193;
constexpr int kTextGeneral = 194;
} // namespace

void PopupClanRaidTotalMemberRankingListCell::Describe(Members<PopupClanRaidTotalMemberRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRank)).Field(NAMED(mLeaderSoul)).Field(NAMED(mText_Name));
    m.Field(NAMED(mImage_Nation)).Field(NAMED(mText_LastLogin)).Field(NAMED(mImage_Tier));
    m.Field(NAMED(mText_TierLevel)).Field(NAMED(mText_TierName)).Field(NAMED(mText_Grade)).Field(NAMED(mText_Point));
}

// The member must not be null, and its Rank must already be set by
// PopupClanRaidTotalRanking::Ranked for the number to match the row's place.
void PopupClanRaidTotalMemberRankingListCell::UpdateContent(const Shared<ClanMemberData>& member)
{
    mRank.Show(member->Rank);
    const auto leader = member->Dic_SoulData.find(Enumerations::CharacterType::ALL);
    // The entry under ALL may be missing or may hold null. Both count as having no leader, and the
    // slot is then hidden rather than set up, which also removes the leader of the member shown
    // before.
    const bool hasLeader = leader != member->Dic_SoulData.end() && leader->second;
    OptionalParts::Show(mLeaderSoul, hasLeader);
    if (hasLeader)
        mLeaderSoul->Setup(*leader->second);
    mText_Name->SetText(NumberSigns::Write(InterfaceUtility::FormatLevel(member->Level)) + " " + member->Name);
    mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(member->Nation));
    mText_LastLogin->SetText(InterfaceUtility::LastLoginTime(member->LastUpdate));
    // The image and the level label are dereferenced here, so both must be bound; the tier name
    // label is handed over as the reference itself.
    ShowTier(member->Tier, *mImage_Tier, *mText_TierLevel, mText_TierName, false);
    using Grade = Enumerations::ClanMemberGradeType;
    switch (member->Grade)
    {
    case Grade::Master: mText_Grade->SetTextId(kTextMaster); break;
    case Grade::SubMaster: mText_Grade->SetTextId(kTextSubMaster); break;
    case Grade::General: mText_Grade->SetTextId(kTextGeneral); break;
    // A grade outside the three named ones blanks the label, so a reused row does not keep the
    // previous member's grade.
    default: mText_Grade->SetText("");
    }
    mText_Point->SetText(Points(member->RaidTotalPoint));
}
