/*
 * Shows another player in one window with two faces, filled in two steps. Each Open resets the
 * shared widgets and shows what the caller already knows, then starts a coroutine that asks the
 * server for the rest. Reset raises mOpening, and each coroutine carries the value it started
 * with, so an answer that arrives after a newer opening is dropped. The arena face serves the
 * colosseum too: mIsColosseum picks both the request and the kind of practice battle, and the
 * row's id and nation are kept for that battle.
 */
#include "arena/PopupUserInfo.h"

#include "arena/ArenaBattles.h"
#include "arena/PopupArenaLoading.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/MonsterProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "net/messages/RaidMessages.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/format/TimeFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(PopupUserInfo);

using Enumerations::StageType;
using OptionalParts::Show;

namespace
{
// String table ids, filled with values when shown. The points text serves both the arena points
// and a raid's season total.
constexpr int kTextRank = 781;
constexpr int kTextRecord = 772;
constexpr int kTextPoints = 775;
constexpr const char* kRaidBundle = "raid";
} // namespace

void PopupUserInfo::Describe(Members<PopupUserInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mLeaderSoulSlot)).Field(NAMED(mImage_NationalFlag)).Field(NAMED(mText_UserName));
    m.Field(NAMED(mText_UserLevel)).Field(NAMED(mSoulList)).Field(NAMED(mObj_Infos)).Field(NAMED(mImage_GradeIcon));
    m.Field(NAMED(mText_GradeLevel))
        .Field(NAMED(mText_GradeName))
        .Field(NAMED(mText_Ranking))
        .Field(NAMED(mText_Stats));
    m.Field(NAMED(mText_ArenaPoint)).Field(NAMED(mText_LastPlay)).Field(NAMED(mImage_Icon));
    m.Field(NAMED(mText_SeasonTotalPoint)).Field(NAMED(mText_Damage)).Field(NAMED(mText_MaxDamage));
    m.Field(NAMED(mButton_PracticeBattle)).Field(NAMED(mArenaLoading)).Action(NAMED(OnClickPracticeBattle));
    m.Action(NAMED(Close));
}

void PopupUserInfo::OnOffObjects(UserInfoType type)
{
    // The enum's value is the index, so mObj_Infos must list the arena's object first and the
    // raid's second.
    for (size_t index = 0; index < mObj_Infos.size(); ++index)
        mObj_Infos[index]->SetActive(index == static_cast<size_t>(type));
}

// The previous player's texts give way before anything of the new one arrives.
void PopupUserInfo::Reset(UserInfoType type)
{
    // Raised before any request of this opening starts, so that the coroutines get the new number
    // and older ones no longer match.
    ++mOpening;
    OnOffObjects(type);
    Show(mText_UserName, false);
    Show(mText_UserLevel, false);
    Show(mImage_NationalFlag, false);
    mLeaderSoulSlot->Clear();
    // Lets the first leader that this opening finds fill the slot again.
    mHasLeader = false;
    Show(mText_SeasonTotalPoint, false);
    Show(mText_Damage, false);
    Show(mText_MaxDamage, false);
    mText_LastPlay->SetText("");
    mSoulList->InitSouls();
    Show(mButton_PracticeBattle, false);
    // A colosseum answer may have disabled the button for the previous player.
    mButton_PracticeBattle->Interactable = true;
}

WindowResult<> PopupUserInfo::Open(uint64_t memberId, const RaidData& raid)
{
    const WindowResult<> result = OpenWindow();
    Reset(UserInfoType::Raid);
    SetRaidInfo(raid);
    // Must follow Reset, which sets the number passed here. The coroutine takes the raid by value,
    // because the caller's reference may be gone by the time the answer comes.
    Start(CoWaitForRaidData(memberId, raid, mOpening));
    return result;
}

WindowResult<> PopupUserInfo::Open(Enumerations::ArenaTabType tabType, const Shared<ArenaRankData>& row,
                                   bool isColosseum)
{
    // Returns before anything changes, so a window that is already open keeps its player.
    if (!row)
        return {};
    // Set before SetArenaInfo, which chooses the request by it.
    mIsColosseum = isColosseum;
    mCurrentTabType = tabType;
    const WindowResult<> result = OpenWindow();
    Reset(UserInfoType::Arena);
    SetArenaInfo(*row);
    // Read later by the practice battle, which runs on a click and no longer has the row.
    _userId = row->Id;
    _nation = row->Nation;
    return result;
}

