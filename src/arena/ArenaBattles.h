#pragma once

#include "battle/handoff/VersusBattleInfos.h"
#include "engine/runtime/Routine.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ColosseumMessages.h"

class PopupArenaLoading;

// What the arena window and the result's rematch share: asking before a battle, and handing one to the battle scene.
namespace ArenaBattles
{
// Asks whether to fight on while the box row is full, unless the player chose not to be asked; false for No.
RoutineOf<bool> CoConfirmFullBoxes(bool rowIsFull);
// Whether the player's arena team holds a soul they have.
bool HasArenaTeam();
// Whether the arena team holds a soul, asking the server for it when the client has none yet; when it is empty, says
// so and waits for the notice to close.
RoutineOf<bool> CoConfirmArenaTeam();
// Checks the arena team, sends the start request, stores the hand-off and changes to the battle behind a fresh versus
// screen made from `versusTemplate`. Without a `battleType` the battle takes its kind from the opponent's nation. False
// when the team is empty or the request failed.
RoutineOf<bool> CoStart(NetworkMessages::ArenaStartRequest request,
                        std::optional<Enumerations::ArenaBattleType> battleType, Enumerations::ArenaTabType tabType,
                        SupportedCountry battleCountry, Ref<PopupArenaLoading> versusTemplate);
// Whether all three colosseum teams hold a soul; when not, says so and waits for the notice to close.
RoutineOf<bool> CoConfirmColosseumTeams();
// The colosseum's counterpart of CoStart: a match of three rounds from round one, of the kind the opponent's nation
// gives it.
RoutineOf<bool> CoStartColosseum(NetworkMessages::ColosseumBattleStartRequest request, bool isPractice,
                                 SupportedCountry battleCountry, Ref<PopupArenaLoading> versusTemplate);
// Whether the player lacks tickets, and is offered to buy some.
bool OfferTicketsIfShort();
} // namespace ArenaBattles
