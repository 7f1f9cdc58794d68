#pragma once

#include "core/data/enums/BattleEnums.h"
#include "core/data/enums/ContentEnums.h"

#include <string>

// What a screen leaves in `GameInstance` for the battle scene: the mode, the team and the server's token.
struct BattleInfoBase
{
    explicit BattleInfoBase(Enumerations::StageType type = {}, int selectedTeam = 0, std::string battleToken = {})
        : Type(type), SelectedTeam(selectedTeam), BattleToken(std::move(battleToken))
    {
    }
    virtual ~BattleInfoBase() = default;

    // Reopens the screen that the battle was started from. Each mode defines it beside that screen.
    virtual void MoveToMainContents() = 0;

    Enumerations::StageType Type{};
    // Set by the defeat tips: the tip's destination opens on return in place of the mode's screen.
    Enumerations::DefeatedTip DefeatedTipType{};
    // From 1; as text it is the key of the team.
    int SelectedTeam = 0;
    std::string BattleToken;
};
