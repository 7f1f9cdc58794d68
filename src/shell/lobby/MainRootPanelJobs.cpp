/*
 * Runs the lobby's work that takes time, as routines that wait for the server, popups, lessons or
 * the clock. CoStartUp fills the panel and asks for the data behind its badges. DoInitialJobs goes
 * through story, lessons, the daily reset and popups in that order, and Sync keeps polling the
 * server. They run side by side and meet in a few shared flags: mRequestingInitUser lets one daily
 * reset run at a time, and sEventPageShown keeps the day's popups from appearing twice. A lesson
 * takes precedence over popups and ends the job that started it.
 */
#include "battle/handoff/BattleInfoBase.h"
#include "core/analytics/AttributionHelper.h"
#include "core/app/GameInstance.h"
#include "core/sound/InterfaceSounds.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/FreeSummonTimes.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Rounding.h"
#include "net/NetworkManager.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/DispatchMessages.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/SoulMessages.h"
#include "net/messages/UserMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/lobby/Banner.h"
#include "shell/lobby/MainRootPanel.h"
#include "shell/notices/NoticePopup.h"
#include "social/SocialOpeners.h"
#include "ui/overlays/ScreenTransitionManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/EventPages.h"
#include "ui/window/Navigation.h"
#include "ui/window/WindowManager.h"

using namespace NetworkMessages;

namespace
{
constexpr int kEventRecipe = 10506;
constexpr float kSyncSeconds = 60;
constexpr float kSettleSeconds = 1;
constexpr float kPopupDelaySeconds = 0.1f;

struct Lesson
{
    TUTORIAL_TARGET Target;
    // The attribution event that its start is reported as, if any.
    std::string_view Occasion;
};

// In the order in which they are offered.
constexpr Lesson kLessons[] = {{TUTORIAL_TARGET::OPEN_GACHASOUL},
                               {TUTORIAL_TARGET::FIRST_LOGIN},
                               {TUTORIAL_TARGET::OPEN_PIECE_TEMPLE_1, "tutorial_temple"},
                               {TUTORIAL_TARGET::OPEN_JOB_TEMPLE_1},
                               {TUTORIAL_TARGET::OPEN_ATTRIBUTE_TEMPLE_1},
                               {TUTORIAL_TARGET::OPEN_ARENA_1, "tutorial_arena"},
                               {TUTORIAL_TARGET::OPEN_INFINITY_TOWER},
                               {TUTORIAL_TARGET::OPEN_DISPATCH},
                               {TUTORIAL_TARGET::OPEN_COLOSSEUM, "tutorial_colosseum"}};
// These are offered again whenever the player comes back from a window.
constexpr auto kFirstLessons = std::span(kLessons).first<2>();

// Runs the lesson that the game last ended in, else the first of them that is due, and answers whether there was one.
RoutineOf<bool> CoOfferLessons(std::span<const Lesson> lessons)
{
    Lessons& tutorial = *Lessons::Instance();
    const TUTORIAL_TARGET interrupted = tutorial.InterruptedLesson();
    // The interrupted lesson is tried first even if it is not in the given list, so a call with
    // only the first lessons can still resume a later one.
    if (interrupted != TUTORIAL_TARGET::NONE && tutorial.CheckTutorialAvailable(interrupted))
    {
        tutorial.StartTutorial(interrupted);
        co_await While([] { return Lessons::Instance()->IsTutorialRunning(); });
        co_return true;
    }
    // One lesson runs per call. If both FIRST_LOGIN and OPEN_ARENA_1 are due, FIRST_LOGIN starts
    // and the arena waits for a later call.
    const auto due = std::ranges::find_if(
        lessons, [&](const Lesson& lesson) { return tutorial.CheckTutorialAvailable(lesson.Target); });
    if (due == lessons.end())
        co_return false;
    // Only a lesson chosen from the list is reported; the resumed one above is not.
    if (!due->Occasion.empty())
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf(due->Occasion));
    tutorial.StartTutorial(due->Target);
    // The caller goes on only after the lesson has ended, and true tells it to leave its own
    // popups out.
    co_await While([] { return Lessons::Instance()->IsTutorialRunning(); });
    co_return true;
}