void PopupUserInfo::SetUserInfo(const std::string& name, int level, SupportedCountry nation)
{
    Show(mText_UserName, true);
    Show(mText_UserLevel, true);
    Show(mImage_NationalFlag, true);
    mText_UserName->SetText(name);
    // A row that does not know the level, such as a chat line's, shows none rather than 0.
    Show(mText_UserLevel, level > 0);
    mText_UserLevel->SetText(InterfaceUtility::FormatLevel(level));
    // A nation that the game does not know shows the world's flag.
    const bool known = std::ranges::count(EnumValues<SupportedCountry>(), nation) > 0;
    mImage_NationalFlag->SetSprite(StaticResourceManager::GetNationIcon(known ? nation : SupportedCountry::UNDEFINED));
}

// A null soul leaves the slot empty and mHasLeader false, so a team that arrives later can still
// supply the leader.
void PopupUserInfo::ShowLeader(const Shared<BaseSoulData>& soul)
{
    if (!soul)
        return;
    mLeaderSoulSlot->Setup(soul);
    mHasLeader = true;
}

void PopupUserInfo::SetArenaInfo(const ArenaRankData& row)
{
    // The player's own row offers no practice battle.
    Show(mButton_PracticeBattle, row.Id != DataManager::UserData()->ID);
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(row.Grade),
                                        InterfaceUtility::GetArenaGradeLevel(row.Grade), *mImage_GradeIcon,
                                        *mText_GradeLevel, mText_GradeName);
    // A rank below 1 means unranked here and shows a dash.
    mText_Ranking->SetText(row.Rank < 1 ? "-" : StringTable::GetFormatString(kTextRank, {{"NUMBER", row.Rank}}));
    mText_Stats->SetText(DescriptionStringHelper::GetRegexStringFormat(
        {std::to_string(row.WinCount), std::to_string(row.LoseCount)}, kTextRecord));
    mText_ArenaPoint->SetText(StringTable::GetFormatString(kTextPoints, {{"POINT", std::to_string(row.Exp)}}));
    // Comes before the request, since its answer fills the leader only if the row did not.
    if (!row.List_SoulTeamInfo.empty() && row.List_SoulTeamInfo.front())
        ShowLeader(row.List_SoulTeamInfo.front());
    SetUserInfo(row.UserName, row.UserLevel, row.Nation);
    if (mIsColosseum)
        Start(CoWaitForColosseumData(row.Id, row.Nation, mOpening));
    else
        Start(CoWaitForArenaData(row.Id, row.Nation, mOpening));
}

Routine PopupUserInfo::CoWaitForArenaData(uint64_t opponentId, SupportedCountry nation, int opening)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ArenaUserInfoRequest{.OpponentId = opponentId, .Nation = nation});
    co_await request;
    // After a failure or a newer opening, nothing here touches the widgets, and what the row
    // supplied stays as it was.
    if (!request.IsSucceeded() || opening != mOpening)
        co_return;
    const NetworkMessages::ArenaUserInfoResponse& answer = request.Result();
    mText_LastPlay->SetText(InterfaceUtility::LastLoginTime(answer.LastPlayDate));
    // The row's leader wins over the first soul of the answer's team.
    if (!mHasLeader && !answer.Souls.empty())
        ShowLeader(answer.Souls.front());
    mSoulList->RefreshOtherTeamInfo(answer.Souls, StageType::ARENA);
    mSoulList->SetItemDataTeamInfo(answer.Items);
}

