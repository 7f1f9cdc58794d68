/*
 * Runs the steps between the wish to fight and the battle scene. The confirming routines resolve
 * to true when the battle may go on. CoStart checks the team itself, while CoStartColosseum leaves
 * that check to its caller. Both then send the request, apply the answer to the client's data,
 * store the battle info and change the scene, in that order, and a failed request ends them before
 * anything is stored.
 */
#include "arena/ArenaBattles.h"

#include "arena/PopupArenaLoading.h"
#include "core/app/GameInstance.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "net/NetworkManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"

namespace
{
constexpr int kTextFullTitle = 108;
constexpr int kTextFull = 3305;
constexpr int kTextNoTeam = 700268;
constexpr int kColosseumTeams = 3;
} // namespace

RoutineOf<bool> ArenaBattles::CoConfirmFullBoxes(bool rowIsFull)
{
    // With room left in the row there is nothing to ask, and the answer is yes at once.
    if (!rowIsFull)
        co_return true;
    co_return co_await InterfaceUtility::CoAskUnlessTold(&GameInstance::GameSave().AutoArenaBoxMessage, kTextFullTitle,
                                                         kTextFull);
}

// True means that the ticket window has been opened, not that tickets were bought: the call
// doesn't wait for the purchase, so a caller should stop there.
bool ArenaBattles::OfferTicketsIfShort()
{
    const auto& settings = DataManager::GameSettings();
    const int tickets = DataManager::UserData()->ArenaTicket();
    if (tickets >= 1)
        return false;
    PopupManager::Instance()->OpenBuyTicket(ProtoData::SystemItemProto::ARENA_TICKET, settings.LimitArenaPoint,
                                            StringConstants::ARENA_TICKET, settings.ArenaRefillCost);
    return true;
}

bool ArenaBattles::HasArenaTeam()
{
    const UserData& user = *DataManager::UserData();
    // The arena team is kept under the key "1". A player without that entry gets null, which is
    // tested before the team is read.
    const Shared<PartyData> team = ValueOr(user.ArenaParties, "1");
    return team && !user.SoulsOf(*team).empty();
}

// The load leaves the arena team out: a battle started before the arena window was ever opened, from a profile,
// asks for it first.
RoutineOf<bool> ArenaBattles::CoConfirmArenaTeam()
{
    if (HasArenaTeam())
        co_return true;
    auto info = NetworkManager::Instance().SendRequest(NetworkMessages::ArenaInfoRequest{});
    co_await info;
    // A failed request ends here without the notice about an empty team, because the client still
    // doesn't know whether the team is empty.
    if (!info.IsSucceeded())
        co_return false;
    // Applying the answer is what brings the team into the user's data, so the second check can
    // differ from the first.
    info.Result().Apply();
    if (HasArenaTeam())
        co_return true;
    co_await PopupManager::Instance()
        ->Open()
        .SetSample(StringConstants::POPUP_TITLE_NOTICE, StringConstants::ARENA_NOT_ENOUGH_PARTY)
        .AsyncResult();
    co_return false;
}

RoutineOf<bool> ArenaBattles::CoStart(NetworkMessages::ArenaStartRequest request,
                                      std::optional<Enumerations::ArenaBattleType> battleType,
                                      Enumerations::ArenaTabType tabType, SupportedCountry battleCountry,
                                      Ref<PopupArenaLoading> versusTemplate)
{
    if (!co_await CoConfirmArenaTeam())
        co_return false;
    auto sent = NetworkManager::Instance().SendRequest(std::move(request));
    co_await sent;
    if (!sent.IsSucceeded())
        co_return false;
    const NetworkMessages::ArenaStartResponse& answer = sent.Result();
    answer.Apply();
    // A caller that knows the kind of battle, such as a rematch, can fix it; otherwise an opponent
    // of the account's own nation makes it local and another nation makes it a world battle.
    if (!battleType)
        battleType = answer.Opponent->Nation == DataManager::AccountNation ? Enumerations::ArenaBattleType::Local
                                                                           : Enumerations::ArenaBattleType::World;
    // The hand-off is stored before the scene change, so that it is in place when the battle scene
    // starts.
    GameInstance::SetBattleInfo(answer.ToArenaInfo(answer.Opponent->id, GameInstance::GameSave().ArenaTeamIndex,
                                                   *battleType, tabType, battleCountry));
    const Ref<PopupArenaLoading> versus = Instantiate(*versusTemplate, LoadingBase::Host());
    versus->SetOpponentInfo(answer.Opponent->win, answer.Opponent->lose);
    GameInstance::Get()->ChangeSceneAsync("BattleScene", versus);
    co_return true;
}

RoutineOf<bool> ArenaBattles::CoConfirmColosseumTeams()
{
    const UserData& user = *DataManager::UserData();
    // The teams are kept under the keys "1" to "3". The first one that is missing or empty ends
    // the check, so the player sees one notice even when several teams lack souls.
    for (int round = 1; round <= kColosseumTeams; ++round)
    {
        const Shared<PartyData> team = ValueOr(user.ColosseumParties, ToText(round));
        // An ID of 0 is an empty place: {0, 0, 7} counts as a team and {0, 0, 0} does not. Unlike
        // HasArenaTeam, this reads the IDs alone and doesn't look the souls up.
        if (team && std::ranges::any_of(team->SoulIDs, [](auto id) { return id != 0; }))
            continue;
        const WindowResult<bool> notice =
            PopupManager::Instance()->Open().SetSample(kTextFullTitle, kTextNoTeam).AsyncResult();
        co_await notice;
        co_return false;
    }
    co_return true;
}

RoutineOf<bool> ArenaBattles::CoStartColosseum(NetworkMessages::ColosseumBattleStartRequest request, bool isPractice,
                                               SupportedCountry battleCountry, Ref<PopupArenaLoading> versusTemplate)
{
    auto sent = NetworkManager::Instance().SendRequest(std::move(request));
    co_await sent;
    if (!sent.IsSucceeded())
        co_return false;
    const NetworkMessages::ColosseumBattleStartResponse& answer = sent.Result();
    answer.Apply();
    // The kind always follows from the opponent's nation here; a caller can't choose it as it can
    // in CoStart.
    const auto battleType = answer.Opponent->Nation != DataManager::AccountNation
                                ? Enumerations::ArenaBattleType::World
                                : Enumerations::ArenaBattleType::Local;
    GameInstance::SetBattleInfo(
        MakeShared<ColosseumBattleInfo>(0, isPractice, answer.Opponent, answer.BattleToken, battleCountry, battleType));
    const Ref<PopupArenaLoading> versus = Instantiate(*versusTemplate, LoadingBase::Host());
    versus->SetOpponentInfo(answer.Opponent->win, answer.Opponent->lose);
    GameInstance::Get()->ChangeSceneAsync("BattleScene", versus);
    co_return true;
}