void StartCountingPlayTime()
{
    GameInstance& game = *GameInstance::Get();
    // The lobby starts up again after other scenes, but the time may be stamped only once, since a
    // later visit would overwrite the stored LastForegroundTime and start a second count.
    if (game.IsStartedPlaytimeChecker())
        return;
    GameInstance::GameSave().LastForegroundTime = NetworkManager::Now();
    game.StartPlaytimeChecker();
    game.FocusCheckEnabled = true;
}

void AttachDispatches(const std::vector<Shared<DispatchData>>& running)
{
    // Clearing comes before matching, so a row can change hands in one pass. If a row holds
    // dispatch 7 and the server now lists only 9 with the same level and type, the row is emptied
    // and then takes 9.
    for (const auto& row : DataManager::Dispatchs().Values())
    {
        // One that the server no longer lists frees its row.
        if (row->Data && std::ranges::none_of(running, [&](const auto& entry) { return entry->ID == row->Data->ID; }))
        {
            row->Data = nullptr;
            row->SoulProtos.assign(3, 0);
        }
        // Matched by level and type rather than by id, because an empty row has no id to compare.
        const auto dispatch = std::ranges::find_if(running, [&](const Shared<DispatchData>& entry) {
            return entry->Level == row->Level && entry->Type == row->Type;
        });
        if (dispatch == running.end())
            continue;
        row->Data = *dispatch;
    }
}
} // namespace

Routine MainRootPanel::CoStartUp()
{
    // The event's item button shows only while the recipe table holds this recipe.
    OptionalParts::Show(mObjEventBtnMakeItem, DataManager::Recipes().Find(kEventRecipe) != nullptr);
    OnClickCloseSubMenu();
    StartCountingPlayTime();
    // Team and header come from data already at hand, so the lobby is filled before the first wait
    // for the server.
    UpdateTeamInfo();
    Refresh();
    co_await CoLoadBanners();

    btnSpecialAccess->SetActive(DataManager::UserData()->SevenDayRewardCount != 0);
    btnEventMission->SetActive(CheckEventMissionPopup());
    SetNotice(ENoticeType::NewSoul, NoticeManager::Instance().IsNoticeActive(ENoticeType::NewSoul));
    SoundManager::Instance()->PlayBgSound(BgmSoundType::Lobby);

    const auto costs = NetworkManager::Instance().SendRequest(RequestSoulPieceUpGradeInfo{});
    co_await costs;
    // Without this answer the routine ends, and the focus-in animation and the requests below are
    // left out.
    if (!costs.IsSucceeded())
        co_return;
    costs.Result().Apply();
    RefreshNotice(ENoticeType::UpgradeSoulPiece);
    co_await Seconds(kSettleSeconds);

    // Started but not awaited, so the requests below run while the animation plays.
    Start(CoPlayFocusIn());
    const auto limits = NetworkManager::Instance().SendRequest(RequestDropLimitInfo{}, {.Background = true});
    co_await limits;
    // A failure here is passed over, since the raid request does not depend on it.
    if (limits.IsSucceeded() && limits.Result().DropLimitItem)
        limits.Result().Apply();

    const auto raids = NetworkManager::Instance().SendRequest(FriendRaidListRequest{}, {.Background = true});
    co_await raids;
    if (!raids.IsSucceeded())
        co_return;
    // This badge is not refreshed through NoticeManager, so it takes its state from the raid list
    // here.
    SetNotice(ENoticeType::PlayRaid, !raids.Result().FriendRaidInfos.empty());
    // This comes before RefreshFreeSummon, which may light the badge at once when the time has
    // already passed; in the other order that could be overwritten.
    RefreshNotice(ENoticeType::FreeSummon);
    RefreshFreeSummon(FreeSummonTimes::GetLongTimeAboutFreeSummon());
    Debug::Log("MainScene Start");
}

Routine MainRootPanel::CoLoadBanners()
{
    const auto request = NetworkManager::Instance().SendRequest(LobbyBannerInfoRequest{});
    co_await request;
    std::vector<Shared<BannerItem>> current;
    if (request.IsSucceeded() && request.Result().BannerItems)
    {
        const DateTime now = DateTime::UtcNow();
        for (const auto& [id, banner] : *request.Result().BannerItems)
        {
            // Both ends are exclusive: a banner that starts or ends at exactly this moment is left
            // out.
            if (banner && banner->Start < now && now < banner->End)
                current.push_back(banner);
        }
    }
    // Called after a failure as well, then with an empty list, so the banner area is set up in
    // either case.
    Banner->Initialize(std::move(current));
}

