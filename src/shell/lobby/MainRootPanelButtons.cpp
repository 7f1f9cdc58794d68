/*
 * Turns taps on the lobby's buttons, and the back button, into navigation, popups or calls to the
 * openers of other parts of the game. DescribeButtons registers the click handlers by name, and
 * Describe calls it after the fields. Handlers for content with an unlock level go through
 * GotoIfUnlocked, which either navigates or tells the player the level needed. Those reached from
 * a submenu close it first, so it is not left open behind what follows. The two static checks for
 * missions and the last chapter read only the player's data, the save and the tables.
 */
#include "adventure/AdventureOpeners.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "raids/RaidOpeners.h"
#include "shell/ShellOpeners.h"
#include "shell/lobby/MainRootPanel.h"
#include "shell/notices/PopupNoticeNew.h"
#include "shell/settings/GameSettingPopup.h"
#include "social/SocialOpeners.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SoulPortraitList.h"
#include "store/StoreOpeners.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/EventPages.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/window/Navigation.h"

using Enumerations::MainPanelType;

namespace
{
constexpr int kTextQuit = 700230;
constexpr int kTextNoNews = 1030061;
// The values of the login's clan switch that keep clans closed.
constexpr int kClansOff = 0;
constexpr int kClansInPreparation = 2;

// A player exactly at unlockLevel gets in: with a limit of 12, level 11 sees the popup and level
// 12 goes on. lockedText names the content in that popup.
void GotoIfUnlocked(MainPanelType destination, int unlockLevel, int lockedText)
{
    if (DataManager::UserData()->AccountLevel < unlockLevel)
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(lockedText, unlockLevel);
    else
        Navigation::Goto(destination);
}

// The back button and the exit button ask the same question and differ only in the title.
void AskToQuit(int title)
{
    PopupManager::Instance()
        ->Open()
        .SetSampleYesNo(title, StringConstants::DIALOG_QUIT_GAME)
        .OnResult(GameInstance::QuitGame);
}
} // namespace

void MainRootPanel::DescribeButtons(Members<MainRootPanel>& m)
{
    // A handler is listed here so that it can be found by its name; renaming one changes the name
    // it is registered under. OnBackButton is absent because it overrides a method of the window
    // base and is not a button's action.
    m.Action(NAMED(OnClickExitButton)).Action(NAMED(OnClickPVPMenu)).Action(NAMED(OnClickGrowthMenu));
    m.Action(NAMED(OnClickCloseSubMenu)).Action(NAMED(OnClickArena)).Action(NAMED(OnClickColosseum));
    m.Action(NAMED(OnClickPractice)).Action(NAMED(OnClickDailyDungeon)).Action(NAMED(OnClickInfinityTower));
    m.Action(NAMED(OnClickDispatch)).Action(NAMED(OnClickRaid)).Action(NAMED(OnClickClan));
    m.Action(NAMED(OnClickContentDevlope)).Action(NAMED(OnClickBattle)).Action(NAMED(OnClickMission));
    m.Action(NAMED(OnClickFriend)).Action(NAMED(OnClickMailBoxPopup)).Action(NAMED(OnClickChatting));
    m.Action(NAMED(OnClickGameSetting)).Action(NAMED(OnClickAttendance)).Action(NAMED(OnClickNotice));
    m.Action(NAMED(OnClickAccumulatedMileage)).Action(NAMED(OnClickSoul)).Action(NAMED(OnClickLibrary));
    m.Action(NAMED(OnClickLibrarySoul)).Action(NAMED(OnclickedSoulPiece)).Action(NAMED(OnClickTeamSetting));
    m.Action(NAMED(OnClickInventory)).Action(NAMED(OnClickMakeItem)).Action(NAMED(OnClickSummon));
    m.Action(NAMED(OnClickShop)).Action(NAMED(OnClickTotalRanking)).Action(NAMED(OnClickProfileButton));
    m.Action(NAMED(OnClickEventButton))
        .Action(NAMED(OnClickSpecialAccessReward))
        .Action(NAMED(OnClickEventMissionPopup));
}

void MainRootPanel::OnBackButton()
{
    // The first press closes an open submenu, and only a press with both closed asks whether to
    // quit.
    if (IsActiveSubMenu())
        OnClickCloseSubMenu();
    else
        AskToQuit(StringConstants::POPUP_TITLE_NOTICE);
}

void MainRootPanel::OnClickExitButton()
{
    AskToQuit(kTextQuit);
}

