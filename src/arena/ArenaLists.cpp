#include "arena/ArenaLists.h"
#include "arena/ColosseumPanel.h"

#include "arena/MainArenaPanel.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ObjectRows.h"
#include "ui/widgets/OptionalParts.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(ArenaTierIcon);
REGISTER_COMPONENT(ArenaTabUserInfo);
REGISTER_COMPONENT(ArenaRankingListCell);
REGISTER_COMPONENT(ArenaWorldRankingListCell);
REGISTER_COMPONENT(ArenaRankingScrollView);
REGISTER_COMPONENT(ArenaWorldRankingScrollView);
REGISTER_COMPONENT(PopupArenaTierInfo);
REGISTER_COMPONENT(ArenaOpponentsListCell);
REGISTER_COMPONENT(ArenaOpponentsScrollView);

using Enumerations::StageType;
using InterfaceUtility::FormatCurrency;
using OptionalParts::Show;
using OptionalParts::ShowParent;

namespace
{
constexpr int kTextStreak = 1863;
constexpr int kTextRecord = 772;
constexpr int kTextToNextTier = 773;
constexpr int kTextPoints = 775;
constexpr int kNationNames = 800000;
constexpr int kTextRankNumber = 781;
// From these points on the gauge stays full.
constexpr int kGaugeTop = 1800;
constexpr Color kStreakColour{1, 0.827451f, 0.21960784f, 1};

bool ShowBadge(const std::vector<Ref<Object>>& badges, int rank, Label& rankText)
{
    return InterfaceUtility::ShowRankBadge(badges, rankText, rank, ArenaLists::RankText(rank));
}
} // namespace

std::string ArenaLists::RankText(int rank)
{
    return rank < 1 ? "-" : FormatCurrency(rank);
}

std::string ArenaLists::TitledRankText(int titleId, int rank)
{
    if (rank == 0)
        return "-";
    return StringTable::GetString(titleId) + " " + StringTable::GetFormatString(kTextRankNumber, {{"NUMBER", rank}});
}

std::vector<Shared<ArenaRankData>> ArenaLists::FriendOrder(const std::vector<Shared<ArenaRankData>>& rows)
{
    std::vector<Shared<ArenaRankData>> ranked;
    std::vector<Shared<ArenaRankData>> unranked;
    for (const Shared<ArenaRankData>& row : rows)
        (row->WorldRank > 0 ? ranked : unranked).push_back(row);
    std::ranges::stable_sort(ranked, {}, [](const Shared<ArenaRankData>& row) { return row->WorldRank; });
    for (const Shared<ArenaRankData>& row : ranked)
        row->Rank = row->WorldRank;
    ranked.insert(ranked.end(), unranked.begin(), unranked.end());
    return ranked;
}

// The tier icon.

void ArenaTierIcon::Describe(Members<ArenaTierIcon>& m)
{
    m.Optional(NAMED(mImageTierIcon)).Optional(NAMED(mTextTierLevel)).Optional(NAMED(mTextTierName));
}

void ArenaTierIcon::Setup(Enumerations::ArenaTierGradeType tier, int level)
{
    const auto resources = StaticResourceManager::Instance();
    if (mImageTierIcon)
        mImageTierIcon->SetSprite(resources->ArenaTiers[tier]);
    OptionalParts::SetText(mTextTierLevel, level == 0 ? "" : ToText(level));
    if (!mTextTierName)
        return;
    mTextTierName->SetColor(resources->ArenaTierColors[tier]);
    mTextTierName->SetTextId(StringConstants::TIER_GRADE_NAMES.at(tier));
}

void ArenaTierIcon::Setup(int grade)
{
    Setup(InterfaceUtility::GetArenaGrade(grade), InterfaceUtility::GetArenaGradeLevel(grade));
}

// The user-info tab.

void ArenaTabUserInfo::Describe(Members<ArenaTabUserInfo>& m)
{
    m.Base<DialogBase>().Field(NAMED(mMainTierIcon)).Field(NAMED(mText_CurrentRanking));
    m.Field(NAMED(mText_CurrentWorldRanking)).Field(NAMED(mText_ArenaPoint)).Field(NAMED(mText_NextTierPoint));
    m.Field(NAMED(mTextRecord)).Field(NAMED(mText_UserName)).Field(NAMED(mText_WinRecord));
    m.Optional(NAMED(mWinPoint)).Optional(NAMED(mLosePoint)).Field(NAMED(mProgress_TierGuage));
    m.Field(NAMED(mImage_NationalFlag)).Field(NAMED(mTeamSoulSlots));
    m.Action(NAMED(OnClickTeamSetting));
}

