#pragma once

#include "engine/runtime/Ref.h"
#include "ui/window/WindowResult.h"

class MainRaidPanel;
class PopupTotalRanking;

// How other screens open the raids' windows. The getters hand the hub's screens to this folder and to the lessons.
namespace RaidOpeners
{
Ref<::MainRaidPanel> FriendRaidPanel();
Ref<::PopupTotalRanking> TotalRankingPopup();

// The ranking boards, on their first page.
WindowResult<> OpenTotalRanking();
} // namespace RaidOpeners
