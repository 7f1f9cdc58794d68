#include "clans/raid/ClanRaidRankings.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "souls/widgets/LeaderSoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/popups/PopupLayer.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/OptionalParts.h"

REGISTER_COMPONENT(PopupClanRaidMemberListCell);
REGISTER_COMPONENT(PopupClanRaidTotalClanRankingListCell);
REGISTER_COMPONENT(PopupClanRaidTotalClanRankingScrollView);
REGISTER_COMPONENT(PopupClanRaidTotalMemberRankingListCell);
REGISTER_COMPONENT(PopupClanRaidTotalMemberRankingScrollView);
REGISTER_COMPONENT(PopupClanRaidMemberRanking);
REGISTER_COMPONENT(PopupClanRaidClanInfo);
REGISTER_COMPONENT(PopupClanRaidTotalRanking);

namespace
{
constexpr int kTextRank = 781;
constexpr int kTextPoints = 775;
constexpr int kTextMaster = 192;
constexpr int kTextSubMaster = 193;
constexpr int kTextGeneral = 194;

void ShowTier(int grade, Image& icon, Label& level, const Ref<Label>& name, bool appendLevel)
{
    const int gradeLevel = InterfaceUtility::GetArenaGradeLevel(grade);
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade), gradeLevel, icon, level, name);
    if (appendLevel && name && gradeLevel != 0)
        name->SetText(name->Text() + " " + ToText(gradeLevel));
}

std::string Points(int points)
{
    return StringTable::GetFormatString(kTextPoints, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}

void LoadEmblem(Component* owner, const Ref<Image>& image, int emblem)
{
    InterfaceExtensionMethods::LoadImageAsync(owner, image, BundleNames::Clan, "", emblem, true);
}

UserData& User()
{
    return *DataManager::UserData();
}
} // namespace

void RankParts::Describe(Members<RankParts>& m)
{
    m.Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank));
}

void RankParts::Show(int rank, std::string_view unranked) const
{
    const int medals = static_cast<int>(mObj_RankSprites.size());
    for (int medal = 0; medal < medals; ++medal)
    {
        mObj_RankSprites[medal]->SetSprite(StaticResourceManager::Instance()->GetRaidRank(medal + 1));
        OptionalParts::Show(mObj_RankSprites[medal], medal + 1 == rank);
    }
    const bool medalled = rank >= 1 && rank <= medals;
    OptionalParts::Show(mText_Rank, !medalled);
    if (medalled)
        return;
    mText_Rank->SetText(rank == 0 && !unranked.empty() ? std::string(unranked)
                                                       : StringTable::GetFormatString(kTextRank, {{"NUMBER", rank}}));
}

void PopupClanRaidMemberListCell::Describe(Members<PopupClanRaidMemberListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRank)).Field(NAMED(mImage_Tier)).Field(NAMED(mText_TierLevel));
    m.Field(NAMED(mText_TierName)).Field(NAMED(mText_Name)).Field(NAMED(mText_Point)).Field(NAMED(mObj_MemberGrade));
}

void PopupClanRaidMemberListCell::UpdateContent(const Shared<RaidRankData>& row)
{
    Fill(*row, false);
}

void PopupClanRaidMemberListCell::Fill(const RaidRankData& row, bool isOwnRow)
{
    for (const Ref<Object>& mark : mObj_MemberGrade)
        OptionalParts::Show(mark, false);
    mRank.Show(row.Rank, isOwnRow ? "-" : "");
    ShowTier(row.ArenaGrade, *mImage_Tier, *mText_TierLevel, mText_TierName, true);
    mText_Name->SetText(NumberSigns::Write(InterfaceUtility::FormatLevel(row.Level)) + " " + row.UserName);
    mText_Point->SetText(InterfaceUtility::FormatCurrency(row.Point));
    if (row.Grade >= 1 && row.Grade <= static_cast<int>(mObj_MemberGrade.size()))
        OptionalParts::Show(mObj_MemberGrade[row.Grade - 1], true);
}

void PopupClanRaidTotalClanRankingListCell::Describe(Members<PopupClanRaidTotalClanRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRank)).Field(NAMED(mImage_Emblem)).Field(NAMED(mText_Name));
    m.Field(NAMED(mText_MasterName)).Field(NAMED(mText_Members)).Field(NAMED(mText_Point));
}