void ArenaTabUserInfo::Open()
{
    SetActiveCanvas(true);
    const UserData& user = *DataManager::UserData();
    const ArenaData& arena = *user.ArenaInfo;
    mImage_NationalFlag->SetSprite(StaticResourceManager::GetNationIcon(DataManager::AccountNation));
    mText_UserName->SetText(user.UserName);
    OnOffWinRecord(arena.WinRecord > 1);
    mText_WinRecord->SetText(StringTable::GetFormatString(kTextStreak, {{"Count", arena.WinRecord}}));

    mMainTierIcon->Setup(arena.Grade);
    mText_CurrentRanking->SetText(ArenaLists::RankText(arena.Rank));
    mText_CurrentWorldRanking->SetText(ArenaLists::RankText(arena.WorldRank));
    mTextRecord->SetText(
        DescriptionStringHelper::GetRegexStringFormat({ToText(arena.Wins), ToText(arena.Loses)}, kTextRecord));
    OptionalParts::SetText(mWinPoint, ToText(arena.Wins));
    if (mWinPoint && arena.WinRecord >= 2)
        mWinPoint->SetColor(kStreakColour);
    OptionalParts::SetText(mLosePoint, ToText(arena.Loses));

    const auto grade = static_cast<Enumerations::ArenaRealTierGrade>(arena.Grade);
    const int next = InterfaceUtility::NextTierPoint(grade);
    const int current = InterfaceUtility::CurrentTierPoint(grade);
    if (next != 0 && arena.Exp < kGaugeTop && next > current)
    {
        mProgress_TierGuage->Owner().Parent()->SetActive(true);
        mText_NextTierPoint->SetText(StringTable::GetFormatString(
            kTextToNextTier, {{"POINT", Format("<color=#fff21bff>{0}</color>", next - arena.Exp)}}));
        mProgress_TierGuage->SetFillAmount(static_cast<float>(arena.Exp - current) /
                                           static_cast<float>(next - current));
        mText_ArenaPoint->SetText(Format("<color=#fff21bff>{0}</color> / <color=#a8cacf>{1}</color>", arena.Exp, next));
    }
    else
    {
        mProgress_TierGuage->SetFillAmount(1);
        mText_ArenaPoint->SetText(Format("<color=#fff21bff>{0}</color>", arena.Exp));
        mText_NextTierPoint->SetText("");
    }
    if (!mBound)
    {
        mBound = true;
        mTeamSoulSlots->SetTeamSoulAction([this](int index) { RefreshTeamInfo(index); });
    }
    RefreshTeamInfo(GameInstance::GameSave().ArenaTeamIndex);
}

void ArenaTabUserInfo::RefreshTeamInfo(int teamIndex)
{
    GameInstance::GameSave().ArenaTeamIndex = teamIndex;
    mTeamSoulSlots->RefreshMyTeamInfo(ToText(teamIndex + 1), StageType::ARENA);
}

void ArenaTabUserInfo::OnClickTeamSetting()
{
    Start(CoTeamSetting());
}

Routine ArenaTabUserInfo::CoTeamSetting()
{
    const WindowResult<int> shown =
        SoulOpeners::OpenTeamSetting(GameInstance::GameSave().ArenaTeamIndex, StageType::ARENA);
    co_await shown;
    RefreshTeamInfo(shown.Value());
}

void ArenaTabUserInfo::OnOffWinRecord(bool isOn)
{
    ShowParent(mText_WinRecord, isOn);
}

// A player's row.

void ArenaRankingListCell::Describe(Members<ArenaRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mObj_RankSprites)).Field(NAMED(mText_Rank)).Field(NAMED(mImage_Grade));
    m.Field(NAMED(mText_GradeLevel)).Field(NAMED(mText_Grade)).Field(NAMED(mText_Point)).Field(NAMED(mText_Name));
    m.Field(NAMED(mText_Win)).Field(NAMED(mText_Lose)).Field(NAMED(mImage_NationFlag)).Optional(NAMED(soulSlotList));
    m.Optional(NAMED(soulSlot)).Optional(NAMED(mShiny));
}

