/*
 * Runs the friend raid window from the boss list to the start of a battle. MainRaidPanel requests
 * the raids and feeds the scroll view and the info tab; a clicked row either claims a waiting
 * reward or opens PrepareRaidBattleDialog. The dialog passes the same shared raid on to its tab
 * pages, and its routines wait for popups and replies before they change scene, sweep or call for
 * help. Successful list, reward and battle-start replies are applied before the screens that
 * follow them are filled or opened.
 */
#include "raids/RaidPanels.h"

#include "arena/ArenaOpeners.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/MonsterProto.h"
#include "core/data/records/SoulProto.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/RaidMessages.h"
#include "raids/RaidPopups.h"
#include "raids/RaidStore.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "store/StoreOpeners.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/widgets/ProgressBar.h"

using Enumerations::StageType;

REGISTER_COMPONENT(RaidBossScrollView);
REGISTER_COMPONENT(RaidBossListCell);
REGISTER_COMPONENT(RaidTabInfo);
REGISTER_COMPONENT(RankerPlayerInformation);
REGISTER_COMPONENT(MainRaidPanel);
REGISTER_COMPONENT(PrepareRaidTabBossInfo);
REGISTER_COMPONENT(PrepareRaidTabRankingScrollView);
REGISTER_COMPONENT(PrepareRaidTabRankingListCell);
REGISTER_COMPONENT(PrepareRaidTabRankingInfo);
REGISTER_COMPONENT(PrepareRaidBattleDialog);

namespace
{
// Ids of texts. Placeholder names given at the calls, such as NUMBER and POINT, have to agree with
// the text that the id selects.
constexpr int kTextBossTitle = 1992;
constexpr int kTextRank = 781;
constexpr int kTextPoint = 775;
constexpr int kTextAskHelp = 3286;
constexpr int kTextSweep = 700255;
constexpr int kTextFreeTickets = 3336;
constexpr int kTextTicketDesc = 80054;

UserData& User()
{
    // Dereferenced without a test, so the user data must exist before a caller gets here.
    return *DataManager::UserData();
}

// The values are positional, level first and name second, so their order has to fit the template.
// A boss without a monster record gets an empty name.
std::string BossTitle(const ProtoData::RaidProto& boss)
{
    const auto monster = boss.MonsterProto();
    return DescriptionStringHelper::GetRegexStringFormat(
        {ToText(boss.Level), monster ? StringTable::GetString(monster->iName) : std::string()}, kTextBossTitle);
}

std::string PointText(int points)
{
    // The number is formatted before it is inserted, so the placeholder receives finished text.
    return StringTable::GetFormatString(kTextPoint, {{"POINT", InterfaceUtility::FormatCurrency(points)}});
}
} // namespace

std::string RaidRemainingTime(DateTime expiry)
{
    const TimeSpan left = expiry - DateTime::UtcNow();
    // Anything under a second, negative spans included, ends here, so the divisions below work on
    // positive numbers.
    if (left.TotalSeconds() < 1)
        return "00:00:00";
    const int64_t seconds = static_cast<int64_t>(left.TotalSeconds());
    // For 90061 seconds the parts are 25 hours, then 1501 minutes reduced to 1, then 1 second:
    // 25:01:01. The hours are not reduced, so days run on into them.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// ---- A boss of the list

void RaidBossListCell::Describe(Members<RaidBossListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_RemainTime)).Field(NAMED(mText_BossName));
    m.Field(NAMED(mImage_CellImage)).Field(NAMED(mText_FindUserName)).Field(NAMED(mText_JoinCount));
    m.Field(NAMED(mText_Hp)).Field(NAMED(mProgress_Hp)).Field(NAMED(KillMark)).Field(NAMED(LapTimer));
}

