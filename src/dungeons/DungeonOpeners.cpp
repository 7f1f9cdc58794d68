/*
 * Connects the daily temple windows to the main window hub and gives other code short ways to open
 * them. The DungeonOpeners functions ask the current hub for a window, and the hub gets it from
 * the daily contents bundle by name.
 */
#include "dungeons/DungeonOpeners.h"

#include "core/assets/BundleNames.h"
#include "dungeons/DailyDungeonPanels.h"
#include "shell/MainWindowLinker.h"

using Enumerations::DailyDungeonType;
using Enumerations::DayOfWeek;
using Enumerations::StageDifficulty;

namespace
{
// Built during static initialization, this ties the HeroesTemple destination to the window of
// kinds, opened with no kind chosen.
const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::HeroesTemple,
                                          [](MainWindowLinker& hub) { hub.MainDailyDungeonPanel()->Open(); });
} // namespace

Ref<MainDailyDungeonPanel> MainWindowLinker::MainDailyDungeonPanel()
{
    // The leading :: is needed because inside this method the plain name means the method, not the
    // window class.
    return LoadedScreen<::MainDailyDungeonPanel>(BundleNames::ContentsDailyContents, "MainDailyDungeonPanel");
}

Ref<BaseDailyDungeonPanel> MainWindowLinker::BaseDailyDungeonPanel()
{
    return LoadedScreen<::BaseDailyDungeonPanel>(BundleNames::ContentsDailyContents, "BaseDailyDungeonPanel");
}

Ref<MainDailyDungeonPanel> DungeonOpeners::MainDailyDungeonPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MainDailyDungeonPanel);
}

Ref<BaseDailyDungeonPanel> DungeonOpeners::BaseDailyDungeonPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::BaseDailyDungeonPanel);
}

void DungeonOpeners::OpenDailyDungeon(DailyDungeonType kind, bool openPrepare, DayOfWeek day,
                                      StageDifficulty difficulty)
{
    MainDailyDungeonPanel()->Open(kind, openPrepare, day, difficulty);
}

void DungeonOpeners::OpenDailyDungeonForClassToken(DailyDungeonType kind)
{
    MainDailyDungeonPanel()->OpenForClassToken(kind);
}