void PopupClanRaidTotalClanRankingListCell::UpdateContent(const Shared<ClanData>& clan)
{
    CurrentData = clan;
    mRank.Show(clan->Rank);
    LoadEmblem(this, mImage_Emblem, clan->EmblemID);
    mText_Name->SetText(NumberSigns::Write(InterfaceUtility::FormatLevel(clan->Level)) + " " + clan->Name);
    mText_MasterName->SetText("");
    mText_Members->SetText(
        Format("{0}/{1}", clan->MemberCount, DataManager::GameSettings().InitialMaxClanMemeberCount));
    mText_Point->SetText(Points(clan->Point));
}

void PopupClanRaidTotalMemberRankingListCell::Describe(Members<PopupClanRaidTotalMemberRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRank)).Field(NAMED(mLeaderSoul)).Field(NAMED(mText_Name));
    m.Field(NAMED(mImage_Nation)).Field(NAMED(mText_LastLogin)).Field(NAMED(mImage_Tier));
    m.Field(NAMED(mText_TierLevel)).Field(NAMED(mText_TierName)).Field(NAMED(mText_Grade)).Field(NAMED(mText_Point));
}

void PopupClanRaidTotalMemberRankingListCell::UpdateContent(const Shared<ClanMemberData>& member)
{
    mRank.Show(member->Rank);
    const auto leader = member->Dic_SoulData.find(Enumerations::CharacterType::ALL);
    const bool hasLeader = leader != member->Dic_SoulData.end() && leader->second;
    OptionalParts::Show(mLeaderSoul, hasLeader);
    if (hasLeader)
        mLeaderSoul->Setup(*leader->second);
    mText_Name->SetText(NumberSigns::Write(InterfaceUtility::FormatLevel(member->Level)) + " " + member->Name);
    mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(member->Nation));
    mText_LastLogin->SetText(InterfaceUtility::LastLoginTime(member->LastUpdate));
    ShowTier(member->Tier, *mImage_Tier, *mText_TierLevel, mText_TierName, false);
    using Grade = Enumerations::ClanMemberGradeType;
    switch (member->Grade)
    {
    case Grade::Master: mText_Grade->SetTextId(kTextMaster); break;
    case Grade::SubMaster: mText_Grade->SetTextId(kTextSubMaster); break;
    case Grade::General: mText_Grade->SetTextId(kTextGeneral); break;
    default: mText_Grade->SetText("");
    }
    mText_Point->SetText(Points(member->RaidTotalPoint));
}

void PopupClanRaidMemberRanking::Describe(Members<PopupClanRaidMemberRanking>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mMyInfo)).Action(NAMED(Close));
}

WindowResult<> PopupClanRaidMemberRanking::Open(int, Shared<RaidData> boss)
{
    const WindowResult<> result = OpenWindow();
    mRaidData = std::move(boss);
    Start(CoWaitForRankingList());
    return result;
}

Routine PopupClanRaidMemberRanking::CoWaitForRankingList()
{
    OptionalParts::Show(mScrollView, false);
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanRaidMemberRankingRequest{.RaidId = mRaidData->FindUserID}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    OptionalParts::Show(mScrollView, true);
    mScrollView->SetCellData(request.Result().List_RankData);
    if (request.Result().MyRankData)
        mMyInfo->Fill(*request.Result().MyRankData, true);
}

void SeasonTexts::Describe(Members<SeasonTexts>& m)
{
    m.Field(NAMED(mText_CurrentSeason)).Field(NAMED(mText_BeforeSeason));
}

void SeasonTexts::Show(const ClanData& clan) const
{
    for (size_t index = 0; index < mText_CurrentSeason.size() && index < mText_BeforeSeason.size(); ++index)
    {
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

void PopupClanRaidClanInfo::Describe(Members<PopupClanRaidClanInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mObj_Info)).Field(NAMED(mImage_Emblem)).Field(NAMED(mText_Level));
    m.Field(NAMED(mText_Name)).Field(NAMED(mText_MasterName)).Field(NAMED(mText_Introduction));
    m.Field(NAMED(mImage_Tier)).Field(NAMED(mText_TierLevel)).Field(NAMED(mText_TierName)).Field(NAMED(mSeason));
    m.Field(NAMED(mMemberList)).Action(NAMED(Close));
}

WindowResult<> PopupClanRaidClanInfo::Open(Shared<ClanData> clan)
{
    const WindowResult<> result = OpenWindow();
    mClanData = std::move(clan);
    Start(CoWaitForMembers());
    return result;
}

// The answer's clan and members are shown once they arrive; until then, and after a failure, nothing is.
Routine PopupClanRaidClanInfo::CoWaitForMembers()
{
    mSeason.Hide();
    OptionalParts::Show(mObj_Info, false);
    OptionalParts::Show(mMemberList, false);
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ClanMemberInfoListRequest{.ClanId = mClanData->ID}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    SetClanInfo(request.Result().ClanInfo ? *request.Result().ClanInfo : *mClanData);
    OptionalParts::Show(mMemberList, true);
    mMemberList->SetCellData(PopupClanRaidTotalRanking::Ranked(request.Result().ClanMemberList));
}