// Fills a cell that may have shown another boss before, so whatever differs between rows has to be
// set on each call.
void RaidBossListCell::UpdateContent(const RaidRow& item)
{
    mCurrentData = item;
    const auto boss = item->Proto();
    mText_BossName->SetText(BossTitle(*boss));
    // An empty finder's name is replaced by the player's own name.
    mText_FindUserName->SetText(item->FindUserName.empty() ? User().UserName : item->FindUserName);
    mText_JoinCount->SetText(ToText(item->JoinCount));
    mExpireTime = item->ExpireTime;
    mText_Hp->SetText(Format("{0:N0}/{1:N0}", item->CurrentBossHp, boss->MaxHp));
    // 300 of 1200 hit points fill the bar to 0.25. Without the cast an integer division would drop
    // the fraction, and the test keeps a maximum of 0 from being divided by.
    mProgress_Hp->SetFillAmount(boss->MaxHp > 0 ? static_cast<float>(item->CurrentBossHp) / boss->MaxHp : 0);
    KillMark->SetActive(item->CanRecvReward);
    // Always the opposite of KillMark: a raid with a reward waiting has no countdown to show.
    LapTimer->SetActive(!item->CanRecvReward);
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_CellImage, BundleNames::Raid, boss->ListCellSprite());
    UpdateWhileVisible();
}

void RaidBossListCell::UpdateWhileVisible()
{
    // Before the first UpdateContent there is no row, and the stored expiry means nothing yet.
    if (mCurrentData)
        mText_RemainTime->SetText(RaidRemainingTime(mExpireTime));
}

// ---- The info tab

void RaidTabInfo::Describe(Members<RaidTabInfo>& m)
{
    m.Field(NAMED(mText_Ranking)).Field(NAMED(mText_RaidGetPoint)).Field(NAMED(mSoulBonus)).Field(NAMED(mSoulSlotList));
    // The raid window hands the tab its two popups.
    m.Optional(NAMED(mRaidRanking)).Optional(NAMED(mRewardStore)).Action(NAMED(OnClickRanking));
    m.Action(NAMED(OnClickExchangeReward)).Action(NAMED(OnClickRewardInfo)).Action(NAMED(OnClickRaidStore));
}

// Shows the player's rank and raid points, then the owned souls with an event bonus. Rank 0 means
// unranked and reads as a dash.
void RaidTabInfo::Open(int rank)
{
    // Emptied first, because fewer souls may qualify than last time and the leftover slots would
    // keep their old ones.
    for (const Ref<SoulSlot>& slot : mSoulSlotList)
        slot->Clear();
    mText_Ranking->SetText(rank == 0 ? "-" : StringTable::GetFormatString(kTextRank, {{"NUMBER", rank}}));
    mText_RaidGetPoint->SetText(PointText(User().TotalFriendRaidPoint));
    // Counts the filled slots and is at the same time the index of the next free one.
    size_t shown = 0;
    for (const auto& [id, soul] : User().AvailableSouls)
    {
        const auto proto = soul->Proto();
        // Souls beyond the last slot are passed over: with 4 slots and 6 matching souls, the first
        // 4 in iteration order are shown.
        if (!proto || !proto->EventStatBonus() || shown >= mSoulSlotList.size())
            continue;
        mSoulSlotList[shown]->SetStageType(StageType::FRIENDRAID);
        // The increment takes effect after the index is read, so the stage type and the soul land
        // in the same slot.
        mSoulSlotList[shown++]->Setup(proto);
    }
    // The bonus section disappears when no soul qualified.
    mSoulBonus->SetActive(shown > 0);
}

void RaidTabInfo::OnClickRanking()
{
    Start(CoWaitForRanking());
}

Routine RaidTabInfo::CoWaitForRanking()
{
    co_await mRaidRanking->Open();
}

// The general store, on its raid point goods.
void RaidTabInfo::OnClickExchangeReward()
{
    StoreOpeners::OpenStore(Enumerations::StoreDisplayAreaType::FRIENDRAIDPOINT);
}

void RaidTabInfo::OnClickRaidStore()
{
    // The store popup is bound as optional, so without one the click does nothing.
    if (mRewardStore)
        Start(CoWaitForStore());
}

Routine RaidTabInfo::CoWaitForStore()
{
    co_await mRewardStore->Open();
}

void RaidTabInfo::OnClickRewardInfo()
{
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                               StringConstants::POPUP_CONTENTS_DEVELOPE);
}