void ArenaRankingListCell::UpdateContent(const Shared<ArenaRankData>& item)
{
    mData = item;
    const ArenaRankData& row = *item;
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(row.Grade),
                                        InterfaceUtility::GetArenaGradeLevel(row.Grade), *mImage_Grade,
                                        *mText_GradeLevel, mText_Grade);
    Show(mShiny, ShowBadge(mObj_RankSprites, row.Rank, *mText_Rank));
    mText_Win->SetText(FormatCurrency(row.WinCount));
    mText_Lose->SetText(FormatCurrency(row.LoseCount));
    mText_Point->SetText(StringTable::GetFormatString(kTextPoints, {{"POINT", FormatCurrency(row.Exp)}}));
    mText_Name->SetText(row.UserName);
    mImage_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(row.Nation));
    if (soulSlotList)
        soulSlotList->RefreshOtherTeamInfo(row.List_SoulTeamInfo, StageType::ARENA);
    if (!soulSlot)
        return;
    if (row.List_SoulTeamInfo.empty() || !row.List_SoulTeamInfo.front())
        soulSlot->Clear();
    else
        soulSlot->Setup(row.List_SoulTeamInfo.front());
}

// A nation's row.

void ArenaWorldRankingListCell::Describe(Members<ArenaWorldRankingListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(rankSprites)).Field(NAMED(rankText)).Field(NAMED(nationFlag));
    m.Field(NAMED(nationName)).Field(NAMED(winCount)).Field(NAMED(loseCount)).Field(NAMED(battleStartBtn));
    m.Optional(NAMED(objSelectBackGround));
    m.Action(NAMED(OnClickStartBattle)).Action(NAMED(OnclickBattleInfo));
}

namespace
{
// The nation rows serve the arena's window and the colosseum's alike; the colosseum's "any nation" is its own value.
SupportedCountry ChosenNation(const Object& row)
{
    if (const Ref<MainArenaPanel> arena = row.GetInParents<MainArenaPanel>())
        return arena->CurrentSelectNation();
    if (const Ref<ColosseumPanel> colosseum = row.GetInParents<ColosseumPanel>())
        return colosseum->CurrentSelectNation() == SupportedCountry::UNO ? SupportedCountry::UNDEFINED
                                                                         : colosseum->CurrentSelectNation();
    return SupportedCountry::UNDEFINED;
}

void ChooseNation(const Object& row, SupportedCountry nation)
{
    if (const Ref<ArenaSeasonPanel> window = row.GetInParents<ArenaSeasonPanel>())
    {
        window->SetCurrentSelectNation(nation);
        window->UpdateWorldScrollView();
    }
}
} // namespace

SupportedCountry ArenaWorldRankingListCell::SelectedNation() const
{
    return ChosenNation(Owner());
}

void ArenaWorldRankingListCell::UpdateContent(const Shared<ArenaRankData>& item)
{
    _rankData = item;
    const ArenaRankData& row = *item;
    ShowBadge(rankSprites, row.Rank, *rankText);
    nationFlag->SetSprite(StaticResourceManager::GetNationIcon(row.Nation));
    nationName->SetTextId(kNationNames + static_cast<int>(row.Nation));
    winCount->SetText(FormatCurrency(row.WinCount));
    loseCount->SetText(FormatCurrency(row.LoseCount));
    battleStartBtn->Owner().SetActive(true);
    Show(objSelectBackGround, SelectedNation() == row.Nation);
}

void ArenaWorldRankingListCell::UpdateContents()
{
    if (_rankData)
        UpdateContent(_rankData);
}

void ArenaWorldRankingListCell::UpdateRandomContents()
{
    if (!_rankData)
    {
        _rankData = MakeShared<ArenaRankData>();
        _rankData->Nation = SupportedCountry::UNDEFINED;
    }
    const bool chosen = SelectedNation() == SupportedCountry::UNDEFINED;
    battleStartBtn->Interactable = !chosen;
    Show(objSelectBackGround, chosen);
}

void ArenaWorldRankingListCell::OnClickStartBattle()
{
    if (_rankData)
        ChooseNation(Owner(), _rankData->Nation);
}

