/*
 * Fills the player's arena page from UserData and its ArenaInfo each time it opens, then shows the
 * arena team. The chosen team lives in GameSave as ArenaTeamIndex. Open, the slot list's callback
 * and the team setting window all pass through RefreshTeamInfo, which stores the index and redraws
 * the slots, so the stored team and the one shown stay together.
 */
#include "arena/ArenaTabUserInfo.h"

#include "arena/ArenaLists.h"
#include "arena/ArenaTierIcon.h"
#include "arena/ColosseumPanel.h"
#include "arena/MainArenaPanel.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ArenaData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/ObjectRows.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(ArenaTabUserInfo);

using Enumerations::StageType;
using OptionalParts::ShowParent;

namespace
{
// Text ids: the first takes the streak as Count, the second the wins and then the losses, the
// third the missing points as POINT.
constexpr int kTextStreak = 1863;
constexpr int kTextRecord = 772;
constexpr int kTextToNextTier = 773;

// From these points on the gauge stays full.
constexpr int kGaugeTop = 1800;
constexpr Color kStreakColour{1, 0.827451f, 0.21960784f, 1};
} // namespace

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
    // A streak counts from two wins in a row; the same limit decides the colour of the win count
    // below.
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
    // The gauge needs a next tier above the current one, which also keeps the division below from
    // having a zero or negative divisor. Everything else, such as 1800 points or a next of 0,
    // takes the full gauge.
    if (next != 0 && arena.Exp < kGaugeTop && next > current)
    {
        mProgress_TierGuage->Owner().Parent()->SetActive(true);
        mText_NextTierPoint->SetText(StringTable::GetFormatString(
            kTextToNextTier, {{"POINT", Format("<color=#fff21bff>{0}</color>", next - arena.Exp)}}));
        // Measures progress inside the tier, not from zero: with bounds of 1000 and 1200 and 1050
        // points, the gauge stands at 50 / 200 = 0.25 and the text asks for 150 more. Without the
        // casts, integer division would give 0.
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
    // Open runs many times but the callback is handed over once. It captures `this`, so the slot
    // list must not call it after this page is gone.
    if (!mBound)
    {
        mBound = true;
        mTeamSoulSlots->SetTeamSoulAction([this](int index) { RefreshTeamInfo(index); });
    }
    RefreshTeamInfo(GameInstance::GameSave().ArenaTeamIndex);
}

void ArenaTabUserInfo::RefreshTeamInfo(int teamIndex)
{
    // Stored counting from 0 and shown counting from 1: index 0 is labelled "1".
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
    // The window's result is the team index to use, so it becomes the arena team once the player
    // is done there.
    RefreshTeamInfo(shown.Value());
}

void ArenaTabUserInfo::OnOffWinRecord(bool isOn)
{
    // Switches the label's parent, so whatever else sits under that parent appears and disappears
    // with the streak text.
    ShowParent(mText_WinRecord, isOn);
}