// ---- The window

void MainRaidPanel::Describe(Members<MainRaidPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mTabInfo)).Field(NAMED(mPrepareDialog));
    m.Field(NAMED(mText_Empty)).Field(NAMED(mPopupReward)).Action(NAMED(OnClickCell)).Action(NAMED(Close));
}

void MainRaidPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // Ties the list's highlight to mLastSelectedData. The list asks this for a row's state, so the
    // field has to be set before UpdateSelection is called.
    mScrollView->IsSelectedFunc = [this](const RaidRow& row) { return row == mLastSelectedData ? 1 : 0; };
}

// The scroll view owns the one list of bosses, and this refers straight to it. SetCellData changes
// what callers see, so an edit starts from a copy.
const std::vector<RaidRow>& MainRaidPanel::Bosses() const
{
    return mScrollView->CellData();
}

// Opens the window and starts loading its raids. The result is returned at once, while the list
// fills in later.
WindowResult<> MainRaidPanel::OpenPanel()
{
    // A result already held is reused, so a second call waits on the same opening instead of
    // starting another.
    if (!mResult)
        mResult = OpenWindow();
    const WindowResult<> result = mResult;
    OnToRoot = [this] { return Close(); };
    // The lesson is started only if the lessons exist and report it as available.
    if (const Ref<Lessons> lessons = Lessons::Instance())
        if (lessons->CheckTutorialAvailable(TUTORIAL_TARGET::FIRST_RAID_ARENA))
            lessons->StartTutorial(TUTORIAL_TARGET::FIRST_RAID_ARENA);
    mLastSelectedData = nullptr;
    Start(CoWaitForRaidData());
    return result;
}

// Loads the list again without opening the window anew or checking for the lesson.
void MainRaidPanel::InfoUpdate()
{
    mLastSelectedData = nullptr;
    Start(CoWaitForRaidData());
}

Routine MainRaidPanel::CoWaitForRaidData()
{
    // Both the list and the empty notice are hidden while waiting, since it is not yet known which
    // applies. After a failed request both stay hidden.
    mText_Empty->SetActive(false);
    mScrollView->Owner().SetActive(false);
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::FriendRaidListRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::FriendRaidListResponse& answer = request.Result();
    // Applied before the info tab opens, because the tab reads the raid points from the user data
    // and not from the answer.
    answer.Apply();
    mTabInfo->Open(answer.MyRank);
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(answer.FriendRaidInfos);
    mText_Empty->SetActive(answer.FriendRaidInfos.empty());
    mLastSelectedData = nullptr;
    // An answer without raid info counts as no free entries, which the dialog shows as a cost of 1
    // ticket.
    freeTickCount = answer.RaidInfo ? answer.RaidInfo->FreeTicket : 0;
}

// Rows lead to one of two places: a raid with a reward waiting is claimed at once, and another one
// opens the preparation dialog. An index outside the list is ignored.
void MainRaidPanel::OnClickCell(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= Bosses().size())
        return;
    mLastSelectedData = Bosses()[index];
    if (mLastSelectedData->CanRecvReward)
    {
        Start(CoRequestReward(mLastSelectedData->FindUserID, mLastSelectedData->RaidID));
        return;
    }
    // Comes after the selection is stored, because the highlight is worked out from it.
    mScrollView->UpdateSelection();
    mPrepareDialog->Open(mLastSelectedData, freeTickCount);
}

// Claims the reward of one raid, shows it, and then takes the raid off the list. A failed request
// leaves the row in place, so it can be clicked again.
Routine MainRaidPanel::CoRequestReward(uint64_t finderId, uint64_t raidId)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::RaidRewardRequest{.RaidFinderId = finderId, .RaidId = raidId});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::RaidRewardResponse& answer = request.Result();
    answer.Apply();
    // Waits for the reward popup, so the row disappears only after the player has dismissed it.
    co_await mPopupReward->Open(answer.FindReward, answer.RankReward, answer.LastHitReward);
    // Works on a copy because Bosses gives a const view of the scroll view's data. Dropping the
    // row here saves loading the whole list again.
    std::vector<RaidRow> rows = Bosses();
    std::erase(rows, mLastSelectedData);
    mScrollView->SetCellData(std::move(rows));
    // Asks the scroll view again, as the local list has been moved from.
    mText_Empty->SetActive(Bosses().empty());
    mLastSelectedData = nullptr;
}