void MainRootPanel::OnClickCloseSubMenu()
{
    // Both are closed without asking which one is open. CoStartUp relies on this to begin with
    // neither showing.
    ShowPVPSubMenu(false);
    ShowGrowthSubMenu(false);
}

void MainRootPanel::OnClickArena()
{
    // Closed before the level check, so the submenu is gone even when the player is only told that
    // the arena is locked.
    ShowPVPSubMenu(false);
    GotoIfUnlocked(MainPanelType::Arena, DataManager::GameSettings().ContentsUnlockLevel_Arena,
                   StringConstants::MAIN_CONTENTSLOCK_ARENA);
}

void MainRootPanel::OnClickColosseum()
{
    ShowPVPSubMenu(false);
    GotoIfUnlocked(MainPanelType::Colosseum, DataManager::GameSettings().ContentsUnlockLevel_Colosseum,
                   StringConstants::MAIN_CONTENTSLOCK_COLOSSEUM);
}

void MainRootPanel::OnClickDailyDungeon()
{
    ShowGrowthSubMenu(false);
    GotoIfUnlocked(MainPanelType::HeroesTemple, DataManager::GameSettings().ContentsUnlockLevel_DailyDungeon,
                   StringConstants::MAIN_CONTENTSLOCK_DAILY);
}

void MainRootPanel::OnClickInfinityTower()
{
    ShowGrowthSubMenu(false);
    GotoIfUnlocked(MainPanelType::TowerofDawn, DataManager::GameSettings().ContentsUnlockLevel_InfinityTower,
                   StringConstants::MAIN_CONTENTSLOCK_INFINITY);
}

void MainRootPanel::OnClickDispatch()
{
    ShowGrowthSubMenu(false);
    GotoIfUnlocked(MainPanelType::Dispatch, DataManager::GameSettings().ContentsUnlockLevel_Dispatch,
                   StringConstants::MAIN_CONTENTSLOCK_DISPATCH);
}

void MainRootPanel::OnClickPractice()
{
    // Practice has no unlock level, so nothing is checked here.
    ShowPVPSubMenu(false);
    AdventureOpeners::OpenPractice();
}

void MainRootPanel::OnClickRaid()
{
    ShowGrowthSubMenu(false);
    // Raids are entered without a level check too, unlike the other destinations in the growth
    // submenu.
    Navigation::Goto(MainPanelType::FriendRaid);
}

void MainRootPanel::OnClickClan()
{
    // The server's switch comes before the player's level. With 0 or 2 everyone gets the notice
    // that the content is in development, whatever their level; with another value, such as 1, the
    // level decides.
    if (DataManager::ClanUI == kClansOff || DataManager::ClanUI == kClansInPreparation)
        return OnClickContentDevlope();
    GotoIfUnlocked(MainPanelType::Clan, DataManager::GameSettings().ContentsUnlockLevel_Clan,
                   StringConstants::MAIN_CONTENTSLOCK_CLAN);
}

void MainRootPanel::OnClickContentDevlope()
{
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                               StringConstants::POPUP_CONTENTS_DEVELOPE);
}

bool MainRootPanel::CheckLastPlayChapter()
{
    const GameSaveData& save = GameInstance::GameSave();
    // An index of 0 means that no chapter has been stored, and OnClickBattle then opens the world
    // map.
    if (save.LastPlayChapterIndex == 0)
        return false;
    // One open stage has to reach both the stored chapter and the stored difficulty. With chapter
    // 5 and difficulty 2 stored, an open stage in chapter 6 at difficulty 1 does not count, while
    // one in chapter 5 at difficulty 2 does. Ids that the stage table does not know are passed
    // over.
    return std::ranges::any_of(DataManager::UserData()->OpenStages, [&](const auto& open) {
        const auto stage = DataManager::Stages().Find(open.first);
        return stage && stage->Chapter >= save.LastPlayChapterIndex &&
               stage->Difficulty >= save.LastPlayChapterDifficulty;
    });
}

bool MainRootPanel::CheckEventMissionPopup()
{
    // CoStartUp uses this to decide whether the event mission button is visible.
    return !EventPages::OfType(EventPages::kMissions).empty();
}

void MainRootPanel::OnClickBattle()
{
    if (CheckLastPlayChapter())
        AdventureOpeners::OpenLastPlayChapter();
    else
        AdventureOpeners::OpenWorldMap();
}

