/*
 * Connects the souls' windows to the main hub. The MainWindowLinker getters load each screen from
 * the lobby bundle by its prefab name, and the SoulOpeners getters of the same names reach them
 * through the current hub. The Open functions build on those getters and pass on the result their
 * window gives, so callers can wait for it to close. The destinations at the top tie panel types
 * and defeat tips to a function that opens the right window on a given hub.
 */
#include "souls/SoulOpeners.h"

#include "core/assets/BundleNames.h"
#include "core/data/GameTables.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "shell/MainWindowLinker.h"
#include "souls/choice/MainSoulChoicePanel.h"
#include "souls/growth/PopupSoulCollect.h"
#include "souls/growth/SoulPieceUpgradePanel.h"
#include "souls/library/LibraryDetailPopup.h"
#include "souls/library/MainLibraryPanel.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/panel/SoulCharacterViewer.h"
#include "souls/team/TeamSettingPanel.h"

namespace
{
// These constants are built during static initialisation, and nothing below refers to them by
// name. The lambdas run later, with the hub they are given, so no screen is touched at start-up.
const MainWindowLinker::Destination kGotoLibrary(Enumerations::MainPanelType::Library,
                                                 [](MainWindowLinker& hub) { hub.LibraryPanel()->Open(); });
const MainWindowLinker::Destination kGoto(Enumerations::MainPanelType::Soul,
                                          [](MainWindowLinker& hub) { hub.SoulPanel()->Open(); });
// Defeat tips that send the player to raise or dress the souls.
template <MainSoulPanel::TabType tab>
void OpenOnTab(MainWindowLinker& hub)
{
    // OpenWithTab takes a plain int, while the template parameter keeps the tab a compile-time
    // constant. Each tab used thus gives a function of the same shape as OpenSouls.
    hub.SoulPanel()->OpenWithTab(static_cast<int>(tab));
}
void OpenSouls(MainWindowLinker& hub)
{
    hub.SoulPanel()->Open();
}
using enum Enumerations::DefeatedTip;
using Tab = MainSoulPanel::TabType;
const MainWindowLinker::Destination kTipJoin(JOIN_BATTLE_SOUL, OpenSouls);
const MainWindowLinker::Destination kTipUpgrade(UPGRADE_SOUL, OpenSouls);
const MainWindowLinker::Destination kTipLevelUp(LEVELUP_SOUL, OpenSouls);
const MainWindowLinker::Destination kTipRune(WEAR_RUNE, OpenOnTab<Tab::Rune>);
const MainWindowLinker::Destination kTipEquip(WEAR_EQUIP, OpenOnTab<Tab::Equipment>);
const MainWindowLinker::Destination kTipEnchantEquip(ENCHANT_EQUIP, OpenOnTab<Tab::Equipment>);
const MainWindowLinker::Destination kTipSkill(ENCHANT_SOUL_SKILL, OpenOnTab<Tab::Skill>);
} // namespace

Ref<MainSoulChoicePanel> MainWindowLinker::MainSoulChoicePanel()
{
    // The leading :: is needed because inside the member function the plain name finds the getter,
    // not the class.
    return LoadedScreen<::MainSoulChoicePanel>(BundleNames::ContentsLobby, "MainSoulChoicePanel");
}

Ref<PopupSoulCollect> MainWindowLinker::SoulCollectPopup()
{
    return LoadedScreen<::PopupSoulCollect>(BundleNames::ContentsLobby, "PopupSoulCollect");
}

Ref<SoulPieceUpgradePanel> MainWindowLinker::SoulPieceUpgradePanel()
{
    return LoadedScreen<::SoulPieceUpgradePanel>(BundleNames::ContentsLobby, "PanelSoulPieceUpgrade");
}

Ref<MainLibraryPanel> MainWindowLinker::LibraryPanel()
{
    return LoadedScreen<::MainLibraryPanel>(BundleNames::ContentsLobby, "PanelLibrary");
}

Ref<MainSoulPanel> MainWindowLinker::SoulPanel()
{
    return LoadedScreen<::MainSoulPanel>(BundleNames::ContentsLobby, "PanelSoul");
}

