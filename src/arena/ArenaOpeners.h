#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Shared.h"
#include "ui/window/WindowResult.h"

#include <cstdint>
#include <string>

struct ArenaRankData;
class ColosseumPanel;
class MainArenaPanel;
class PopupUserInfo;
struct RaidData;

// How other screens open the arena's windows. The getters hand the hub's screens to this folder and to the lessons.
namespace ArenaOpeners
{
Ref<::MainArenaPanel> ArenaPanel();
Ref<::ColosseumPanel> ColosseumPanel();
Ref<::PopupUserInfo> UserInfoPopup();

// Downloads a recorded battle and watches it; the way back opens that window.
void WatchReplay(std::string key, Enumerations::MainPanelType returnTo);
// Another player's information and team, as the arena shows them.
WindowResult<> OpenPlayerInfo(const Shared<ArenaRankData>& row);
// A raid member's information and the team they fought the boss with.
WindowResult<> OpenRaidMemberInfo(uint64_t memberId, const RaidData& raid);
} // namespace ArenaOpeners
