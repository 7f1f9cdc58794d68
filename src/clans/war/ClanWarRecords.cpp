/*
 * Shows the clan's past wars in a popup. Opening it starts a request for the history, and the
 * answer fills the list and decides whether the empty note shows. Each row then sets the player's
 * clan beside its opponent with score, tier, date and outcome.
 */
#include "clans/war/ClanWarRecords.h"

#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"

REGISTER_COMPONENT(ClanRecodeListCell);
REGISTER_COMPONENT(ClanRecodeScrollView);
REGISTER_COMPONENT(PopupClanWarRecode);

using OptionalParts::Show;

namespace
{
constexpr int kWin = 1;
constexpr int kLoss = 2;
constexpr int kDraw = 0;

// One grade number carries both the tier and the level within it, so it is split by two lookups
// before the icon and the label are set.
void ShowTier(int grade, Image& icon, Label& level)
{
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade),
                                        InterfaceUtility::GetArenaGradeLevel(grade), icon, level, nullptr);
}
} // namespace

void ClanRecodeListCell::Describe(Members<ClanRecodeListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mText_MyClanName)).Field(NAMED(mText_MyScore));
    m.Field(NAMED(mText_OtherClanName)).Field(NAMED(mText_OtherScore)).Field(NAMED(mImage_MyTier));
    m.Field(NAMED(mText_MyTierLevel)).Field(NAMED(mImage_OtherTier)).Field(NAMED(mText_OtherTierLevel));
    m.Field(NAMED(mText_Date)).Field(NAMED(mObj_Win)).Field(NAMED(mObj_Lose)).Field(NAMED(mObj_Draw));
}

// The record holds no name for the player's side, so that comes from the user data, and an old war
// shows the clan's present name.
void ClanRecodeListCell::UpdateContent(const Shared<ClanBattleRecordData>& record)
{
    mText_MyClanName->SetText(DataManager::UserData()->MyClan->Name);
    mText_MyScore->SetText(ToText(record->BattleScore));
    mText_OtherClanName->SetText(record->OtherClanName);
    mText_OtherScore->SetText(ToText(record->otherBattleScore));
    ShowTier(record->RankTier, *mImage_MyTier, *mText_MyTierLevel);
    ShowTier(record->otherRankTier, *mImage_OtherTier, *mText_OtherTierLevel);
    mText_Date->SetText(record->BattleDate.ToString("yyyy-MM-dd"));
    // The three markers are set on every update, so a reused row drops its old outcome. A result
    // of 0 is a draw, and a value other than 0, 1 or 2 hides all three.
    Show(mObj_Win, record->BattleResult == kWin);
    Show(mObj_Lose, record->BattleResult == kLoss);
    Show(mObj_Draw, record->BattleResult == kDraw);
}

void PopupClanWarRecode::Describe(Members<PopupClanWarRecode>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mObj_Empty)).Action(NAMED(Close));
}

// Returns the window's result at once, while the history is still on its way.
WindowResult<bool> PopupClanWarRecode::Open()
{
    const WindowResult<bool> result = OpenWindow();
    Start(CoLoad());
    return result;
}

Routine PopupClanWarRecode::CoLoad()
{
    auto sent = NetworkManager::Instance().SendRequest(NetworkMessages::RequestClanWarHistory{});
    co_await sent;
    // On failure the list and the empty note stay as they were.
    if (!sent.IsSucceeded())
        co_return;
    Show(mObj_Empty, sent.Result().BattleHistory.empty());
    mScrollView->SetCellData(sent.Result().BattleHistory);
}
