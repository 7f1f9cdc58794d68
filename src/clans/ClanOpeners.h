#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Shared.h"
#include "ui/window/WindowResult.h"

struct ClanData;
class ClanWarPanel;
class MainClanBattlePanel;
class MainClanPanel;
class MainClanRaidPanel;

// How other screens reach the clan's windows. The getters hand the hub's screens to this folder and to the lessons.
namespace ClanOpeners
{
Ref<::MainClanPanel> ClanPanel();
Ref<::ClanWarPanel> ClanWarPanel();
Ref<::MainClanRaidPanel> ClanRaidPanel();
Ref<::MainClanBattlePanel> MainClanBattlePanel();

// After the chat has told of an expulsion or an accepted request: the clan window asks for the clan again.
void RefreshClanWindow();
// The clan war window shows the clan war team saved just now.
void RefreshClanWarTeam();
// Another clan's information, as the clan raid's rankings show it.
WindowResult<> OpenClanRaidClanInfo(Shared<ClanData> clan);
} // namespace ClanOpeners