Routine PopupUserInfo::CoWaitForColosseumData(uint64_t opponentId, SupportedCountry nation, int opening)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ColosseumUserInfoRequest{.OpponentId = opponentId, .Nation = nation});
    co_await request;
    if (!request.IsSucceeded() || opening != mOpening)
        co_return;
    const NetworkMessages::ColosseumUserInfoResponse& answer = request.Result();
    std::vector<Shared<BaseSoulData>> souls;
    // The three teams become one list in order: with three souls in each, index 3 is the first
    // soul of Team2. The leader fallback below takes the list's first soul, so it comes from Team2
    // if Team1 is empty.
    for (const auto* team : {&answer.Team1, &answer.Team2, &answer.Team3})
        souls.insert(souls.end(), team->begin(), team->end());
    if (!mHasLeader && !souls.empty())
        ShowLeader(souls.front());
    mSoulList->RefreshOtherTeamInfo(souls, StageType::ARENA);
    mText_LastPlay->SetText(InterfaceUtility::LastLoginTime(answer.LastPlayDate));
    mSoulList->SetItemDataTeamInfo(answer.Items);
    // A practice match needs at least one soul in each of the three teams. Until the answer comes
    // the button keeps the enabled state from Reset.
    mButton_PracticeBattle->Interactable = !answer.Team1.empty() && !answer.Team2.empty() && !answer.Team3.empty();
}

void PopupUserInfo::SetRaidInfo(const RaidData& raid)
{
    // Without a record of the raid, no icon is requested.
    if (const auto proto = DataManager::Raids().Find(raid.ProtoID))
        InterfaceExtensionMethods::LoadImageAsync(this, mImage_Icon, kRaidBundle, proto->IconSprite());
}

// In the background: the raid's lists stay usable meanwhile.
Routine PopupUserInfo::CoWaitForRaidData(uint64_t memberId, RaidData raid, int opening)
{
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::RaidUserInfoRequest{.FinderId = raid.FindUserID,
                                                                                    .FinderNation = raid.FindUserNation,
                                                                                    .RaidId = raid.RaidID,
                                                                                    .TargetMemberId = memberId},
                                               {.Background = true});
    co_await request;
    if (!request.IsSucceeded() || opening != mOpening)
        co_return;
    const NetworkMessages::RaidUserInfoResponse& answer = request.Result();
    // Reset hid these three, so they appear only together with the values set below.
    Show(mText_SeasonTotalPoint, true);
    Show(mText_Damage, true);
    Show(mText_MaxDamage, true);
    SetUserInfo(answer.Name, answer.Level, answer.Nation);
    if (answer.LeaderSoul)
        ShowLeader(answer.LeaderSoul);
    mText_SeasonTotalPoint->SetText(
        StringTable::GetFormatString(kTextPoints, {{"POINT", InterfaceUtility::FormatCurrency(answer.TotalPoint)}}));
    mText_Damage->SetText(Format("{0}%", answer.DamagePercent));
    mText_MaxDamage->SetText(InterfaceUtility::FormatCurrency(answer.MaxDamage));
    std::vector<Shared<BaseSoulData>> souls;
    // Only the souls are passed on, in the container's own order; their keys are dropped.
    for (const auto& [id, soul] : answer.Dic_SoulData)
        souls.push_back(soul);
    mSoulList->RefreshOtherTeamInfo(souls, StageType::FRIENDRAID);
    mSoulList->SetItemDataTeamInfo(answer.Dic_Item);
}

void PopupUserInfo::OnClickPracticeBattle()
{
    // Reached from the arena face only, as Reset hides the button and the raid's Open never shows
    // it. The opponent is therefore the one that the last arena Open stored.
    if (mIsColosseum)
        Start(CoStartColosseumPracticeBattle());
    else
        Start(CoStartArenaPracticeBattle());
}

// A practice spends no ticket and asks nothing of the box row; its match keeps no box.
Routine PopupUserInfo::CoStartColosseumPracticeBattle()
{
    // The confirmation comes first, so a refusal ends here before any match is requested.
    if (!co_await ArenaBattles::CoConfirmColosseumTeams())
        co_return;
    // The opponent's country travels with the id in the request; the separate nation argument gets
    // -1.
    co_await ArenaBattles::CoStartColosseum({{.IsFriend = true, .FriendId = _userId, .FriendCountry = _nation}}, true,
                                            static_cast<SupportedCountry>(-1), mArenaLoading);
}

Routine PopupUserInfo::CoStartArenaPracticeBattle()
{
    // Unlike the colosseum's practice, this one has no team confirmation before it. The tab that
    // the row was opened from is passed along with the Friends battle type.
    co_await ArenaBattles::CoStart({.IsFriend = true, .FriendId = _userId, .FriendCountry = _nation},
                                   Enumerations::ArenaBattleType::Friends, mCurrentTabType,
                                   static_cast<SupportedCountry>(-1), mArenaLoading);
}