void MainRootPanel::OnClickMission()
{
    const auto featured = DataManager::Achievements().Find(mAchievementID);
    const Shared<AchievementData> record = ValueOr(DataManager::UserData()->Achievements, mAchievementID);
    // An id of 0 means that no achievement is set, so a missing record is an error only for
    // another id. The tap is still answered below.
    if (!record && mAchievementID != 0)
        Debug::LogError(Format("Not found Achievement : {0}", mAchievementID));
    // The quick link is followed only while the achievement is in progress and names a panel. In
    // the other cases the quest window opens on the achievement's category, or with -1 when there
    // is no achievement to take a category from.
    if (record && featured && featured->QuickLinkPanel != MainPanelType::None &&
        record->Status == Enumerations::ProgressStatus::InProgress)
        Navigation::Goto(featured->QuickLinkPanel);
    else
        SocialOpeners::OpenQuestOnCategory(featured ? static_cast<int>(featured->Category) : -1);
}

void MainRootPanel::OnClickEventMissionPopup(int makePopupType)
{
    // Only the first page of the type is opened, and with no such page the tap does nothing.
    if (const std::vector<std::string> pages = EventPages::OfType(makePopupType); !pages.empty())
        EventPages::Open(pages.front());
}

void MainRootPanel::OnClickEventButton()
{
    // With a count of 0 there is no reward run to show; CoStartUp hides the special access button
    // on the same condition.
    if (DataManager::UserData()->SevenDayRewardCount != 0)
        OnClickSpecialAccessReward();
}

void MainRootPanel::OnClickAttendance()
{
    // CoInitialPopups passes true when it opens the same window by itself.
    SocialOpeners::OpenDailyReward(false);
}

void MainRootPanel::OnClickSoul()
{
    // The portrait list knows which soul is selected in the shown team, so the tap is handed to
    // it.
    portraitList->OnClickSoul();
}

void MainRootPanel::OnClickLibrarySoul()
{
    // The library opens on the soul that stands on the podium; with an empty podium the tap is
    // ignored.
    if (mCurrentLobbySoul)
        SoulOpeners::OpenLibrary(mCurrentLobbySoul->ProtoID);
}

void MainRootPanel::OnClickFriend()
{
    Navigation::Goto(MainPanelType::Friend);
}

void MainRootPanel::OnClickLibrary()
{
    Navigation::Goto(MainPanelType::Library);
}

void MainRootPanel::OnClickInventory()
{
    Navigation::Goto(MainPanelType::Inventory);
}

void MainRootPanel::OnClickMakeItem()
{
    Navigation::Goto(MainPanelType::BlackSmith);
}

void MainRootPanel::OnClickSummon()
{
    Navigation::Goto(MainPanelType::SummonStore);
}

void MainRootPanel::OnClickProfileButton()
{
    Navigation::Goto(MainPanelType::Profile);
}

void MainRootPanel::OnClickSpecialAccessReward()
{
    Navigation::Goto(MainPanelType::SpecialConnectReward);
}

void MainRootPanel::ShowRootPanel()
{
    // The lobby lies beneath the maps, so showing it means closing both of them.
    // LobbyOpeners::Show ends up here as well.
    AdventureOpeners::CloseChapterMap();
    AdventureOpeners::CloseWorldMap();
}

void MainRootPanel::OnClickMailBoxPopup()
{
    SocialOpeners::OpenMailBox();
}

void MainRootPanel::OnClickChatting()
{
    SocialOpeners::OpenChat();
}

void MainRootPanel::OnClickGameSetting()
{
    ShellOpeners::GameSettingPopup()->Open();
}

void MainRootPanel::OnClickNotice()
{
    // The board opens only on notices; a tap with none still gets an answer.
    if (!ShellOpeners::PopupNoticeNew()->Open())
        ToastManager::Show(kTextNoNews);
}

void MainRootPanel::OnClickAccumulatedMileage()
{
    // LobbyOpeners::OpenMileage comes through this handler too, so other screens and the button
    // share one path.
    StoreOpeners::OpenMileagePopup();
}

void MainRootPanel::OnclickedSoulPiece()
{
    SoulOpeners::OpenSoulPieceUpgrade();
}

void MainRootPanel::OnClickTeamSetting()
{
    portraitList->ShowTeamSetting();
}

void MainRootPanel::OnClickShop()
{
    StoreOpeners::OpenStore();
}

void MainRootPanel::OnClickTotalRanking()
{
    RaidOpeners::OpenTotalRanking();
}