bool MainRaidPanel::Close()
{
    if (mPrepareDialog->IsActiveAndEnabled())
        mPrepareDialog->Close();
    SetCanvasVisible(false);
    mPrepareDialog->Close();
    // Releases whoever waits on the result that OpenPanel returned.
    mResult.Finish();
    return true;
}

void MainRaidPanel::OnBackButton()
{
    if (mPrepareDialog->Owner().IsActive())
        mPrepareDialog->Close();
    Close();
    CloseWindow();
}

// ---- The boss tab

void PrepareRaidTabBossInfo::Describe(Members<PrepareRaidTabBossInfo>& m)
{
    m.Field(NAMED(mText_BossHp)).Field(NAMED(mText_RemainTime)).Field(NAMED(mText_FindUserName));
    m.Field(NAMED(mProgress_BossHpGuage)).Action(NAMED(OpenUserInfo));
}

void PrepareRaidTabBossInfo::Open(const RaidRow& raid)
{
    // Named with its class, so the base version runs and shows the canvas.
    PrepareRaidTabBase::Open();
    mCurrentData = raid;
    const int maxHp = raid->Proto()->MaxHp;
    mText_BossHp->SetText(InterfaceUtility::FormatCurrency(raid->CurrentBossHp) + "/" +
                          InterfaceUtility::FormatCurrency(maxHp));
    // Guarded like the list's bar: no maximum means an empty bar.
    mProgress_BossHpGuage->SetFillAmount(maxHp > 0 ? static_cast<float>(raid->CurrentBossHp) / maxHp : 0);
    mText_FindUserName->SetText(raid->FindUserName);
    mExpireTime = raid->ExpireTime;
    mText_RemainTime->SetText(RaidRemainingTime(mExpireTime));
}

void PrepareRaidTabBossInfo::OnUpdate()
{
    // The expiry was copied when the page opened, so the countdown needs no further look at the
    // raid.
    if (mCurrentData)
        mText_RemainTime->SetText(RaidRemainingTime(mExpireTime));
}

void PrepareRaidTabBossInfo::OpenUserInfo()
{
    // Opens the finder's details, with the raid itself passed along; before the first Open there
    // is neither.
    if (mCurrentData)
        ArenaOpeners::OpenRaidMemberInfo(mCurrentData->FindUserID, *mCurrentData);
}

// ---- The boss's ranking

void PrepareRaidTabRankingListCell::Describe(Members<PrepareRaidTabRankingListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mText_Rank)).Field(NAMED(mImage_Rank)).Field(NAMED(mImage_Nation));
    m.Field(NAMED(mText_UserName)).Field(NAMED(mText_Point));
}

void PrepareRaidTabRankingListCell::UpdateContent(const RaidRankRow& item)
{
    mCurrentData = item;
    InterfaceUtility::SetRaidRank(item->Rank, *mText_Rank, *mImage_Rank);
    // Has the last word on the label's text, after SetRaidRank has worked on both the label and
    // the image.
    mText_Rank->SetText(ToText(item->Rank));
    mText_UserName->SetText(item->UserName);
    mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(item->Nation));
    mText_Point->SetText(PointText(item->Point));
}

void PrepareRaidTabRankingInfo::Describe(Members<PrepareRaidTabRankingInfo>& m)
{
    m.Field(NAMED(mText_Rank)).Field(NAMED(mImage_Rank)).Field(NAMED(mImage_Nation)).Field(NAMED(mText_UserName));
    m.Field(NAMED(mText_Point)).Field(NAMED(mScrollView)).Action(NAMED(OnClickUserInfo));
}

void PrepareRaidTabRankingInfo::Open(const RaidRow& raid)
{
    PrepareRaidTabBase::Open();
    mCurrentData = raid;
    Start(CoLoad(raid));
}

