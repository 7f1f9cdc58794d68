#pragma once

#include "core/containers/EnumList.h"
#include "engine/runtime/DateTime.h"
#include "ui/rules/NoticeManager.h"
#include "ui/window/WindowBase.h"

class Animator;
class Banner;
class Image;
class Label;
class LobbyStage;
class NoticeButton;
class ProgressBar;
class SoulPortraitList;
class TabGroup;
struct BaseSoulData;

// The lobby: the root window of "MainScene". Its start-up jobs and its sync are in MainRootPanelJobs.cpp, and what its
// buttons do is in MainRootPanelButtons.cpp.
class MainRootPanel : public RootPanelBase
{
public:
    using NoticeIconList = EnumList<ENoticeType, Ref<NoticeButton>>;

    static void Describe(Members<MainRootPanel>& m);

    // The header and the content buttons; call it after a change of the leader, the name or the experience.
    void Refresh();
    void RefreshContentsLockButtons();
    static Color SetupIconColor(int unlockLevel);
    static void SetupContentsText(Label& text, int unlockLevel);

    void RefreshNewMarkIcons();
    void OnNewMailAllCleared() { SetNotice(ENoticeType::NewMail, false); }
    void OnNewEventAllCleared() { SetNotice(ENoticeType::NewEvent, false); }
    void OnNewFriendAllCleared() { SetNotice(ENoticeType::NewFriend, false); }
    bool IsNoticeShown(ENoticeType kind) const;
    void SetupNotify();

    // These set when the summon badge lights, in the ticks of a UTC date or in seconds from now. It only moves later.
    void RefreshFreeSummon(int64_t ticks);
    void RefreshFreeSummon(int newRemainSecs);
    void SetSummonNoticeUpdate(TimeSpan delay);

    void ShowGrowthSubMenu(bool show) { GrowthSubMenu->SetActive(show); }
    void ShowPVPSubMenu(bool show) { PVPSubMenu->SetActive(show); }
    bool IsActiveSubMenu() const { return PVPSubMenu->IsActiveInScene() || GrowthSubMenu->IsActiveInScene(); }
    // Takes the maps away, for a tutorial.
    void ShowRootPanel();

    void SetTeamInfo(int teamIdx);
    void UpdateTeamInfo();

    static bool CheckEventMissionPopup();
    static bool CheckLastPlayChapter();

    void OnBackButton() override;
    void OnClickExitButton();
    void OnClickPVPMenu() { ShowPVPSubMenu(true); }
    void OnClickGrowthMenu() { ShowGrowthSubMenu(true); }
    void OnClickCloseSubMenu();
    void OnClickArena();
    void OnClickColosseum();
    void OnClickPractice();
    void OnClickDailyDungeon();
    void OnClickInfinityTower();
    void OnClickDispatch();
    void OnClickRaid();
    void OnClickClan();
    void OnClickContentDevlope();
    void OnClickBattle();
    void OnClickMission();
    void OnClickFriend();
    void OnClickMailBoxPopup();
    void OnClickChatting();
    void OnClickGameSetting();
    void OnClickAttendance();
    void OnClickNotice();
    void OnClickAccumulatedMileage();
    void OnClickSoul();
    void OnClickLibrary();
    void OnClickLibrarySoul();
    void OnclickedSoulPiece();
    void OnClickTeamSetting();
    void OnClickInventory();
    void OnClickMakeItem();
    void OnClickSummon();
    void OnClickShop();
    void OnClickTotalRanking();
    void OnClickProfileButton();
    void OnClickEventButton();
    void OnClickSpecialAccessReward();
    void OnClickEventMissionPopup(int makePopupType);
    // The soul on the podium.
    const Shared<BaseSoulData>& CurrentLobbySoul() const { return mCurrentLobbySoul; }

private:
    static void DescribeButtons(Members<MainRootPanel>& m);

    void OnCreate() override;
    void OnStart() override { Start(CoStartUp()); }
    void OnAfterAdd() override;
    void OnFocusIn(bool fromBackground) override;
    void OnHiddenByPanel(bool hidden) override;

    void ShowLeader();
    void SetNotice(ENoticeType kind, bool isLit);
    void RefreshNotice(ENoticeType kind);
    Routine CoLightSummonNotice(TimeSpan delay);

    Routine CoStartUp();
    Routine CoLoadBanners();
    Routine CoPlayFocusIn();
    void OpenLastPlayedBattlePanel();
    Routine DoInitialJobs();
    Routine CoReadStory();
    Routine CoStartNewDay();
    Routine CoWaitForInitUser();
    Routine CoInitialPopups();
    Routine CoOfferMonthlyPackage();
    Routine Sync();
    Routine CoSyncOnce();

    // The day's popups have been shown in this run of the program.
    static inline bool sEventPageShown = false;

    Ref<LobbyStage> mStage;
    Ref<Animator> mAnimator;
    Ref<Image> mImage_Icon;
    Ref<Label> mUserName;
    Ref<Label> mLevelText;
    Ref<Label> mExpPercent;
    Ref<ProgressBar> mExpBar;
    Ref<Image> mClanIcon;
    Ref<Image> mArenaIcon;
    Ref<Image> mTowerIcon;
    Ref<Image> mDailyIcon;
    Ref<Image> mDispatchIcon;
    Ref<Image> mColosseumIcon;
    Ref<Label> mTextUnlockClan;
    Ref<Label> mTextUnlockArena;
    Ref<Label> mTextUnlockTower;
    Ref<Label> mTextUnlockDaily;
    Ref<Label> mTextUnlockDispatch;
    Ref<Label> mTextUnlockColosseum;
    Ref<Object> growthIconAnimation;
    Ref<Object> infinityTowerIconAnimation;
    NoticeIconList NoticeIcons;
    Ref<Object> NotifyObject;
    Ref<Object> PVPSubMenu;
    Ref<Object> GrowthSubMenu;
    Ref<TabGroup> tabGroup;
    Ref<SoulPortraitList> portraitList;
    Ref<::Banner> Banner;
    Ref<Object> btnSpecialAccess;
    Ref<Object> btnEventMission;
    Ref<Object> mObjEventBtnMakeItem;
    // The achievement that the mission button leads to; 0 for none.
    int mAchievementID = 0;

    Shared<BaseSoulData> mCurrentLobbySoul;
    bool mRequestingInitUser = false;
    // Whose friend requests waited at the last sync that found the badge dark.
    std::vector<uint64_t> preFriendIds;
    int64_t nextFreeSummonTicks = -1;
    RoutineHandle freeSummonNoticeUpdater;
};
