/*
 * Finds the arena's screens through the main window hub and opens them for other screens. The
 * hub's own getters name the bundle and the screen, and the ArenaOpeners getters reach them
 * through the current hub. The remaining functions start a replay or open the player popup from
 * there. Two destinations tie panel types to functions that open the matching screen at its
 * ranking tab.
 */
#include "arena/ArenaOpeners.h"

#include "arena/ColosseumPanel.h"
#include "arena/MainArenaPanel.h"
#include "arena/PopupArenaBattleRecord.h"
#include "arena/PopupUserInfo.h"
#include "core/assets/BundleNames.h"
#include "shell/MainWindowLinker.h"

namespace
{
using Enumerations::ArenaTabType;

const MainWindowLinker::Destination kGotoColosseum(Enumerations::MainPanelType::Colosseum, [](MainWindowLinker& hub) {
    hub.ColosseumPanel()->Open(ArenaTabType::Ranking);
});
const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::Arena,
                                          [](MainWindowLinker& hub) { hub.ArenaPanel()->Open(ArenaTabType::Ranking); });
} // namespace

Ref<ColosseumPanel> MainWindowLinker::ColosseumPanel()
{
    // The leading :: picks the class; inside this member the bare name would mean the function
    // itself.
    return LoadedScreen<::ColosseumPanel>(BundleNames::ContentsArena, "ColosseumPanel");
}

Ref<MainArenaPanel> MainWindowLinker::ArenaPanel()
{
    return LoadedScreen<MainArenaPanel>(BundleNames::ContentsArena, "MainArenaPanel");
}

Ref<PopupUserInfo> ArenaOpeners::UserInfoPopup()
{
    // Without a hub the answer is null. OpenPlayerInfo and OpenRaidMemberInfo use the popup at
    // once, so they need the hub to exist.
    const Ref<MainWindowLinker> hub = MainWindowLinker::Instance();
    return hub ? hub->LoadedScreen<PopupUserInfo>(BundleNames::ContentsArena, "PopupUserInfo") : nullptr;
}

Ref<ColosseumPanel> ArenaOpeners::ColosseumPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::ColosseumPanel);
}

Ref<MainArenaPanel> ArenaOpeners::ArenaPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::ArenaPanel);
}

void ArenaOpeners::WatchReplay(std::string key, Enumerations::MainPanelType returnTo)
{
    MainWindowLinker::Instance()->Start(PopupArenaBattleRecord::CoShowReplay(std::move(key), false, returnTo));
}

WindowResult<> ArenaOpeners::OpenPlayerInfo(const Shared<ArenaRankData>& row)
{
    return UserInfoPopup()->Open(Enumerations::ArenaTabType::Ranking, row, false);
}

WindowResult<> ArenaOpeners::OpenRaidMemberInfo(uint64_t memberId, const RaidData& raid)
{
    return UserInfoPopup()->Open(memberId, raid);
}