// Fills the page in two stages: blank while waiting, then the player's own line and the list
// together. The handle is a parameter by value, so the routine's frame keeps the raid alive.
Routine PrepareRaidTabRankingInfo::CoLoad(RaidRow raid)
{
    // Ranks of the raid shown before must not be taken for this one's while the request runs.
    for (Object* part : {&mText_Rank->Owner(), &mImage_Rank->Owner(), &mImage_Nation->Owner(), &mText_UserName->Owner(),
                         &mText_Point->Owner(), &mScrollView->Owner()})
        part->SetActive(false);
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::FriendRaidRankListRequest{
            .RaidId = raid->RaidID, .FinderId = raid->FindUserID, .FinderNation = raid->FindUserNation},
        {.Background = true});
    co_await request;
    // Returning here leaves the page blank, as the parts are switched on again only below.
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::RaidRankListResponse& answer = request.Result();
    // The rank image is not among these, so it stays off unless SetRaidRank turns it on.
    for (Object* part :
         {&mText_Rank->Owner(), &mImage_Nation->Owner(), &mText_UserName->Owner(), &mText_Point->Owner()})
        part->SetActive(true);
    if (const RaidRankRow& mine = answer.MyRankData)
    {
        InterfaceUtility::SetRaidRank(mine->Rank, *mText_Rank, *mImage_Rank);
        mText_UserName->SetText(mine->UserName);
        mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(mine->Nation));
        mText_Point->SetText(PointText(mine->Point));
    }
    else
    {
        // A player who has no row yet still gets a line, made from the account's name and nation
        // with 0 points.
        mText_Rank->SetText("-");
        mText_UserName->SetText(User().UserName);
        mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(DataManager::AccountNation));
        mText_Point->SetText(StringTable::GetFormatString(kTextPoint, {{"POINT", "0"}}));
    }
    mScrollView->Owner().SetActive(true);
    mScrollView->SetCellData(answer.List_RankData);
    mScrollView->UpdateSelection();
}

void PrepareRaidTabRankingInfo::OnClickUserInfo(int index)
{
    const std::vector<RaidRankRow>& rows = mScrollView->CellData();
    // Three things must hold: the page has a raid, the index is inside the list, and the row is
    // not null. The order matters, as the row is read only after its index has been checked.
    if (mCurrentData && index >= 0 && index < std::ssize(rows) && rows[static_cast<size_t>(index)])
        ArenaOpeners::OpenRaidMemberInfo(rows[static_cast<size_t>(index)]->UserID, *mCurrentData);
}

// ---- The dialog

void PrepareRaidBattleDialog::Describe(Members<PrepareRaidBattleDialog>& m)
{
    m.Field(NAMED(mText_TitleName)).Field(NAMED(mImage_TopIcon)).Field(NAMED(mImage_BossIllust));
    m.Field(NAMED(mTeamSoulSlots)).Optional(NAMED(mTeamTabs)).Field(NAMED(mLeaderSkillSlot));
    m.Field(NAMED(mText_LeaderSkillDescription)).Field(NAMED(mRaidTabInfo)).Field(NAMED(mTabGroup));
    m.Field(NAMED(mButton_Sweep)).Field(NAMED(mButton_FriendOpen));
    // The raid window hands the dialog its result popup, which outlives the dialog during a sweep.
    m.Optional(NAMED(mRaidResult));
    m.Optional(NAMED(mText_FreeTickCount)).Optional(NAMED(mText_TickCount));
    m.Action(NAMED(Close)).Action(NAMED(RefreshTeamInfo)).Action(NAMED(OnValueChangedTab));
    m.Action(NAMED(OnClickBattleRaid)).Action(NAMED(OnClickSweepRaid)).Action(NAMED(OnClickTeamSettingButton));
    m.Action(NAMED(OnClickSupport));
}

