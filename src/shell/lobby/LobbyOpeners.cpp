/*
 * Passes requests from other screens on to the lobby panel that the main window hub holds. The
 * panel is looked up afresh for each request and the request is dropped when there is none, so
 * callers need no check of their own and no reference to the panel outlives a scene here.
 * ShowStoreCurrencies does not use the panel at all and works on the bar it is given.
 */
#include "shell/lobby/LobbyOpeners.h"

#include "shell/MainWindowLinker.h"
#include "shell/lobby/MainRootPanel.h"
#include "shell/lobby/TopCurrencyList.h"

Ref<MainRootPanel> LobbyOpeners::RootPanel()
{
    const Ref<MainWindowLinker> hub = MainWindowLinker::Instance();
    // A missing hub and a hub without a panel both come out as null.
    return hub ? hub->MainRootPanel : nullptr;
}

void LobbyOpeners::Refresh()
{
    if (const Ref<MainRootPanel> lobby = RootPanel())
        lobby->Refresh();
}

void LobbyOpeners::Show()
{
    if (const Ref<MainRootPanel> lobby = RootPanel())
        lobby->ShowRootPanel();
}

void LobbyOpeners::CloseSubMenu()
{
    if (const Ref<MainRootPanel> lobby = RootPanel())
        lobby->OnClickCloseSubMenu();
}

void LobbyOpeners::ShowTeam(int teamIndex)
{
    if (const Ref<MainRootPanel> lobby = RootPanel())
        lobby->SetTeamInfo(teamIndex);
}

void LobbyOpeners::UpdateTeam()
{
    if (const Ref<MainRootPanel> lobby = RootPanel())
        lobby->UpdateTeamInfo();
}

void LobbyOpeners::OpenMileage()
{
    if (const Ref<MainRootPanel> lobby = RootPanel())
        lobby->OnClickAccumulatedMileage();
}

void LobbyOpeners::ClearMailBadge()
{
    if (const Ref<MainRootPanel> lobby = RootPanel())
        lobby->OnNewMailAllCleared();
}

void LobbyOpeners::ClearEventBadge()
{
    if (const Ref<MainRootPanel> lobby = RootPanel())
        lobby->OnNewEventAllCleared();
}

void LobbyOpeners::ClearFriendBadge()
{
    if (const Ref<MainRootPanel> lobby = RootPanel())
        lobby->OnNewFriendAllCleared();
}

void LobbyOpeners::ShowStoreCurrencies(Object& bar, Enumerations::StoreDisplayAreaType area)
{
    // A bar without a TopCurrencyList among its children is left as it is.
    if (const Ref<TopCurrencyList> list = bar.GetInChildren<TopCurrencyList>())
        list->SetStoreCurrencyList(area);
}
