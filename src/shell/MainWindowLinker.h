#pragma once

#include "core/data/enums/BattleEnums.h"
#include "core/data/enums/NavigationEnums.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"

class BaseDailyDungeonPanel;
class ChattingPopup;
class ClanWarPanel;
class ColosseumPanel;
class DailyAttendRewardPopup;
class EventPopup;
class GameSettingPopup;
class GuidePopup;
class MailBoxPopup;
class MainArenaPanel;
class MainChapterMapPanel;
class MainClanBattlePanel;
class MainClanPanel;
class MainClanRaidPanel;
class MainDailyDungeonPanel;
class MainDispatchDevelopPanel;
class MainDispatchPanel;
class MainFriendPanel;
class MainInfinityTowerPanel;
class MainInventoryPanel;
class MainItemChoicePanel;
class MainLibraryPanel;
class MainMakeItemPanel;
class MainProfileSettingPanel;
class MainRaidPanel;
class MainRootPanel;
class MainRuneChoicePanel;
class MainSoulChoicePanel;
class MainSoulPanel;
class MainWorldMapPanel;
class MultipleRandomGachaPanel;
class NoticePopup;
class PackageStorePopup;
class PopupInputText;
class PopupNoticeNew;
class PopupPackageMission;
class PopupSoulCollect;
class PopupTotalRanking;
class PracticePopup;
class QuestPanel;
class SingleRandomGachaPanel;
class SoulPieceUpgradePanel;
class SpecialConnectRewardPopup;
class StorePanel;
class SummonStorePanel;
class TeamSettingPanel;

// The navigation hub. It makes each screen from its template on first use, beside its own object, and keeps it for the
// life of the scene. Screens reach one another through the opener headers of their folders, whose files define the
// getters and destinations below.
class MainWindowLinker : public Component
{
public:
    // Registers, in the opener file of a screen's feature, how a destination or a defeat tip opens it:
    //     const MainWindowLinker::Destination kGoto(MainPanelType::Soul, [](auto& hub) { hub.SoulPanel()->Open(); });
    struct Destination
    {
        using Opener = void (*)(MainWindowLinker&);
        Destination(Enumerations::MainPanelType type, Opener open);
        Destination(Enumerations::DefeatedTip tip, Opener open);
    };

    static constexpr std::string_view RESOURCES_PATH = "UIDesign/Main/";

    // The current scene's; false in a scene without one.
    static Ref<MainWindowLinker> Instance() { return sInstance; }
    // Opens the destination whatever the account's level.
    static void Goto(Enumerations::MainPanelType type);

    void DefeatedHelpLink(Enumerations::DefeatedTip tipType);
    // Asks the server whether a package offer is due, and shows it.
    Routine CoPackageMission();
    void GoPackageMission() { Start(CoPackageMission()); }
    void DestroyNoticePopup();
    // What the screens are placed under.
    Ref<Object> GetTransform() const { return Owner().Parent(); }

    // Each of these is defined in the opener file of its screen's feature, by one call of `LoadedScreen`, and is null
    // when the template is missing.
    Ref<::MainChapterMapPanel> ChapterMapPanel();
    Ref<::MainWorldMapPanel> MainWorldMapPanel();
    Ref<::MainSoulPanel> SoulPanel();
    Ref<::MainLibraryPanel> LibraryPanel();
    Ref<::TeamSettingPanel> TeamSettingPanel();
    Ref<::SoulPieceUpgradePanel> SoulPieceUpgradePanel();
    Ref<::MainSoulChoicePanel> MainSoulChoicePanel();
    Ref<::MainInventoryPanel> InventoryPanel();
    Ref<::MainMakeItemPanel> MakeItemPanel();
    Ref<::MainInfinityTowerPanel> MainInfinityTowerPanel();
    Ref<::MainRaidPanel> FriendRaidPanel();
    Ref<::PracticePopup> PracticePopup();
    Ref<::PopupTotalRanking> TotalRankingPopup();
    Ref<::MainDispatchPanel> MainDispatchPanel();
    Ref<::MainDispatchDevelopPanel> MainDispatchDevelopPanel();
    Ref<::MainFriendPanel> FriendPanel();
    Ref<::MailBoxPopup> MailBoxPopup();
    Ref<::ChattingPopup> ChattingPopup();
    Ref<::QuestPanel> QuestPanel();
    Ref<::GameSettingPopup> GameSettingPopup();
    Ref<::MainProfileSettingPanel> MainProfileSettingPanel();
    Ref<::MainDailyDungeonPanel> MainDailyDungeonPanel();
    Ref<::BaseDailyDungeonPanel> BaseDailyDungeonPanel();
    Ref<::DailyAttendRewardPopup> DailyRewardPopup();
    Ref<::SpecialConnectRewardPopup> SpecialAccessPopup();
    Ref<::MainArenaPanel> ArenaPanel();
    Ref<::ColosseumPanel> ColosseumPanel();
    Ref<::MainClanPanel> ClanPanel();
    Ref<::ClanWarPanel> ClanWarPanel();
    Ref<::SummonStorePanel> SummonPanel();
    Ref<::StorePanel> StorePanel();
    Ref<::PackageStorePopup> PackageStorePopup();
    Ref<::SingleRandomGachaPanel> SingleRandomGachaPanel();
    Ref<::MultipleRandomGachaPanel> MultipleRandomGachaPanel();
    Ref<::PopupNoticeNew> PopupNoticeNew();
    Ref<::PopupInputText> InputTextPopup();
    Ref<::NoticePopup> NoticePopup();
    Ref<::PopupPackageMission> PackageMissionPopup();
    Ref<::GuidePopup> GuidePopup();
    Ref<::EventPopup> EventPopup();
    Ref<::MainClanRaidPanel> ClanRaidPanel();
    Ref<::MainClanBattlePanel> MainClanBattlePanel();
    Ref<::MainRuneChoicePanel> MainRuneChoicePanel();
    Ref<::MainItemChoicePanel> ItemChoicePanel();
    Ref<::PopupSoulCollect> SoulCollectPopup();

    // The lobby sets it; null in any other scene.
    Ref<::MainRootPanel> MainRootPanel;

    // The current hub's screen, by one of the getters above; null in a scene without a hub.
    template <class T>
    static Ref<T> Current(Ref<T> (MainWindowLinker::*getter)())
    {
        return sInstance ? ((*sInstance).*getter)() : nullptr;
    }
    // A screen that the getters leave out, made and kept as they do.
    template <class T>
    Ref<T> LoadedScreen(std::string_view bundleName, std::string_view templateName)
    {
        const Ref<Object> screen = LoadedObject(bundleName, templateName);
        return screen ? screen->Get<T>() : nullptr;
    }

private:
    // From the built-in resources.
    template <class T>
    Ref<T> GetLoadedTemplate(std::string_view path, std::string_view resourcesPath = RESOURCES_PATH)
    {
        return LoadedScreen<T>({}, std::string(resourcesPath).append(path));
    }

    void OnCreate() override;
    void Goto_Internal(Enumerations::MainPanelType type);
    Ref<Object> LoadedObject(std::string_view bundleName, std::string_view templateName);

    static inline Ref<MainWindowLinker> sInstance;

    // By template name.
    OrderedMap<std::string, Ref<Object>> mScreens;
};
