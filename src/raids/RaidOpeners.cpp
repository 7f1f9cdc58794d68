/*
 * Gives other screens their way into the raid windows. The hub's members load a screen from the
 * ContentsLobby bundle, and the RaidOpeners getters reach those members through
 * MainWindowLinker::Current. The sweep and discovery functions work differently: the caller passes
 * a popup object it holds, and the component is fetched from it.
 */
#include "raids/RaidOpeners.h"

#include "core/assets/BundleNames.h"
#include "raids/MainRaidPanel.h"
#include "raids/PopupRaidDiscover.h"
#include "raids/PopupTotalRanking.h"
#include "raids/RaidPopups.h"
#include "shell/MainWindowLinker.h"

namespace
{
// Ties the FriendRaid panel type to opening that panel through whichever hub is passed in.
const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::FriendRaid,
                                          [](MainWindowLinker& hub) { hub.FriendRaidPanel()->Open(); });
} // namespace

Ref<PopupTotalRanking> MainWindowLinker::TotalRankingPopup()
{
    return LoadedScreen<::PopupTotalRanking>(BundleNames::ContentsLobby, "PopupTotalRanking");
}

Ref<MainRaidPanel> MainWindowLinker::FriendRaidPanel()
{
    return LoadedScreen<::MainRaidPanel>(BundleNames::ContentsLobby, "MainRaidPanel");
}

Ref<PopupTotalRanking> RaidOpeners::TotalRankingPopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::TotalRankingPopup);
}

Ref<MainRaidPanel> RaidOpeners::FriendRaidPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::FriendRaidPanel);
}

WindowResult<> RaidOpeners::OpenTotalRanking()
{
    return TotalRankingPopup()->Open();
}

WindowResult<> RaidOpeners::OpenRaidSweep(Object& popup, Enumerations::StageType raidType, uint64_t finderId)
{
    // The object must carry a PopupRaidResult, since the component is used without a test.
    return popup.Get<PopupRaidResult>()->OpenSweep(raidType, finderId);
}

void RaidOpeners::OpenRaidDiscover(Object& popup, const RaidData& raid)
{
    popup.Get<PopupRaidDiscover>()->Open(raid);
}

void RaidOpeners::CloseRaidDiscover(Object& popup)
{
    popup.Get<PopupRaidDiscover>()->Close();
}

bool RaidOpeners::IsRaidDiscoverOpen(const Object& popup)
{
    // Judged by the object being active; the component is not asked.
    return popup.IsActive();
}
