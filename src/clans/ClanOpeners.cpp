/*
 * Hands the clan's screens to callers that hold no hub of their own. A getter in ClanOpeners
 * passes the MainWindowLinker member for that screen to MainWindowLinker::Current, and the member
 * asks LoadedScreen for the screen by name out of the ContentsClan bundle. The Destination
 * constants pair panel types with lambdas that open the clan window, and the refresh functions go
 * through the same getters.
 */
#include "clans/ClanOpeners.h"

#include "clans/MainClanPanel.h"
#include "clans/raid/MainClanRaidPanel.h"
#include "clans/raid/PopupClanRaidClanInfo.h"
#include "clans/war/ClanWarPanel.h"
#include "clans/war/MainClanBattlePanel.h"
#include "core/assets/BundleNames.h"
#include "shell/MainWindowLinker.h"
#include "ui/popups/PopupLayer.h"

namespace
{
const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::Clan,
                                          [](MainWindowLinker& hub) { hub.ClanPanel()->Open(); });
// The clan raid and the clan war are reached through the clan window, which lands on them once it has loaded.
const MainWindowLinker::Destination kGotoRaid(Enumerations::MainPanelType::ClanRaid, [](MainWindowLinker& hub) {
    hub.ClanPanel()->Open(Enumerations::MainPanelType::ClanRaid);
});
const MainWindowLinker::Destination kGotoWar(Enumerations::MainPanelType::ClanBattle, [](MainWindowLinker& hub) {
    hub.ClanPanel()->Open(Enumerations::MainPanelType::ClanBattle);
});
} // namespace

Ref<MainClanPanel> MainWindowLinker::ClanPanel()
{
    return LoadedScreen<::MainClanPanel>(BundleNames::ContentsClan, "MainClanPanel");
}

Ref<MainClanRaidPanel> MainWindowLinker::ClanRaidPanel()
{
    return LoadedScreen<MainClanRaidPanel>(BundleNames::ContentsClan, "MainClanRaidPanel");
}

Ref<ClanWarPanel> MainWindowLinker::ClanWarPanel()
{
    // Inside this member the plain name ClanWarPanel means the function itself, so the leading ::
    // is needed to name the class. The return type stands before the member's scope begins and
    // does without it.
    return LoadedScreen<::ClanWarPanel>(BundleNames::ContentsClan, "ClanWarPanel");
}

Ref<MainClanBattlePanel> MainWindowLinker::MainClanBattlePanel()
{
    return LoadedScreen<::MainClanBattlePanel>(BundleNames::ContentsClan, "MainClanBattlePanel");
}

Ref<MainClanPanel> ClanOpeners::ClanPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::ClanPanel);
}

Ref<MainClanRaidPanel> ClanOpeners::ClanRaidPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::ClanRaidPanel);
}

Ref<ClanWarPanel> ClanOpeners::ClanWarPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::ClanWarPanel);
}

Ref<MainClanBattlePanel> ClanOpeners::MainClanBattlePanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::MainClanBattlePanel);
}

void ClanOpeners::RefreshClanWindow()
{
    // An empty Ref ends the call without a refresh.
    if (const Ref<::MainClanPanel> window = ClanPanel())
        window->RefreshClanInfo();
}

WindowResult<> ClanOpeners::OpenClanRaidClanInfo(Shared<ClanData> clan)
{
    // The handle is moved on into the popup, and the caller gets the result of Open itself.
    return MadeOnPopupLayer<PopupClanRaidClanInfo>("PopupClanRaidClanInfo")->Open(std::move(clan));
}

void ClanOpeners::RefreshClanWarTeam()
{
    ClanWarPanel()->ReFreshUserInfo();
}