void PopupClanRaidClanInfo::SetClanInfo(const ClanData& clan)
{
    OptionalParts::Show(mObj_Info, true);
    LoadEmblem(this, mImage_Emblem, clan.EmblemID);
    mText_Level->SetText(InterfaceUtility::FormatLevel(clan.Level));
    mText_Name->SetText(clan.Name);
    mText_MasterName->SetText(clan.Master ? clan.Master->Name : clan.MasterName);
    mText_Introduction->SetText(clan.Introduction);
    ShowTier(clan.AverageArenaTier, *mImage_Tier, *mText_TierLevel, mText_TierName, false);
    mSeason.Show(clan);
}

void PopupClanRaidTotalRanking::Describe(Members<PopupClanRaidTotalRanking>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTabGroup)).Field(NAMED(mClanList)).Field(NAMED(mMemberList));
    m.Field(NAMED(mObj_Header)).Field(NAMED(mImage_Emblem)).Field(NAMED(mText_Level)).Field(NAMED(mText_Name));
    m.Field(NAMED(mText_MasterName)).Field(NAMED(mSeason)).Field(NAMED(mClanInfo));
    m.Action(NAMED(OnValueChangedTab)).Action(NAMED(OnClickCellInfo)).Action(NAMED(Close));
}

void PopupClanRaidTotalRanking::OnCreate()
{
    PopupWindow<>::OnCreate();
    mClanList->CellClicked.Subscribe(this, [this](int index) { OnClickCellInfo(index); });
}

std::vector<Shared<ClanMemberData>> PopupClanRaidTotalRanking::Ranked(std::vector<Shared<ClanMemberData>> members)
{
    std::ranges::stable_sort(members, std::greater{}, [](const auto& member) { return member->RaidTotalPoint; });
    for (size_t index = 0; index < members.size(); ++index)
        members[index]->Rank = static_cast<int>(index) + 1;
    return members;
}

WindowResult<> PopupClanRaidTotalRanking::Open()
{
    const WindowResult<> result = OpenWindow();
    OptionalParts::Show(mClanList, false);
    OptionalParts::Show(mMemberList, false);
    mTabGroup->SelectTabWithoutCallback(0);
    Start(CoWaitForTotalClanRanking());
    return result;
}

void PopupClanRaidTotalRanking::OnValueChangedTab(int index)
{
    OptionalParts::Show(mClanList, false);
    OptionalParts::Show(mMemberList, false);
    if (index == 0)
        Start(CoWaitForTotalClanRanking());
    else if (index == 1)
        Start(CoWaitForTotalMemberRanking());
}

void PopupClanRaidTotalRanking::OnClickCellInfo(int index)
{
    const auto& clans = mClanList->CellData();
    if (index >= 0 && index < std::ssize(clans))
        mClanInfo->Open(clans[index]);
}

// The header shows the player's own clan as the ranking has it.
Routine PopupClanRaidTotalRanking::CoWaitForTotalClanRanking()
{
    OptionalParts::Show(mObj_Header, false);
    mSeason.Hide();
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::ClanRaidTotalClanRankRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& clans = request.Result().List_RankData;
    const uint64_t own = User().MyClan->ID;
    const auto mine = std::ranges::find_if(clans, [own](const auto& clan) { return clan->ID == own; });
    if (mine != clans.end())
        SetMyInfo(**mine);
    OptionalParts::Show(mClanList, true);
    mClanList->SetCellData(clans);
}

void PopupClanRaidTotalRanking::SetMyInfo(const ClanData& clan)
{
    OptionalParts::Show(mObj_Header, true);
    LoadEmblem(this, mImage_Emblem, clan.EmblemID);
    mText_Level->SetText(InterfaceUtility::FormatLevel(clan.Level));
    mText_Name->SetText(clan.Name);
    mText_MasterName->SetText(clan.Master ? clan.Master->Name : clan.MasterName);
    mSeason.Show(clan);
}

// The player's clan as this run knows it, joined this run or loaded.
Routine PopupClanRaidTotalRanking::CoWaitForTotalMemberRanking()
{
    const uint64_t clanId = User().MyClan->ID;
    if (clanId == 0)
        co_return;
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ClanMemberInfoListRequest{.ClanId = clanId},
                                                          {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    OptionalParts::Show(mMemberList, true);
    mMemberList->SetCellData(Ranked(request.Result().ClanMemberList));
}
