/*
 * Keeps what the lobby shows in step with the player's data: the header, the locks on the content
 * buttons, the notice badges, the chosen team and the soul on the stage. OnCreate publishes the
 * panel in the hub, OnAfterAdd starts the long-running jobs, and OnFocusIn brings badges and team
 * up to date. Badges have two sources: RefreshNewMarkIcons asks NoticeManager, while the kinds
 * named in IsDrivenElsewhere are set directly through SetNotice. The saved StageTeamIndex decides
 * whose leader stands on the stage.
 */
#include "shell/lobby/MainRootPanel.h"

#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "shell/MainWindowLinker.h"
#include "shell/lobby/Banner.h"
#include "shell/lobby/LobbyStage.h"
#include "souls/widgets/SoulPortraitList.h"
#include "ui/controls/TabGroup.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/NoticeButton.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(MainRootPanel);

namespace
{
// About 0.27 of full brightness; SetupIconColor leaves alpha at 1, so a locked icon is dark but
// not transparent.
constexpr float kLockedShade = 70 / 255.f;

bool IsLockedUntil(int unlockLevel)
{
    // The unlock level itself counts as open: with a limit of 10, level 9 is locked and level 10
    // is not.
    return DataManager::UserData()->AccountLevel < unlockLevel;
}

// The server's answers light these, and the screens behind them put them out.
bool IsDrivenElsewhere(ENoticeType kind)
{
    using enum ENoticeType;
    return kind == NewMail || kind == NewFriend || kind == NewChat || kind == NewEvent || kind == PlayRaid;
}
} // namespace

void MainRootPanel::Describe(Members<MainRootPanel>& m)
{
    // mStage is optional, so code that uses it has to test it for null first.
    m.Base<WindowBase>().Optional(NAMED(mStage)).Field(NAMED(mAnimator));
    m.Field(NAMED(mImage_Icon)).Field(NAMED(mUserName)).Field(NAMED(mLevelText));
    m.Field(NAMED(mExpPercent)).Field(NAMED(mExpBar));
    m.Field(NAMED(mClanIcon)).Field(NAMED(mArenaIcon)).Field(NAMED(mTowerIcon));
    m.Field(NAMED(mDailyIcon)).Field(NAMED(mDispatchIcon)).Field(NAMED(mColosseumIcon));
    m.Field(NAMED(mTextUnlockClan)).Field(NAMED(mTextUnlockArena)).Field(NAMED(mTextUnlockTower));
    m.Field(NAMED(mTextUnlockDaily)).Field(NAMED(mTextUnlockDispatch)).Field(NAMED(mTextUnlockColosseum));
    m.Optional(NAMED(growthIconAnimation)).Optional(NAMED(infinityTowerIconAnimation));
    m.Field(NAMED(NoticeIcons)).Optional(NAMED(NotifyObject)).Field(NAMED(PVPSubMenu)).Field(NAMED(GrowthSubMenu));
    m.Field(NAMED(tabGroup)).Field(NAMED(portraitList)).Field(NAMED(Banner));
    m.Field(NAMED(btnSpecialAccess)).Field(NAMED(btnEventMission)).Optional(NAMED(mObjEventBtnMakeItem));
    m.Optional(NAMED(mAchievementID)).Action(NAMED(SetTeamInfo));
    DescribeButtons(m);
}

// The lock that the base takes is the window stack's to release, and nobody else's.
void MainRootPanel::OnCreate()
{
    RootPanelBase::OnCreate();
    // From here on LobbyOpeners can reach the panel.
    if (const Ref<MainWindowLinker> hub = MainWindowLinker::Instance())
        hub->MainRootPanel = this;
}

void MainRootPanel::OnAfterAdd()
{
    RootPanelBase::OnAfterAdd();
    // A panel that belongs to the last battle is opened before the jobs start; DoInitialJobs later
    // checks whether the lobby is still the topmost window before it shows popups.
    OpenLastPlayedBattlePanel();
    Start(DoInitialJobs());
    Start(Sync());
}

void MainRootPanel::OnFocusIn(bool fromBackground)
{
    RootPanelBase::OnFocusIn(fromBackground);
    if (fromBackground)
    {
        // This does not repeat the day's popups, because CoInitialPopups returns at once when
        // sEventPageShown is set.
        Start(CoInitialPopups());
        ShowLeader();
    }
    RefreshNewMarkIcons();
    UpdateTeamInfo();
    SetupNotify();
}

