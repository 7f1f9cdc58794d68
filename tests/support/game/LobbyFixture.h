#pragma once

#include "shell/lobby/LobbyOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "tests/support/game/ScreenFixture.h"
#include "tools/driver/LobbyLaunch.h"

// A `ScreenFixture` for what is reached from the lobby: arrange the state, call `EnterLobby`, then tap.
class LobbyFixture : public ScreenFixture
{
protected:
    using ScreenFixture::ScreenFixture;

    void EnterLobby(bool withDailyPopups = false) { LobbyLaunch::Enter(Game, withDailyPopups); }
    static MainRootPanel& Lobby() { return *LobbyOpeners::RootPanel(); }
};
