/*
 * Pairs the tower's panel type with the action that opens its window, and hands that window out.
 * The opener goes through the current hub to the hub's accessor, which asks for the screen by
 * name.
 */
#include "tower/TowerOpeners.h"

#include "core/assets/BundleNames.h"
#include "shell/MainWindowLinker.h"
#include "tower/MainInfinityTowerPanel.h"

namespace
{
const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::TowerofDawn,
                                          [](MainWindowLinker& hub) { hub.MainInfinityTowerPanel()->Open(); });
} // namespace

Ref<MainInfinityTowerPanel> MainWindowLinker::MainInfinityTowerPanel()
{
    return LoadedScreen<::MainInfinityTowerPanel>(BundleNames::ContentsDailyContents, "MainInfinityTowerPanel");
}

Ref<MainInfinityTowerPanel> TowerOpeners::MainInfinityTowerPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MainInfinityTowerPanel);
}
