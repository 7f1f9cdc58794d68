#pragma once

#include "core/data/enums/ContentEnums.h"
#include "engine/runtime/Ref.h"
#include "ui/window/WindowResult.h"

#include <cstdint>

class MainRaidPanel;
class Object;
class PopupTotalRanking;
struct RaidData;

// How other screens open the raids' windows. The getters hand the hub's screens to this folder and to the lessons.
namespace RaidOpeners
{
Ref<::MainRaidPanel> FriendRaidPanel();
Ref<::PopupTotalRanking> TotalRankingPopup();

// The ranking boards, on their first page.
WindowResult<> OpenTotalRanking();
// The raid boss that a stage uncovered, in the popup that the stage's result holds; it stays up until the player
// answers it.
void OpenRaidDiscover(Object& popup, const RaidData& raid);
void CloseRaidDiscover(Object& popup);
bool IsRaidDiscoverOpen(const Object& popup);
// A sweep's result, in the raid result popup that a window holds; answers once it has closed.
WindowResult<> OpenRaidSweep(Object& popup, Enumerations::StageType raidType, uint64_t finderId);
} // namespace RaidOpeners
