/*
 * Fills a player's popup, a clan ranking row and a member row with data handed in by the caller.
 * Describe binds the widgets by name, then Open or UpdateContent writes them. A cell can still
 * hold the state of an earlier row, so medals and soul slots are shown or hidden anew for each
 * row. The views send no requests themselves.
 */
#include "clans/ClanTabs.h"
#include "clans/war/ClanWarPanel.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/SoulProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ClanWarData.h"
#include "core/state/DataManager.h"
#include "core/text/StringTable.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupClanUserInfo);
REGISTER_COMPONENT(ClanRankingListCell);
REGISTER_COMPONENT(ClanRankScrollView);
REGISTER_COMPONENT(PopupClanInfoListCell);

using OptionalParts::Show;

namespace
{
constexpr int kTextPoints = 775;
constexpr int kTextMaster = 192;
constexpr int kTextSubMaster = 193;
constexpr int kTextGeneral = 194;

void ShowTier(int grade, Image& icon, Label& level, const Ref<Label>& name)
{
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade),
                                        InterfaceUtility::GetArenaGradeLevel(grade), icon, level, name);
}
} // namespace

void PopupClanUserInfo::Describe(Members<PopupClanUserInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mImage_NationalFlag)).Field(NAMED(mText_UserName)).Field(NAMED(mSoulList));
    m.Action(NAMED(Close));
}

WindowResult<> PopupClanUserInfo::Open(std::string nickname, int nation, const std::vector<ClanSoulData>& souls)
{
    // The window is opened before its widgets are filled; the result is kept so that it can be
    // returned once they are.
    const WindowResult<> result = OpenWindow();
    const std::vector<Shared<BaseSoulData>> team = ClanWarSouls::Of(souls);
    for (size_t slot = 0; slot < mSoulList.size(); ++slot)
    {
        // The slots of the layout set the count, not the souls. With 5 slots and 3 souls, slots 0
        // to 2 are set up and 3 and 4 hidden; with more souls than slots, the rest are left out.
        Show(mSoulList[slot], slot < team.size());
        if (slot < team.size())
            mSoulList[slot]->Setup(team[slot]);
    }
    mText_UserName->SetText(std::move(nickname));
    mImage_NationalFlag->SetSprite(StaticResourceManager::GetNationIcon(static_cast<SupportedCountry>(nation)));
    return result;
}

void ClanRankingListCell::Describe(Members<ClanRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_ClanImg)).Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank));
    m.Field(NAMED(mText_Grade)).Field(NAMED(mText_GradeLevel)).Field(NAMED(mImage_Grade)).Field(NAMED(mText_Point));
    m.Field(NAMED(mText_Name)).Field(NAMED(mText_Win)).Field(NAMED(mText_Lose));
}

// An unranked clan (tier below 1) shows no rank; the top ranks show their medal, the rest their number.
void ClanRankingListCell::UpdateContent(const Shared<ClanRankListData>& row)
{
    const int rank = std::max(row->ClanRank, 0);
    for (size_t medal = 0; medal < mObj_RankSprites.size(); ++medal)
    {
        // GetRaidRank is asked for ranks from 1 while the list counts from 0, hence the added 1:
        // index 0 takes the sprite of rank 1.
        mObj_RankSprites[medal]->SetSprite(StaticResourceManager::Instance()->GetRaidRank(static_cast<int>(medal) + 1));
        Show(mObj_RankSprites[medal], false);
    }
    ShowTier(row->ClanTier, *mImage_Grade, *mText_GradeLevel, mText_Grade);
    const int medals = static_cast<int>(mObj_RankSprites.size());
    if (row->ClanTier < 1)
    {
        mText_Rank->SetText("-");
        Show(mText_Rank, false);
    }
    else if (rank >= 1 && rank <= medals)
    {
        // The test above keeps rank between 1 and the number of medals, so the index stays inside
        // the list.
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

void PopupClanInfoListCell::Describe(Members<PopupClanInfoListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_MemberIcon)).Field(NAMED(mText_MemberGrade));
    m.Field(NAMED(mImage_Nation)).Field(NAMED(mLeaderSoulSlot)).Field(NAMED(mText_Name)).Field(NAMED(mText_LastPlay));
    m.Field(NAMED(mImage_GradeIcon)).Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_GradeName));
    // Optional, unlike the other widgets: a layout without the raid points still works, because
    // UpdateContent tests this label before it writes.
    m.Optional(NAMED(mText_ClanRaidPoint));
}

void PopupClanInfoListCell::UpdateContent(const Shared<ClanMemberData>& member)
{
    // The soul under ALL is the member's leader. A lookup with operator[] would add an empty entry
    // to the shared member data when there is none; find leaves it as it is.
    const auto leader = member->Dic_SoulData.find(Enumerations::CharacterType::ALL);
    // An entry can exist and still hold no soul, so both the key and the pointer are tested before
    // the slot is set up.
    const bool hasLeader = leader != member->Dic_SoulData.end() && leader->second;
    Show(mLeaderSoulSlot, hasLeader);
    if (hasLeader)
        mLeaderSoulSlot->Setup(*leader->second);
    mText_Name->SetText(NumberSigns::Write(InterfaceUtility::FormatLevel(member->Level)) + " " + member->Name);
    mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(member->Nation));
    mText_LastPlay->SetText(InterfaceUtility::LastLoginTime(member->LastUpdate));
    ShowTier(member->Tier, *mImage_GradeIcon, *mText_GradeLevel, mText_GradeName);
    using Grade = Enumerations::ClanMemberGradeType;
    // The text chosen here also picks the icon's colour below, so the three ids must stay
    // different from one another. A SubMaster gives 193 and from it blue; a grade that is neither
    // Master nor SubMaster gives 194 and grey.
    const int text = member->Grade == Grade::Master      ? kTextMaster
                     : member->Grade == Grade::SubMaster ? kTextSubMaster
                                                         : kTextGeneral;
    mText_MemberGrade->SetTextId(text);
    mImage_MemberIcon->SetColor(Theme::ColorNamed(text == kTextMaster      ? "gold"
                                                  : text == kTextSubMaster ? "blue"
                                                                           : "grey"));
    if (mText_ClanRaidPoint)
        mText_ClanRaidPoint->SetText(InterfaceUtility::FormatCurrency(member->RaidPoint));
}