void MainRootPanel::OnHiddenByPanel(bool hidden)
{
    RootPanelBase::OnHiddenByPanel(hidden);
    if (mStage)
        mStage->SetVisible(!hidden);
}

void MainRootPanel::Refresh()
{
    const UserData& user = *DataManager::UserData();
    const Shared<SimpleSoulData> leader = ValueOr(user.LeaderSoulInfos, Enumerations::CharacterType::ALL);
    // Without a leader, or with an id that the soul table does not know, the icon keeps its
    // present picture.
    if (const auto proto = leader ? DataManager::Souls().Find(leader->ProtoID) : nullptr)
        InterfaceExtensionMethods::LoadImageAsync(this, mImage_Icon, BundleNames::Face_Box(), proto->sResourceName);

    mUserName->SetText(user.UserName);
    mLevelText->SetText(ToText(user.AccountLevel));
    const int required = user.TotalExpRequired();
    // With 50 of 200 points the ratio is 0.25. A requirement of 0 or less shows a full bar instead
    // of dividing by zero.
    const float ratio = required > 0 ? static_cast<float>(user.Exp) / static_cast<float>(required) : 1;
    mExpBar->SetFillAmount(ratio);
    mExpPercent->SetText(Format("{0:P}", ratio));

    RefreshContentsLockButtons();
    const bool isTowerOpen = !IsLockedUntil(DataManager::GameSettings().ContentsUnlockLevel_InfinityTower);
    OptionalParts::Show(growthIconAnimation, isTowerOpen);
    OptionalParts::Show(infinityTowerIconAnimation, isTowerOpen);
    ShowLeader();
}

// The podium shows the leader of the team chosen in the tabs, or the player's own leader while that team is empty.
void MainRootPanel::ShowLeader()
{
    const UserData& user = *DataManager::UserData();
    // The stored index counts from 0 and may be negative, while Parties is keyed by text that
    // counts from 1. So -1 and 0 both lead to team "1", and 2 leads to team "3".
    const int teamIndex = std::max(GameInstance::GameSave().StageTeamIndex, 0);
    const Shared<PartyData> team = ValueOr(user.Parties, ToText(teamIndex + 1));
    const Shared<SimpleSoulData> leader = ValueOr(user.LeaderSoulInfos, Enumerations::CharacterType::ALL);
    int shown = leader ? leader->ProtoID : 0;
    if (team)
    {
        // An id of 0 is an empty slot. A team of 0, 42, 7 therefore shows 42, and a team of zeros
        // keeps the player's own leader chosen above.
        if (const auto first = std::ranges::find_if(team->SoulIDs, [](int id) { return id != 0; });
            first != team->SoulIDs.end())
            shown = *first;
    }
    // This may be null, which leaves the podium empty, so OnClickLibrarySoul tests it before use.
    mCurrentLobbySoul = ValueOr(user.AvailableSouls, shown);
    if (mStage)
        mStage->ShowSoul(mCurrentLobbySoul);
}

void MainRootPanel::RefreshContentsLockButtons()
{
    const auto show = [](const Ref<Image>& icon, const Ref<Label>& label, int unlockLevel) {
        icon->SetColor(SetupIconColor(unlockLevel));
        SetupContentsText(*label, unlockLevel);
    };
    const ProtoData::ProtoGameSettings& settings = DataManager::GameSettings();
    show(mClanIcon, mTextUnlockClan, settings.ContentsUnlockLevel_Clan);
    show(mArenaIcon, mTextUnlockArena, settings.ContentsUnlockLevel_Arena);
    show(mTowerIcon, mTextUnlockTower, settings.ContentsUnlockLevel_InfinityTower);
    show(mDailyIcon, mTextUnlockDaily, settings.ContentsUnlockLevel_DailyDungeon);
    show(mDispatchIcon, mTextUnlockDispatch, settings.ContentsUnlockLevel_Dispatch);
    show(mColosseumIcon, mTextUnlockColosseum, settings.ContentsUnlockLevel_Colosseum);
}

