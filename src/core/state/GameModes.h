#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/state/PartyData.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Shared.h"

#include <string>
#include <string_view>
#include <vector>

class BattleManager;
class BattleRootPanel;
struct BattleInfoBase;
struct UserData;

namespace ProtoData
{
struct StageProto;
}

// The teams of a mode as team formation leaves them, for the mode's save.
struct TeamEdits
{
    Enumerations::StageType Mode{};
    // By team key, five soul ids each, 0 for an empty place.
    OrderedMap<std::string, std::vector<int>> Teams;
    // The team on screen when formation closed.
    std::string ShownKey;
};

// What sets one game mode apart from the others. The files that hold a mode's code fill its entry as the program loads,
// each the slots that its layer can fill, and a feature that brings a mode of its own fills the whole entry from its
// folder:
//     const bool kRegistered = GameModes::Fill(StageType::ARENA, [](GameMode& mode) { mode.TeamCount = 1; });
// A mode that nobody fills fights with the five shared teams, and has no flow, no top bar and no ending. The window
// that the player returns to is the mode's hand-off record's `MoveToMainContents`.
struct GameMode
{
    // Its teams, keyed "1" to `TeamCount`.
    int TeamCount = 5;
    // Where the player's state keeps them; null for the shared teams.
    PartyMap& (*StoredTeams)(UserData& player) = nullptr;
    // A mode with one team only, which stands under this key whatever key a caller names.
    std::string_view SoleTeamKey;
    bool TakesDispatchedSouls = false;
    // A soul stands in one of the mode's teams at most.
    bool SoulInOneTeamOnly = false;
    // How formation sends the edited teams; null for the team request with `PartyType`.
    Routine (*SaveTeams)(TeamEdits edits) = nullptr;
    std::string_view PartyType = "DEFAULT_PARTY";

    // Its fighters take the bonuses of battles between players.
    bool AgainstPlayers = false;
    // Starts its flow in the battle scene, when the hand-off record is of the class that the mode expects.
    void (*StartBattle)(BattleManager& manager, const BattleInfoBase& record) = nullptr;
    // The template of the battle screen's top bar, or none.
    std::string_view TopBar;
    // The battle's music; the stage is null outside a stage.
    void (*PlayMusic)(const Shared<ProtoData::StageProto>& stage) = nullptr;
    bool ShowsChat = false;
    // Music of victory or defeat as the battle ends; a mode without it plays its own, or none.
    bool PlaysEndMusic = true;
    // What follows the battle: the end request, the result popup and the way back.
    Routine (*EndBattle)(Ref<BattleRootPanel> screen, bool isWin) = nullptr;

    PartyMap& TeamsOf(UserData& player) const;
    const PartyMap& TeamsOf(const UserData& player) const { return TeamsOf(const_cast<UserData&>(player)); }
};

namespace GameModes
{
// Returns true, so that a file can fill an entry in a constant of its own.
bool Fill(Enumerations::StageType type, void (*fill)(GameMode& mode));
const GameMode& Of(Enumerations::StageType type);
} // namespace GameModes