// Puts one raid into the dialog. Its handle is kept in mCurrentData, which the team display, the
// tab pages and the routines read later.
void PrepareRaidBattleDialog::Open(const RaidRow& raid, int freeTickets)
{
    // Without earlier damage on this boss there is nothing for a sweep to repeat, so the button is
    // hidden.
    mButton_Sweep->Owner().SetActive(raid->MaxDamage > 0);
    SetActiveCanvas(true);
    mCurrentData = raid;
    // No callback is wanted: the pages are reset explicitly below, and OnValueChangedTab would do
    // that a second time.
    mTabGroup->SelectTabWithoutCallback(0);
    const auto boss = raid->Proto();
    mText_TitleName->SetText(BossTitle(*boss));
    for (const Ref<PrepareRaidTabBase>& page : mRaidTabInfo)
        page->Close();
    // Throws if no page is bound, unlike OnValueChangedTab, which ignores an index without a page.
    mRaidTabInfo.at(0)->Open(raid);
    mTeamSoulSlots->SetTeamSoulAction([this](int index) { RefreshTeamInfo(index); });
    RefreshTeamInfo(GameInstance::GameSave().FriendRaidTeamIndex);
    const bool isFinder = raid->FindUserID == User().ID;
    mButton_FriendOpen->Owner().SetActive(isFinder);
    // Becomes false after a call for help, because CoSupport sets OpenToFriend on the shared raid.
    mButton_FriendOpen->Interactable = isFinder && !raid->OpenToFriend;
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_TopIcon, BundleNames::Raid, boss->IconSprite());
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_BossIllust, BundleNames::Raid, boss->IllustTexture());
    if (mText_FreeTickCount)
        mText_FreeTickCount->SetText(StringTable::GetFormatString(
            kTextFreeTickets, {{"NOW", freeTickets}, {"TOTAL", DataManager::GameSettings().FreeFriendRaidTicket}}));
    if (mText_TickCount)
        mText_TickCount->SetText(freeTickets > 0 ? "0" : "1");
}

void PrepareRaidBattleDialog::Close()
{
    SetActiveCanvas(false);
    // Pages have their own canvas, so they are closed along with the dialog's.
    for (const Ref<PrepareRaidTabBase>& page : mRaidTabInfo)
        page->Close();
}

// Every change of team passes through here: the opening, the slot list and the team window. It
// redraws the team and its leader skill, then stores the index for the next opening.
void PrepareRaidBattleDialog::RefreshTeamInfo(int teamIndex)
{
    // Holds the index between 0 and the last slot, so a bad saved value such as -1 becomes 0.
    teamIndex = std::clamp(teamIndex, 0, PartyData::kSlotCount - 1);
    mTeamSoulSlots->RefreshMyTeamInfo(ToText(teamIndex + 1), StageType::FRIENDRAID);
    if (mCurrentData)
        if (const auto monster = mCurrentData->Proto()->MonsterProto())
            mTeamSoulSlots->SetupElement(monster->Elemental);
    const Shared<BaseSoulData> leader = mTeamSoulSlots->GetFirstSoul();
    // Either step can come up empty, with no soul in the first slot or a soul without a leader
    // skill; both clear the text.
    const auto skill = leader ? leader->LeaderSkill() : nullptr;
    mLeaderSkillSlot->ShowIfAny(skill);
    mText_LeaderSkillDescription->SetText(skill ? DescriptionStringHelper::GetDescription(*skill) : std::string());
    if (mTeamTabs)
        mTeamTabs->SelectTabWithoutCallback(teamIndex);
    mCurrentTeamIndex = teamIndex;
    GameInstance::GameSave().FriendRaidTeamIndex = teamIndex;
}

// Closes the pages before opening the chosen one, so that two are never shown together.
void PrepareRaidBattleDialog::OnValueChangedTab(int index)
{
    for (const Ref<PrepareRaidTabBase>& page : mRaidTabInfo)
        page->Close();
    if (index >= 0 && static_cast<size_t>(index) < mRaidTabInfo.size())
        mRaidTabInfo[index]->Open(mCurrentData);
}

void PrepareRaidBattleDialog::OnClickTeamSettingButton()
{
    Start(CoWaitForTeamSetting());
}