Color MainRootPanel::SetupIconColor(int unlockLevel)
{
    return IsLockedUntil(unlockLevel) ? Color{kLockedShade, kLockedShade, kLockedShade, 1} : Color::White();
}

void MainRootPanel::SetupContentsText(Label& text, int unlockLevel)
{
    // The label names the level that is needed; it is filled in either case but visible only while
    // the content is locked.
    text.SetText(StringTable::GetFormatString(StringConstants::COMMON_LEVEL, {{"Level", unlockLevel}}));
    text.Owner().SetActive(IsLockedUntil(unlockLevel));
}

void MainRootPanel::RefreshNewMarkIcons()
{
    for (const auto& [kind, button] : NoticeIcons)
    {
        // NoticeManager is not asked about the kinds driven elsewhere, since its answer would
        // overwrite the state that a server reply or another screen has set.
        if (button && !IsDrivenElsewhere(kind))
            RefreshNotice(kind);
    }
}

void MainRootPanel::RefreshNotice(ENoticeType kind)
{
    SetNotice(kind, NoticeManager::Instance().IsNoticeActive(kind));
}

void MainRootPanel::SetNotice(ENoticeType kind, bool isLit)
{
    // A kind that has no button in the scene is ignored, so callers may set any notice.
    if (const Ref<NoticeButton> button = NoticeIcons[kind])
        button->SetNotice(isLit);
}

bool MainRootPanel::IsNoticeShown(ENoticeType kind) const
{
    // A kind without a button counts as not shown.
    return NoticeIcons[kind] && NoticeIcons[kind]->IsActive();
}

void MainRootPanel::SetupNotify()
{
    OptionalParts::Show(NotifyObject, false);
}

void MainRootPanel::RefreshFreeSummon(int64_t ticks)
{
    // nextFreeSummonTicks starts at -1, so the first date that is not negative is taken. After
    // that an equal or earlier date changes nothing.
    if (ticks < 0 || ticks <= nextFreeSummonTicks)
        return;
    nextFreeSummonTicks = ticks;
    SetSummonNoticeUpdate(DateTime::FromTicks(ticks) - DateTime::UtcNow());
}

void MainRootPanel::RefreshFreeSummon(int newRemainSecs)
{
    const DateTime now = DateTime::UtcNow();
    // Whole seconds until the time already set, or -1 if none is set. With 90 seconds left, a call
    // with 60 is ignored and a call with 120 replaces the wait. With none set, even 0 is accepted,
    // because -1 is less than 0.
    const int64_t remaining =
        nextFreeSummonTicks == -1 ? -1 : (nextFreeSummonTicks - now.Ticks()) / TimeSpan::kTicksPerSecond;
    if (remaining >= newRemainSecs)
        return;
    nextFreeSummonTicks = now.AddSeconds(newRemainSecs).Ticks();
    SetSummonNoticeUpdate(TimeSpan::FromSeconds(newRemainSecs));
}

void MainRootPanel::SetSummonNoticeUpdate(TimeSpan delay)
{
    // The earlier wait has to end first, or it would still light the badge at the old, earlier
    // time.
    freeSummonNoticeUpdater.Stop();
    freeSummonNoticeUpdater = Start(CoLightSummonNotice(delay));
}

Routine MainRootPanel::CoLightSummonNotice(TimeSpan delay)
{
    // A time that has already come gives a zero or negative delay, and the badge lights without a
    // wait.
    if (delay > TimeSpan())
        co_await RealSeconds(static_cast<float>(delay.TotalSeconds()));
    SetNotice(ENoticeType::FreeSummon, true);
}

void MainRootPanel::SetTeamInfo(int teamIdx)
{
    tabGroup->SelectTab(teamIdx);
    portraitList->UpdatePortrait(teamIdx);
    // ShowLeader reads the team from the saved StageTeamIndex, not from teamIdx. It costs little
    // to repeat, since the stage keeps its model while the outfit is unchanged.
    ShowLeader();
}

// Until a tab has been chosen it takes the stored one: the window stack may take the lobby before its first frame.
void MainRootPanel::UpdateTeamInfo()
{
    SetTeamInfo(tabGroup->CurrentIndex >= 0 ? tabGroup->CurrentIndex
                                            : std::max(GameInstance::GameSave().StageTeamIndex, 0));
}
