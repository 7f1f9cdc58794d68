/*
 * Ends a clan war battle: a hook registered for the CLANBATTLE stage opens the popup, the outcome
 * goes to the server, and the win or lose panel appears once the server has accepted it. Open
 * hides the panels and starts CoReport, which picks the request by the kind of record GameInstance
 * holds and then calls OpenResultAni. The same record also carries the player's choice of exit, so
 * it stays in use until the scene changes.
 */
#include "clans/war/PopupClanBattleResult.h"

#include "battle/handoff/VersusBattleInfos.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "battle/view/screen/PopupBattleDetailInfo.h"
#include "core/app/GameInstance.h"
#include "core/state/GameModes.h"
#include "core/text/StringTable.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(PopupClanBattleResult);

using OptionalParts::Show;

namespace
{
constexpr int kTextTally = 1020080;

// Opens the popup and finishes at once, without waiting for it to close; the co_return is what
// makes this function a coroutine.
Routine EndClanWar(Ref<BattleRootPanel> screen, bool isWin)
{
    BattleWindowLinker::Instance()->ClanBattleResultPopup()->Open(isWin, screen->CurrentBattle());
    co_return;
}

// The rest of the clan war's entry is filled where the battle's rules live.
const bool kClanWar =
    GameModes::Fill(Enumerations::StageType::CLANBATTLE, [](GameMode& mode) { mode.EndBattle = &EndClanWar; });
} // namespace

void PopupClanBattleResult::Describe(Members<PopupClanBattleResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mObj_Win)).Field(NAMED(mObj_Lose)).Optional(NAMED(mText_Tally));
    m.Action(NAMED(OnClickLobby)).Action(NAMED(OnClickClan)).Action(NAMED(OnClickBattleDetailInfo));
}

WindowResult<> PopupClanBattleResult::Open(bool isWin, Shared<BattleGroup> battle)
{
    const WindowResult<> result = OpenWindow();
    mBattleGroup = std::move(battle);
    // Both panels stay hidden until the report succeeds, so a failed report shows no result.
    Show(mObj_Win, false);
    Show(mObj_Lose, false);
    OptionalParts::Show(mText_Tally, false);
    Start(CoReport(isWin));
    return result;
}

// The clan war reports by its own token; a battle of the older clan battle by that flow's end report.
Routine PopupClanBattleResult::CoReport(bool isWin)
{
    const std::string result = isWin ? "win" : "lose";
    const Shared<BattleInfoBase> record = GameInstance::NextBattleInfo();
    // A null record makes the cast null as well, so it passes this branch and is caught by the
    // check below.
    if (std::dynamic_pointer_cast<ClanBattleInfo>(record))
    {
        auto sent = NetworkManager::Instance().SendRequest(
            NetworkMessages::ClanWarEndRequest{.BattleToken = record->BattleToken, .ResultClanWar = result});
        co_await sent;
        if (sent.IsSucceeded())
            OpenResultAni(isWin);
        co_return;
    }
    if (!record)
        co_return;
    auto sent = NetworkManager::Instance().SendRequest(
        NetworkMessages::RequestClanWarEnd{.BattleToken = record->BattleToken, .BattleResult = result});
    co_await sent;
    if (!sent.IsSucceeded())
        co_return;
    // A reply with 3 wins and 2 losses fills WIN with 3 and LOSE with 2.
    OptionalParts::SetText(mText_Tally, StringTable::GetFormatString(kTextTally, {{"WIN", sent.Result().WinCount},
                                                                                  {"LOSE", sent.Result().LoseCount}}));
    OptionalParts::Show(mText_Tally, true);
    OpenResultAni(isWin);
}

void PopupClanBattleResult::OpenResultAni(bool isWin)
{
    Show(mObj_Win, isWin);
    Show(mObj_Lose, !isWin);
}

// Both exits load MainScene. Clearing the type here, before the change, is what tells this exit
// from OnClickClan, which leaves the record as it is.
void PopupClanBattleResult::OnClickLobby()
{
    if (const Shared<BattleInfoBase> record = GameInstance::NextBattleInfo())
        record->Type = Enumerations::StageType::NONE;
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void PopupClanBattleResult::OnClickClan()
{
    GameInstance::Get()->ChangeSceneAsync("MainScene");
}

void PopupClanBattleResult::OnClickBattleDetailInfo()
{
    BattleWindowLinker::Instance()->BattleDetailInfo()->Open(mBattleGroup, true);
}