void ArenaWorldRankingListCell::OnclickBattleInfo()
{
    // The any-nation row has no record of its own.
    if (!_rankData || _rankData->Nation == SupportedCountry::UNDEFINED)
        return;
    if (const Ref<ArenaSeasonPanel> window = Owner().GetInParents<ArenaSeasonPanel>())
        window->WorldBattleInfo(_rankData->Nation);
}

// An opponent's row.

void ArenaOpponentsListCell::Describe(Members<ArenaOpponentsListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_NationIcon)).Field(NAMED(mText_UserName)).Field(NAMED(mText_GradeLevel));
    m.Field(NAMED(mText_GradeName))
        .Field(NAMED(mText_Point))
        .Field(NAMED(mText_WinCount))
        .Field(NAMED(mText_LoseCount));
    m.Field(NAMED(mImage_GradeIcon)).Field(NAMED(mObj_Selected)).Field(NAMED(mObj_Win)).Field(NAMED(mObj_Lose));
    m.Field(NAMED(mCurrentBtn)).Field(NAMED(mTeamSoulSlots));
}

void ArenaOpponentsListCell::UpdateContent(const Shared<ArenaOpponentData>& item)
{
    const ArenaOpponentData& row = *item;
    mCurrentBtn->Interactable = true;
    mObj_Win->Parent()->SetActive(false);
    mImage_NationIcon->SetSprite(StaticResourceManager::GetNationIcon(row.Nation));
    mText_UserName->SetText(row.Name);
    mText_Point->SetText(StringTable::GetFormatString(kTextPoints, {{"POINT", FormatCurrency(row.Exp)}}));
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(row.Grade),
                                        InterfaceUtility::GetArenaGradeLevel(row.Grade), *mImage_GradeIcon,
                                        *mText_GradeLevel, mText_GradeName);
    mText_WinCount->SetText(FormatCurrency(row.WinCount));
    mText_LoseCount->SetText(FormatCurrency(row.LoseCount));
    std::vector<Shared<BaseSoulData>> souls;
    for (const auto& [slot, soul] : row.List_SoulData)
    {
        if (soul)
            souls.push_back(soul);
    }
    mTeamSoulSlots->RefreshOtherTeamInfo(souls, StageType::ARENA);
    if (!row.Result.empty())
        OnOffDisable(row.Result == "win");
}

void ArenaOpponentsListCell::OnOffDisable(bool won)
{
    mCurrentBtn->Interactable = false;
    mObj_Win->Parent()->SetActive(true);
    mObj_Win->SetActive(won);
    mObj_Lose->SetActive(!won);
}

void ArenaOpponentsListCell::OnSelectionUpdate(int selected)
{
    mObj_Selected->SetActive(selected == 1);
}

// The tiers' thresholds.

void PopupArenaTierInfo::Describe(Members<PopupArenaTierInfo>& m)
{
    m.Base<WindowBase>().Optional(NAMED(mText_DiamondPoint)).Field(NAMED(mText_PlatinumPoints));
    m.Field(NAMED(mText_GoldPoints)).Field(NAMED(mText_SilverPoints)).Field(NAMED(mText_BronzePoints));
    m.Optional(NAMED(mText_IronPoint)).Action(NAMED(Close));
}

WindowResult<bool> PopupArenaTierInfo::Open()
{
    const WindowResult<bool> result = OpenWindow();
    SetDatas();
    return result;
}

void PopupArenaTierInfo::SetDatas()
{
    const auto& settings = DataManager::GameSettings();
    const auto fill = [](const std::vector<Ref<Label>>& texts, const std::vector<int>& scores) {
        for (size_t level = 0; level < GRADE_MAX_COUNT && level < texts.size(); ++level)
            texts[level]->SetText(GetStringData(scores.at(level)));
    };
    fill(mText_PlatinumPoints, settings.ArenaPlatinumScore);
    fill(mText_GoldPoints, settings.ArenaGoldScore);
    fill(mText_SilverPoints, settings.ArenaSilverScore);
    fill(mText_BronzePoints, settings.ArenaBronzeScore);
    OptionalParts::SetText(mText_DiamondPoint, GetStringData(settings.ArenaDiamondScore));
    OptionalParts::SetText(mText_IronPoint,
                           Format("{0}~{1}P", settings.ArenaIronScore, settings.ArenaBronzeScore.at(0) - 1));
}