Ref<TeamSettingPanel> MainWindowLinker::TeamSettingPanel()
{
    return LoadedScreen<::TeamSettingPanel>(BundleNames::ContentsLobby, "PanelTeamSetting");
}

Ref<MainSoulChoicePanel> SoulOpeners::MainSoulChoicePanel()
{
    // Passes the getter as a member pointer, so the hub is looked up at the time of the call and
    // no screen is kept here.
    return MainWindowLinker::Current(&MainWindowLinker::MainSoulChoicePanel);
}

Ref<PopupSoulCollect> SoulOpeners::SoulCollectPopup()
{
    return MainWindowLinker::Current(&MainWindowLinker::SoulCollectPopup);
}

Ref<SoulPieceUpgradePanel> SoulOpeners::SoulPieceUpgradePanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::SoulPieceUpgradePanel);
}

Ref<MainLibraryPanel> SoulOpeners::LibraryPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::LibraryPanel);
}

Ref<MainSoulPanel> SoulOpeners::SoulPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::SoulPanel);
}

Ref<TeamSettingPanel> SoulOpeners::TeamSettingPanel()
{
    return MainWindowLinker::Current(&MainWindowLinker::TeamSettingPanel);
}

WindowResult<> SoulOpeners::OpenSoulChoice(int grade, uint64_t mailId)
{
    return MainSoulChoicePanel()->Open(grade, mailId);
}

WindowResult<> SoulOpeners::OpenSoulCard(Shared<BaseSoulData> soul)
{
    return SoulCollectPopup()->Open(std::move(soul), Enumerations::PopupSoulCollectType::Null);
}

WindowResult<> SoulOpeners::OpenSoulPieceUpgrade()
{
    return SoulPieceUpgradePanel()->Open();
}

WindowResult<> SoulOpeners::OpenLibrary(int soulId)
{
    // The lookup's result goes on unchecked, so the panel itself deals with an id that has no
    // soul.
    return LibraryPanel()->Open(DataManager::Souls().Find(soulId));
}

WindowResult<> SoulOpeners::OpenSoulDetail(int soulId)
{
    const auto proto = DataManager::Souls().Find(soulId);
    const auto popup = MainWindowLinker::Instance()->LoadedScreen<LibraryDetailPopup>(BundleNames::ContentsLobby,
                                                                                      "PopupLibraryDetail");
    if (proto && popup)
        return popup->Open(proto);
    // With no record or no popup, the caller gets a result that is already done. Without Done, a
    // routine awaiting it would never go on.
    WindowResult<> none = WindowResult<>::Create();
    none.Done();
    return none;
}

void SoulOpeners::ShowCostumePreview(int soulId, int costumeId, std::shared_ptr<RenderTarget> texture)
{
    const auto viewer = SoulCharacterViewer::Instance();
    // Looks among the player's own souls, not in the soul table as OpenSoulDetail does, so a soul
    // the player lacks shows nothing.
    const auto soul = ValueOr(DataManager::UserData()->AvailableSouls, soulId);
    const auto costume = DataManager::Items().Find(costumeId).As<ProtoData::CostumeItemProto>();
    // All three must be found, or the stage is left as it was and the texture is not handed over.
    if (viewer && soul && costume)
        viewer->Show(soul, costume, std::move(texture));
}

void SoulOpeners::HideCostumePreview()
{
    if (const auto viewer = SoulCharacterViewer::Instance())
        viewer->Hide();
}

WindowResult<int> SoulOpeners::OpenTeamSetting(int teamIndex, Enumerations::StageType stageType)
{
    return TeamSettingPanel()->Open(teamIndex, stageType);
}

WindowResult<> SoulOpeners::OpenSoulPanel(std::vector<Shared<BaseSoulData>> team)
{
    // Copied out before the team is moved into the call below, since a moved-from vector can't be
    // relied on to hold its first soul. An empty team gives a null first soul.
    Shared<BaseSoulData> first = team.empty() ? nullptr : team.front();
    return SoulPanel()->Open(std::move(team), {}, std::move(first));
}
