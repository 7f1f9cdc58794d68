/*
 * Runs the popup that asks the server for a clan battle of a chosen length: Open resets the
 * selector, and the battle button starts CoMatch, which sends the selector's hours.
 */
#include "clans/war/PopupClanBattleSetting.h"

#include "clans/war/OlderClanBattle.h"
#include "clans/war/PrepareClanBattleDialog.h"
#include "net/NetworkManager.h"
#include <charconv>

REGISTER_COMPONENT(PopupClanBattleSetting);

void PopupClanBattleSetting::Describe(Members<PopupClanBattleSetting>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSelector)).Action(NAMED(OnClickBattle)).Action(NAMED(Close));
}

WindowResult<> PopupClanBattleSetting::Open()
{
    const WindowResult<> result = OpenWindow();
    mSelector->Set(ClanBattleHours::CLANBATTLE_MIN_TIME_HOUR);
    return result;
}

void PopupClanBattleSetting::OnClickBattle()
{
    Start(CoMatch());
}

Routine PopupClanBattleSetting::CoMatch()
{
    auto sent =
        NetworkManager::Instance().SendRequest(NetworkMessages::ClanWarMatchRequest{.LimitTime = mSelector->Hours()});
    co_await sent;
    // After a failed request the popup stays open with the chosen hours, so the player can try
    // again.
    if (sent.IsSucceeded())
        Close();
}