Routine MainRootPanel::CoPlayFocusIn()
{
    // The window stays locked until the animation has finished, because the guard lives as long as
    // the routine. Sync waits for this lock before it refreshes the badges.
    const ScopeGuard lock = ScopedLock();
    mAnimator->SetTrigger("FocusIn");
    co_await Until([this] { return mAnimator->IsFinished(); });
}

void MainRootPanel::OpenLastPlayedBattlePanel()
{
    const Shared<BattleInfoBase> battle = GameInstance::NextBattleInfo();
    if (!battle)
        return;
    // Windows opened while going back to the battle's content make no sound. The guard restores
    // the sound and clears the battle on leaving, so the next entry into the lobby does not go
    // there again.
    WindowSound::Mute = true;
    const ScopeGuard finish([] {
        WindowSound::Mute = false;
        GameInstance::SetBattleInfo(nullptr);
    });
    if (battle->Type != Enumerations::StageType::NONE)
        battle->MoveToMainContents();
}

Routine MainRootPanel::DoInitialJobs()
{
    if (!DataManager::UserData()->ReadStory)
        co_await CoReadStory();
    // A lesson ends the jobs here with sEventPageShown untouched, so the popups can still come
    // when the lobby regains focus.
    if (Lessons::Instance()->IsTutorialRunning() || co_await CoOfferLessons(kLessons))
        co_return;
    // The day turns when the refresh time has passed. The flag is checked so that the saved
    // choices are not reset again while a request is already on its way.
    if (DataManager::UserData()->DailyRefreshTime < DateTime::UtcNow() && !mRequestingInitUser)
        co_await CoStartNewDay();
    co_await ShellOpeners::CoPackageMission();
    // The package mission may have put another window on top, and the popups must not open over
    // it.
    if (!WindowManager::Instance()->IsUpmostWindow(this))
        co_return;

    co_await Seconds(kPopupDelaySeconds);
    co_await While(ScreenTransitionManager::IsRunning);
    co_await CoInitialPopups();
    if (!GameInstance::GameSave().NotShowMonthlyPackage && NoticeManager::Instance().IsMonthlyPackageSale())
        co_await CoOfferMonthlyPackage();
}

Routine MainRootPanel::CoReadStory()
{
    const auto request = NetworkManager::Instance().SendRequest(UpdateReadStoryRequest{});
    co_await request;
    // After a failure nothing is applied, so while ReadStory is still false the next entry into
    // the lobby asks again.
    if (request.IsSucceeded())
        UpdateReadStoryRequest::Apply();
}

Routine MainRootPanel::CoStartNewDay()
{
    GameSaveData& save = GameInstance::GameSave();
    // Choices that hold for one day are taken back, and below them the day's popups are allowed
    // again. This happens before the request, so it does not depend on the answer.
    save.AutoArenaBoxMessage = save.AutoGameReStart = save.NotShowMonthlyPackage = false;
    save.ShowDailyReward = save.ShowSpecialAccessReward = save.ShowEventPopup = true;
    sEventPageShown = false;
    co_await CoWaitForInitUser();
}

Routine MainRootPanel::CoWaitForInitUser()
{
    // The flag is set and its old value tested in one step, so a second caller leaves while the
    // first still waits.
    if (std::exchange(mRequestingInitUser, true))
        co_return;
    // Copied before the request, because applying the answer may move the refresh time, and the
    // sum below needs the old one.
    const DateTime resetTime = DataManager::UserData()->DailyRefreshTime;
    const auto request = NetworkManager::Instance().SendRequest(InitUserRequest{.InitTime = resetTime});
    co_await request;
    // Cleared before the result is checked, so a failed request does not block the next attempt.
    mRequestingInitUser = false;
    if (!request.IsSucceeded())
        co_return;

    GameSaveData& save = GameInstance::GameSave();
    // If the count began before the reset, only the time since the reset belongs to the new day.
    // With a reset at 04:00, a count begun at 03:50 and an answer at 04:10, the play time becomes
    // 600 seconds.
    if (save.LastForegroundTime < resetTime)
        save.LastPlayTimeInSecs = Rounding::RoundToInt((DateTime::UtcNow() - resetTime).TotalSeconds());
    request.Result().Apply();
    RefreshNewMarkIcons();
}

