#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "engine/runtime/Ref.h"

class BaseDailyDungeonPanel;
class MainDailyDungeonPanel;

// How other screens open the daily temples. The getters hand the hub's screens to this folder and to the lessons.
namespace DungeonOpeners
{
Ref<::MainDailyDungeonPanel> MainDailyDungeonPanel();
Ref<::BaseDailyDungeonPanel> BaseDailyDungeonPanel();

// The daily temples; with a kind, its temple window too, and with openPrepare its preparation on that weekday.
void OpenDailyDungeon(Enumerations::DailyDungeonType kind, bool openPrepare = false,
                      Enumerations::DayOfWeek day = Enumerations::DayOfWeek::None,
                      Enumerations::StageDifficulty difficulty = Enumerations::StageDifficulty::Hell);
// As the skill enchanting shows them: the free entries against the free entries a day.
void OpenDailyDungeonForClassToken(Enumerations::DailyDungeonType kind);
} // namespace DungeonOpeners