Routine PrepareRaidBattleDialog::CoWaitForTeamSetting()
{
    const WindowResult<int> chosen = SoulOpeners::OpenTeamSetting(mCurrentTeamIndex, StageType::FRIENDRAID);
    co_await chosen;
    // Refreshes even when the same team comes back, since its members may have changed in the
    // meantime.
    RefreshTeamInfo(chosen.Value());
}

// The common gate for battle and sweep. The team is checked first, so nobody is offered a ticket
// for a team that cannot fight.
bool PrepareRaidBattleDialog::CanEnter()
{
    if (mTeamSoulSlots->SoulSlotCount() == 0)
    {
        ToastManager::Show(StringConstants::TOAST_TEAM_EMPTY);
        return false;
    }
    if (User().RaidTicket() < 1)
    {
        // Buying does not carry on into the battle; this call still answers false.
        BuyRaidTicket();
        return false;
    }
    return true;
}

void PrepareRaidBattleDialog::OnClickBattleRaid()
{
    if (CanEnter())
        Start(CoBattleStart());
}

Routine PrepareRaidBattleDialog::CoBattleStart()
{
    // Copies taken before the wait, so request and battle info describe the same raid and team.
    const RaidRow raid = mCurrentData;
    const int teamIndex = mCurrentTeamIndex;
    // Team index 0 goes out as 1, while the battle info below gets the original 0.
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RaidStartRequest{
        .TeamIndex = teamIndex + 1, .RaidID = raid->RaidID, .RaidFinderID = raid->FindUserID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    // Stored before the scene change starts, since the info describes the battle that the new
    // scene is opened for.
    GameInstance::SetBattleInfo(request.Result().ToRaidInfo(StageType::FRIENDRAID, teamIndex, raid));
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
}

void PrepareRaidBattleDialog::BuyRaidTicket()
{
    const auto& settings = DataManager::GameSettings();
    PopupManager::Instance()->OpenBuyTicket(ProtoData::SystemItemProto::FRIENDRAID_TICKET, settings.LimitRaidPoint,
                                            kTextTicketDesc, settings.RaidRefillCost);
}

void PrepareRaidBattleDialog::OnClickSweepRaid()
{
    if (CanEnter())
        Start(CoSweep());
}

// Order matters here: the question first, then the gems, then closing the dialog. The player thus
// keeps the dialog after saying no or running short.
Routine PrepareRaidBattleDialog::CoSweep()
{
    const RaidRow raid = mCurrentData;
    const int price = DataManager::GameSettings().FriendRaidSweepGem;
    const std::string damage = "<color=orange>" + InterfaceUtility::FormatCurrency(raid->MaxDamage) + "</color>";
    const auto answer = PopupManager::Instance()
                            ->Open()
                            .SetSampleYesNo(0, StringTable::GetFormatString(kTextSweep, {{"RaidMaxDamage", damage}}))
                            .SetPrice(Enumerations::StorePaymentType::Gem, InterfaceUtility::FormatCurrency(price))
                            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    // The sum of both gem kinds decides. With a price of 50, 30 bonus and 19 cash gems fall short
    // by 1 and bring up the notice.
    if (User().BonusGem + User().CashGem < price)
    {
        PopupManager::Instance()->OpenLackGem();
        co_return;
    }
    Close();
    // The sweep names the boss by its finder.
    co_await mRaidResult->OpenSweep(StageType::FRIENDRAID, raid->FindUserID);
}

void PrepareRaidBattleDialog::OnClickSupport()
{
    Start(CoSupport());
}

// Sends nothing until the player has agreed, and a no leaves the button usable.
Routine PrepareRaidBattleDialog::CoSupport()
{
    const auto answer = PopupManager::Instance()
                            ->Open()
                            .SetSampleYesNo(StringConstants::POPUP_TITLE_NOTICE, kTextAskHelp)
                            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    const RaidRow raid = mCurrentData;
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::FriendRaidSupportRequest{}, {.Background = true});
    co_await request;
    // Asked once, whatever the answer: a refusal has been shown by then.
    mButton_FriendOpen->Interactable = false;
    // Set on the raid that the list also holds, so the button is still disabled when the dialog is
    // opened again from the same row.
    raid->OpenToFriend = true;
}