Routine MainRootPanel::CoInitialPopups()
{
    // The flag is tested first, so once the popups have been shown no lesson is offered here
    // either.
    if (sEventPageShown || Lessons::Instance()->IsTutorialRunning() || co_await CoOfferLessons(kFirstLessons))
        co_return;
    // Set before the first popup is awaited, since OnFocusIn can start this routine again while a
    // popup is open.
    sEventPageShown = true;

    const GameSaveData& save = GameInstance::GameSave();
    // The save is held by reference, so each flag is read when its turn comes, after the popup
    // before it, and not at the start.
    if (save.ShowDailyReward)
        co_await SocialOpeners::OpenDailyReward(true);
    if (save.ShowSpecialAccessReward && DataManager::UserData()->SevenDayRewardCount != 0)
        co_await SocialOpeners::OpenSpecialAccess(true);
    // The event pages are opened without waiting for one another, unlike the rewards above.
    if (save.ShowEventPopup)
        std::ranges::for_each(EventPages::OfType(EventPages::kShownAtStart), EventPages::Open);
    if (save.ShowNotice && NetworkManager::ShowNoticeAtFirst)
        co_await ShellOpeners::NoticePopup()->Open(true);
}

Routine MainRootPanel::CoOfferMonthlyPackage()
{
    const std::string name = StringTable::GetString(DataManager::Packages()[NoticeManager::MonthlyPackageID_1]->NameID);
    // Shared between this routine and the toggle's handler, which the popup keeps and calls on its
    // own.
    const auto isTicked = std::make_shared<bool>(false);
    const WindowResult<bool> answer =
        PopupManager::Instance()
            ->Open()
            .SetSampleYesNo(StringConstants::WARNING,
                            StringTable::GetFormatString(StringConstants::PURCHASE_MONTHLY_SALE, name))
            .SetYes(StringConstants::GO_TO_SHOP)
            .SetToggle(true)
            .OnToggle([isTicked](bool isOn) { *isTicked = isOn; })
            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    GameInstance::GameSave().NotShowMonthlyPackage = *isTicked;
    Navigation::Goto(Enumerations::MainPanelType::PackageStore);
}

Routine MainRootPanel::Sync()
{
    // RefreshNewMarkIcons skips these two kinds, so their badges are put out here to start from a
    // known state.
    OnNewFriendAllCleared();
    OnNewMailAllCleared();
    // The badges are left alone while the window is locked, for instance during the focus-in
    // animation.
    co_await While([this] { return IsLocked(); });
    RefreshNewMarkIcons();
    while (true)
    {
        // Without a login token the round is skipped, but the loop goes on and looks again after
        // the pause.
        if (NetworkManager::IsAuthToken())
            co_await CoSyncOnce();
        // The pause starts when a round has ended, so rounds lie 60 seconds apart plus the time
        // the requests take.
        co_await Seconds(kSyncSeconds);
    }
}

Routine MainRootPanel::CoSyncOnce()
{
    const auto sync = NetworkManager::Instance().SendRequest(UserSyncRequest{}, {.Background = true});
    co_await sync;
    if (!sync.IsSucceeded())
        co_return;
    const UserSyncResponse& news = sync.Result();
    news.Apply();
    // The list is compared and stored only while the badge is dark. Requests from 5 and 8 light
    // it; after the player has cleared it, the same two leave it dark, and a further one from 9
    // lights it again.
    if (!IsNoticeShown(ENoticeType::NewFriend))
    {
        const auto isNew = [this](uint64_t id) { return std::ranges::count(preFriendIds, id) == 0; };
        SetNotice(ENoticeType::NewFriend, std::ranges::any_of(news.AwaitFriendList, isNew));
        preFriendIds = news.AwaitFriendList;
    }
    // News of mail only lights the badge. It goes out through OnNewMailAllCleared, so an answer
    // without new mail does not hide mail still waiting.
    if (news.HasNewMail)
        SetNotice(ENoticeType::NewMail, true);

    const auto dispatches = NetworkManager::Instance().SendRequest(DispatchListRequest{}, {.Background = true});
    co_await dispatches;
    // After a failure the dispatch rows keep what they hold; an empty list in their place would
    // free them all.
    if (!dispatches.IsSucceeded())
        co_return;
    dispatches.Result().Apply();
    AttachDispatches(dispatches.Result().Dic_DispatchData);
    // Refreshed last, so that the notices are worked out after the sync and the dispatch rows have
    // been updated.
    RefreshNewMarkIcons();
}
