#pragma once

#include "core/data/enums/BattleEnums.h"
#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/NavigationEnums.h"
#include "core/data/enums/StoreEnums.h"
#include "engine/runtime/OrderedMap.h"
#include "engine/scene/Object.h"
#include "ui/window/WindowResult.h"

struct BaseSoulData;
struct ItemData;
class RenderTarget;
struct MailData;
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
class PopupMileage;
class PopupUserInfo;
struct ArenaRankData;
struct RaidData;
struct ClanData;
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
namespace ProtoData
{
struct ItemOffer;
struct PackageProto;
} // namespace ProtoData

// The navigation hub: screens reach one another through it. It makes each screen from its template on first use,
// beside its own object, and keeps it for the life of the scene.
class MainWindowLinker : public Component
{
public:
    // Registers, beside a screen, how a destination or a defeat tip opens it:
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

    // Each of these is defined beside its screen, by one call of `LoadedScreen`, and is null when the template is
    // missing.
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
    Ref<::PopupMileage> MileagePopup();
    Ref<::PopupUserInfo> UserInfoPopup();
    Ref<::GuidePopup> GuidePopup();
    Ref<::EventPopup> EventPopup();
    Ref<::MainClanRaidPanel> ClanRaidPanel();
    Ref<::MainClanBattlePanel> MainClanBattlePanel();
    Ref<::MainRuneChoicePanel> MainRuneChoicePanel();
    Ref<::MainItemChoicePanel> ItemChoicePanel();
    Ref<::PopupSoulCollect> SoulCollectPopup();

