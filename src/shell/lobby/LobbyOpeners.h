#pragma once

#include "core/data/enums/StoreEnums.h"
#include "engine/runtime/Ref.h"

class MainRootPanel;
class Object;

// What other screens change in the lobby; outside the lobby these do nothing.
namespace LobbyOpeners
{
// The lobby's panel, which the hub holds; null in any other scene.
Ref<::MainRootPanel> RootPanel();
void Refresh();
void Show();
void CloseSubMenu();
void ShowTeam(int teamIndex);
void UpdateTeam();
void OpenMileage();
// The mailbox holds nothing more to receive.
void ClearMailBadge();
// No event holds a reward to claim.
void ClearEventBadge();
// No friend request is new any more.
void ClearFriendBadge();
// The currencies that a top bar shows beside the gems, for a store's display area.
void ShowStoreCurrencies(Object& bar, Enumerations::StoreDisplayAreaType area);
} // namespace LobbyOpeners