    // Openers that take a screen's own arguments. Like the getters, each is defined beside its screen, so that a caller
    // needs only this header.
    // Answers the team shown when it closed.
    WindowResult<int> OpenTeamSetting(int teamIndex, Enumerations::StageType stageType);
    WindowResult<> OpenChat(int tab = 0);
    // The chat's clan channel, joined after founding or joining a clan and left with it.
    void JoinClanChat(uint64_t clanId);
    void LeaveClanChat();
    // The clan-name popup, which checks the name with the server and hands it over once it passes.
    WindowResult<bool> OpenClanNameInput(std::function<void(std::string)> onComplete);
    // Downloads a recorded battle and watches it; the way back opens that window.
    void WatchReplay(std::string key, Enumerations::MainPanelType returnTo);
    // A line of at most `maxLength` characters that the caller takes as it is confirmed; the popup then closes with
    // true.
    WindowResult<bool> OpenTextInput(int titleId, int messageId, int placeholderId, int maxLength,
                                     std::function<void(std::string)> onComplete);
    // The rules of names, each fault shown in its own popup.
    static bool PassesNameRules(std::string_view name);
    // The platform's store, which purchases name.
    static std::string PlatformStoreName();
    // Pays for a product with real money through the platform's store; the answer is set once the store has answered.
    // `StoreName` is what the purchase request then names.
    struct PlatformPurchase
    {
        std::optional<bool> IsPaid;
        bool IsCancelled = false;
        std::string StoreName;
        // What the purchase request then hands over as the proof of payment.
        std::string Receipt;
    };
    static std::shared_ptr<PlatformPurchase> BuyFromPlatform(const std::string& productId);
    // A rewarded video for the general store's goods, and its outcome, which holds until the next video.
    static void ShowRewardAd(int adId);
    static bool IsRewardAdWait();
    static bool IsRewardAdComplete();
    // The second network's video alone, outside the turn of sources.
    static void ShowSecondNetworkRewardAd(int adId);
    // One of the player's souls wearing a costume, drawn into `texture` on the lobby's model stage; nothing happens in
    // a scene without the stage.
    static void ShowCostumePreview(int soulId, int costumeId, std::shared_ptr<RenderTarget> texture);
    static void HideCostumePreview();
    // The currencies that a top bar shows beside the gems, for a store's display area.
    static void ShowStoreCurrencies(Object& bar, Enumerations::StoreDisplayAreaType area);
    WindowResult<> OpenPractice();
    // The ranking boards, on their first page.
    WindowResult<> OpenTotalRanking();
    // The daily temples; with a kind, its temple window too, and with openPrepare its preparation on that weekday.
    void OpenDailyDungeon(Enumerations::DailyDungeonType kind, bool openPrepare = false,
                          Enumerations::DayOfWeek day = Enumerations::DayOfWeek::None,
                          Enumerations::StageDifficulty difficulty = Enumerations::StageDifficulty::Hell);
    // As the skill enchanting shows them: the free entries against the free entries a day.
    void OpenDailyDungeonForClassToken(Enumerations::DailyDungeonType kind);
    WindowResult<> OpenDailyReward(bool withSkipButton);
    WindowResult<> OpenSpecialAccess(bool withSkipToggle);
    WindowResult<> OpenWorldMap();
    void OpenLastPlayChapter();
    // The chapter map, on the stage with its preparation open.
    void OpenStage(int stageId);
    // The plainer card of a soul that a multiple summon revealed.
    WindowResult<> OpenSoulCard(Shared<BaseSoulData> soul);
    WindowResult<> OpenSoulPieceUpgrade();
    // With a soul, its page opens over the list.
    WindowResult<> OpenLibrary(int soulId);
    // The library's pages on one soul, over whatever screen is open.
    WindowResult<> OpenSoulDetail(int soulId);
    void CloseWorldMap();
    // After the chat has told of an expulsion or an accepted request: the clan window asks for the clan again.
    void RefreshClanWindow();
    void CloseChapterMap();
    // The choice windows of a selection ticket's mail; each claims the mail itself and answers once it has closed.
    WindowResult<> OpenRuneChoice(const MailData& mail);
    WindowResult<> OpenSoulChoice(int grade, uint64_t mailId);
    WindowResult<> OpenItemChoice(const MailData& mail, const std::vector<ProtoData::ItemOffer>& offers);
    // Shows a story tab of the mission board on its content object; false when the object holds no story list.
    static bool ShowStoryTab(Object& content, int tabType, int subIndex, bool isForce);
    // The mission board's achievements, on the sub tab of an achievement category; -1 keeps the last sub tab.
    WindowResult<> OpenQuestOnCategory(int category);
    // The event window on a tab; an index out of range shows the nearest tab.
    WindowResult<> OpenEvent(int tabIndex);
    WindowResult<> OpenMileagePopup();
    // The general store on its default area, or on a display area; for the packages, on the package store's tab.
    WindowResult<> OpenStore();
    WindowResult<> OpenStore(Enumerations::StoreDisplayAreaType area, int tabIndex = 0);
    WindowResult<> OpenMailBox();
    // The inventory in select mode with the item chosen for dismantling.
    WindowResult<> OpenInventory(Shared<ItemData> item);
    // The package that the soul window offers for a soul.
    WindowResult<> OpenGradeUpPackage(Shared<ProtoData::PackageProto> package);
    // Another player's information and team, as the arena shows them.
    WindowResult<> OpenPlayerInfo(const Shared<ArenaRankData>& row);
    // A raid member's information and the team they fought the boss with.
    WindowResult<> OpenRaidMemberInfo(uint64_t memberId, const RaidData& raid);
    // Another clan's information, as the clan raid's rankings show it.
    WindowResult<> OpenClanRaidClanInfo(Shared<ClanData> clan);
    // A sweep's result, in the raid result popup that a window holds; answers once it has closed.
    static WindowResult<> OpenRaidSweep(Object& popup, Enumerations::StageType raidType, uint64_t finderId);
    // The rewards of the mileage steps that a purchase has reached, in a popup of their own.
    WindowResult<> OpenMileageReward(const std::vector<int>& stepIds);

    // The clan war window shows the clan war team saved just now.
    void RefreshClanWarTeam();
    // The crafting window chooses its first recipe again, after the held materials changed.
    void RefreshMakeItem();

    // The lobby sets it; null in any other scene.
    Ref<::MainRootPanel> MainRootPanel;
    // What other screens change in the lobby; outside the lobby these do nothing.
    void RefreshLobby();
    void ShowLobby();
    void CloseLobbySubMenu();
    void ShowLobbyTeam(int teamIndex);
    void UpdateLobbyTeam();
    void OpenLobbyMileage();
    // The mailbox holds nothing more to receive.
    void ClearLobbyMailBadge();
    // No event holds a reward to claim.
    void ClearLobbyEventBadge();
    // No friend request is new any more.
    void ClearLobbyFriendBadge();

private:
    template <class T>
    Ref<T> LoadedScreen(std::string_view bundleName, std::string_view templateName)
    {
        const Ref<Object> screen = LoadedObject(bundleName, templateName);
        return screen ? screen->Get<T>() : nullptr;
    }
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
