/*
 * Runs the daily temple windows: one lists the kinds with their locks and free entries, the other
 * shows one kind's temples by weekday and opens the prepare dialog. Opening passes a kind, day and
 * difficulty from the first window to the second, which fills its items from the temple table and
 * scrolls to the chosen day. The user data supplies the account level for the locks and the day
 * whose temple can be touched. A finished battle comes back through the same path unless it has a
 * defeat tip to follow.
 */
#include "dungeons/DailyDungeonPanels.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/assets/BundleNames.h"
#include "core/state/DailyDungeonData.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "dungeons/DungeonOpeners.h"
#include "dungeons/PrepareDailyDungeonDialog.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "shell/ShellOpeners.h"
#include "ui/images/ImageLoading.h"
#include "ui/rules/NoticeManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/NoticeButton.h"

using Enumerations::DailyDungeonType;
using Enumerations::DayOfWeek;
using Enumerations::StageDifficulty;

REGISTER_COMPONENT(DailyDungeonItem);
REGISTER_COMPONENT(DailyDungeonListCell);
REGISTER_COMPONENT(DailyDungeonScrollView);
REGISTER_COMPONENT(MainDailyDungeonPanel);
REGISTER_COMPONENT(BaseDailyDungeonPanel);

namespace
{
constexpr int kTextUnlockLevel = 1904;
// Progress grows by this times the frame delta, so the scroll lasts until the deltas add up to
// about 0.25.
constexpr float kFocusSpeed = 4;

UserData& User()
{
    return *DataManager::UserData();
}

// Kinds count from 1 and the settings list from 0. A kind of value 0 wraps to the largest size_t,
// fails the range check and gets level 0, as does a kind beyond the end of the list.
int KindUnlockLevel(DailyDungeonType kind)
{
    const std::vector<int>& levels = DataManager::GameSettings().ContentsUnlockLevel_DailyDungeonContents;
    const size_t index = static_cast<size_t>(kind) - 1;
    return index < levels.size() ? levels[index] : 0;
}

// The inverse of the index step in KindUnlockLevel: button 0 belongs to the kind of value 1. The
// lists of buttons, locks and labels must therefore follow the order of the enumeration.
DailyDungeonType KindAt(size_t index)
{
    return static_cast<DailyDungeonType>(index + 1);
}
} // namespace

// Gives 0 while the daily limits have not been set, so the window shows no free entries and no
// notice rather than failing.
int DailyDungeonFreeEntriesLeft(DailyDungeonType kind)
{
    const Shared<GachaDailyLimitInfo> limits = User().GachaDailyDungeonInfo;
    if (!limits)
        return 0;
    switch (kind)
    {
    case DailyDungeonType::Piece: return limits->TemplePieceRemainCnt;
    case DailyDungeonType::Class: return limits->TempleJobRemainCnt;
    case DailyDungeonType::Attribute: return limits->TempleAttrRemainCnt;
    default: return 0;
    }
}

int DailyDungeonEntriesPerDay(DailyDungeonType kind)
{
    const auto& settings = DataManager::GameSettings();
    switch (kind)
    {
    case DailyDungeonType::Piece: return settings.TemplePieceMaxCnt;
    case DailyDungeonType::Class: return settings.TempleJobMaxCnt;
    case DailyDungeonType::Attribute: return settings.TempleAttrMaxCnt;
    default: return 0;
    }
}

// A defeat tip takes the player to its help link instead of the temples. Without one, the window
// reopens with the battle's own kind, day and difficulty.
void DailyDungeonBattleInfo::MoveToMainContents()
{
    if (DefeatedTipType != Enumerations::DefeatedTip::NONE)
        return ShellOpeners::DefeatedHelpLink(DefeatedTipType);
    DungeonOpeners::MainDailyDungeonPanel()->Open(DungeonType, IsOpenPrepare, mDayOfWeek, mDifficulty);
}

void DefenceBattleInfo::MoveToMainContents()
{
    if (DefeatedTipType != Enumerations::DefeatedTip::NONE)
        return ShellOpeners::DefeatedHelpLink(DefeatedTipType);
    DungeonOpeners::MainDailyDungeonPanel()->Open(DungeonType, IsOpenPrepare, mDayWeek, mDifficulty);
}

// ---- A temple of the week

void DailyDungeonItem::Describe(Members<DailyDungeonItem>& m)
{
    // The day label is the one optional member here, which is why RefreshItems tests it before
    // use.
    m.Field(NAMED(mImage)).Field(NAMED(mTitleText)).Optional(NAMED(mText_Day)).Field(NAMED(mObj_Disable));
    m.Field(NAMED(mCurrentButton));
    m.Field(NAMED(mObj_Effects));
}

void DailyDungeonItem::RefreshItems(const TempleRow& row)
{
    InterfaceExtensionMethods::LoadImageAsync(this, mImage, BundleNames::Interface_BG, row->ResourcesName + "_b");
    // The row must be stored before SetupAttribute runs, since that compares the stored row's day
    // with today's.
    mCurrentData = row;
    const auto stage = DataManager::Stages().Find(row->StageID);
    mTitleText->SetText(stage ? StringTable::GetString(stage->Name) : std::string());
    if (mText_Day)
        mText_Day->SetTextId(ValueOr(StringConstants::DAY_OF_WEEK, row->DayOfWeek, -1));
    // Each refresh starts from the disabled state because SetupAttribute can only enable. Without
    // this, an item that was enabled for an earlier row would stay touchable.
    OnDisableObjects(true);
    SetupAttribute();
}

// The button, the effects and the cover change together: the cover shows exactly when the button
// cannot be pressed.
void DailyDungeonItem::OnDisableObjects(bool disable)
{
    mCurrentButton->Interactable = !disable;
    for (const Ref<Object>& effect : mObj_Effects)
        effect->SetActive(!disable);
    mObj_Disable->SetActive(disable);
}

void DailyDungeonItem::SetupAttribute()
{
    if (mCurrentData && mCurrentData->DayOfWeek == User().DailyDungeon.DayOfWeek)
        OnDisableObjects(false);
}

// ---- The kinds

void MainDailyDungeonPanel::Describe(Members<MainDailyDungeonPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mBtn_Notices)).Field(NAMED(mObj_Lock)).Field(NAMED(mText_LockLevel));
    m.Field(NAMED(mText_FreeRemainCount)).Action(NAMED(OnClickDailyDungeon)).Action(NAMED(Close));
}

// Returns false after showing the required level when the account is too low, and callers must
// then stop. An existing result is kept, so opening the window again while it is open does not
// start a second one.
bool MainDailyDungeonPanel::OpenUnlocked()
{
    const int unlockLevel = DataManager::GameSettings().ContentsUnlockLevel_DailyDungeon;
    if (User().AccountLevel < unlockLevel)
    {
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(StringConstants::MAIN_CONTENTSLOCK_DAILY, unlockLevel);
        return false;
    }
    if (!mResult)
        mResult = OpenWindow();
    return true;
}

void MainDailyDungeonPanel::ShowLocks()
{
    for (size_t i = 0; i < mObj_Lock.size(); ++i)
    {
        const int level = KindUnlockLevel(KindAt(i));
        mObj_Lock[i]->SetActive(User().AccountLevel < level);
        if (i < mText_LockLevel.size())
            mText_LockLevel[i]->SetText(StringTable::GetFormatString(kTextUnlockLevel, {{"Level", level}}));
    }
}

// Refreshes the locks, counts and notices on each call, then opens the temple window if a kind is
// given. A locked account gets an empty result. The result is copied before the later calls, so
// the caller holds the one that belongs to this opening.
WindowResult<> MainDailyDungeonPanel::OpenPanel(DailyDungeonType kind, bool openPrepare, DayOfWeek day,
                                                StageDifficulty difficulty)
{
    if (!OpenUnlocked())
        return WindowResult<>();
    const WindowResult<> result = mResult;
    ShowLocks();
    for (size_t i = 0; i < mBtn_Notices.size(); ++i)
    {
        const DailyDungeonType each = KindAt(i);
        const int left = DailyDungeonFreeEntriesLeft(each);
        if (i < mText_FreeRemainCount.size())
            mText_FreeRemainCount[i]->SetText(fmt::format("( {} / {} )", left, DailyDungeonEntriesPerDay(each)));
        // A kind not yet open has nothing to play, whatever its count says.
        const bool open = User().AccountLevel >= KindUnlockLevel(each);
        mBtn_Notices[i]->SetNotice(open && i < mText_FreeRemainCount.size() && left > 0);
    }
    if (kind != DailyDungeonType::None)
        DungeonOpeners::BaseDailyDungeonPanel()->Open(kind, openPrepare, day, difficulty);
    OnToRoot = [this] { return Close(); };
    return result;
}

// Differs from OpenPanel in its source of numbers: the free count comes from the user's daily
// dungeon data, with one daily total for all kinds, and NoticeManager decides on the notices.
WindowResult<> MainDailyDungeonPanel::OpenPanelForClassToken(DailyDungeonType kind)
{
    if (!OpenUnlocked())
        return WindowResult<>();
    const WindowResult<> result = mResult;
    ShowLocks();
    const int freePerDay = DataManager::GameSettings().DDungeonFreeEnterCnt;
    for (size_t i = 0; i < mBtn_Notices.size(); ++i)
    {
        const DailyDungeonType each = KindAt(i);
        if (i < mText_FreeRemainCount.size())
            mText_FreeRemainCount[i]->SetText(
                StringTable::GetFormatString(StringConstants::CONTENTS_DAILY_REMAIN_COUNT,
                                             {{"NOW", User().DailyDungeon.GetFreeCount(each)}, {"TOTAL", freePerDay}}));
        mBtn_Notices[i]->SetNotice(NoticeManager::Instance().IsPlayableDailyDungeon(each));
    }
    if (kind != DailyDungeonType::None)
        DungeonOpeners::BaseDailyDungeonPanel()->OpenForClassToken(kind);
    OnToRoot = [this] { return Close(); };
    return result;
}

void MainDailyDungeonPanel::OnClickDailyDungeon(int kindNumber)
{
    const auto kind = static_cast<DailyDungeonType>(kindNumber);
    const int level = KindUnlockLevel(kind);
    // The level is checked again at the click, so the lock picture alone does not have to stop it.
    // Passing None as the day means today.
    if (User().AccountLevel >= level)
        return DungeonOpeners::BaseDailyDungeonPanel()->Open(kind, false, DayOfWeek::None, StageDifficulty::Hell);
    InterfaceUtility::ShowContentUnlockAccountLevelPopup(StringConstants::CONTENTSLOCK_DAILY.at(kind), level);
}

// Hides the canvas and finishes the result, which releases whoever waits for it. CloseWindow is
// left to OnBackButton, which calls it after this.
bool MainDailyDungeonPanel::Close()
{
    SetCanvasVisible(false);
    mResult.Finish();
    return true;
}

void MainDailyDungeonPanel::OnBackButton()
{
    Close();
    CloseWindow();
}

// ---- The temples of a kind

void BaseDailyDungeonPanel::Describe(Members<BaseDailyDungeonPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mDungeons)).Field(NAMED(mPrepareDialog)).Field(NAMED(mText_TitleName));
    m.Field(NAMED(mScrollArea)).Action(NAMED(OnClickCellAt)).Action(NAMED(OnclickTuto)).Action(NAMED(Close));
}

// The kind and day are stored before OpenPanel, because the scrolling and the prepare dialog read
// them from the members.
void BaseDailyDungeonPanel::Open(DailyDungeonType kind, bool openPrepare, DayOfWeek day, StageDifficulty difficulty)
{
    if (!mResult)
        mResult = OpenWindow();
    mCurrentDungeonType = kind;
    // None stands for today as the user data has it; a given day, such as that of the last battle,
    // is kept.
    mCurrentDayOfWeek = day == DayOfWeek::None ? User().DailyDungeon.DayOfWeek : day;
    mText_TitleName->SetTextId(StringConstants::DAILYDUNGEON_NAMES.at(kind));
    OnToRoot = [this] { return Close(); };
    OpenPanel(kind, openPrepare, difficulty);
}

void BaseDailyDungeonPanel::OpenForClassToken(DailyDungeonType kind)
{
    Open(kind, false, DayOfWeek::None, StageDifficulty::Hell);
}

void BaseDailyDungeonPanel::OpenPanel(DailyDungeonType kind, bool openPrepare, StageDifficulty difficulty)
{
    mDic_ProtoData.clear();
    for (const auto& row : DataManager::Temples().Values())
    {
        // A weekday may have several rows of one kind. The first one represents the day in the
        // list, while OpenPrepareDialog collects them all.
        if (row->StageType == kind && !mDic_ProtoData.contains(row->DayOfWeek))
            mDic_ProtoData[row->DayOfWeek] = row;
    }
    size_t index = 0;
    for (const auto& [day, row] : mDic_ProtoData)
    {
        // Days beyond the number of items in the layout are left out.
        if (index >= mDungeons.size())
            break;
        mDungeons[index++]->RefreshItems(row);
    }
    if (openPrepare)
        OpenPrepareDialog(kind, mCurrentDayOfWeek, difficulty);
    Start(CoCenterScrollViewItem());
}

// Finds the chosen day's place in the same map order that filled the items, then eases the list to
// it. It ends at once if the day has no temple or the scroll view, layout or items are missing.
Routine BaseDailyDungeonPanel::CoCenterScrollViewItem()
{
    int position = -1;
    int at = 0;
    for (const auto& [day, row] : mDic_ProtoData)
    {
        if (day == mCurrentDayOfWeek)
            position = at;
        ++at;
    }
    const auto scroll = mScrollArea ? mScrollArea->Get<ScrollView>() : nullptr;
    const auto grid = scroll ? scroll->Content().Owner().Get<Layout>() : nullptr;
    if (position < 0 || !grid || mDungeons.empty())
        co_return;
    // Waits a frame and rebuilds the layout so that the sizes read below include the items just
    // filled.
    co_await NextFrame();
    UiRect& content = scroll->Content();
    content.RebuildLayout();
    const float target = CentredPosition(mDungeons.front()->Owner().Get<UiRect>()->Size().x, grid->Gap().x, position,
                                         grid->Padding().Left, scroll->Viewport().Size().x, content.Size().x);
    LockInput();
    // The guard unlocks input however the routine ends, even if it is destroyed halfway through
    // the scroll.
    const ScopeGuard unlock([this] { UnlockInput(); });
    for (float t = 0; t <= 1; t += kFocusSpeed * static_cast<float>(Time::Delta()))
    {
        // Smooth easing, slow at both ends: t = 0.25 gives about 0.16 and t = 0.5 gives 0.5.
        const float eased = t * t * (3 - 2 * t);
        scroll->SetNormalizedPosition({eased * target, 0});
        co_await NextFrame();
    }
    // The steps rarely land on exactly 1, so the final position is set here.
    scroll->SetNormalizedPosition({target, 0});
}

// With cells of 200, gaps of 20, padding of 10, a viewport of 600 and content of 1600, position 3
// has its middle at 100 + 660 + 10 = 770, and (770 - 300) / 1000 gives 0.47. Position 0 would give
// -0.19 and is held at 0. Content that fits the viewport cannot scroll and gives 0, which also
// avoids dividing by zero.
float BaseDailyDungeonPanel::CentredPosition(float cellWidth, float spacing, int position, float leftPadding,
                                             float viewportWidth, float contentWidth)
{
    const float room = contentWidth - viewportWidth;
    if (room <= 0)
        return 0;
    const float middle = cellWidth * 0.5f + (cellWidth + spacing) * static_cast<float>(position) + leftPadding;
    return std::clamp((middle - viewportWidth * 0.5f) / room, 0.f, 1.f);
}

// Gathers every row of the kind and day, so the dialog receives all of that day's stages and not
// just the one shown in the list.
void BaseDailyDungeonPanel::OpenPrepareDialog(DailyDungeonType kind, DayOfWeek day, StageDifficulty difficulty)
{
    std::vector<TempleRow> rows;
    for (const auto& row : DataManager::Temples().Values())
    {
        if (row->StageType == kind && row->DayOfWeek == day)
            rows.push_back(row);
    }
    mPrepareDialog->Open(mCurrentDungeonType, day, std::move(rows), difficulty);
}

void BaseDailyDungeonPanel::OnClickCell(Ref<DailyDungeonItem> item)
{
    // An item that has not been filled yet has no row, and a click on it does nothing.
    if (item && item->CurrentData())
        OpenPrepareDialog(mCurrentDungeonType, item->CurrentData()->DayOfWeek, StageDifficulty::Hell);
}

void BaseDailyDungeonPanel::OnClickCellAt(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < mDungeons.size())
        OnClickCell(mDungeons[index]);
}

void BaseDailyDungeonPanel::OnclickTuto()
{
    OpenPrepareDialog(mCurrentDungeonType, mCurrentDayOfWeek, StageDifficulty::Hell);
}

// Reads the map that OpenPanel fills and Close empties, so it is useful only while the window is
// open.
TempleRow BaseDailyDungeonPanel::GetCurrentDayData() const
{
    return ValueOr(mDic_ProtoData, mCurrentDayOfWeek);
}

bool BaseDailyDungeonPanel::Close()
{
    if (mPrepareDialog->IsActiveAndEnabled())
        mPrepareDialog->Close();
    mDic_ProtoData.clear();
    SetCanvasVisible(false);
    mResult.Finish();
    return true;
}

void BaseDailyDungeonPanel::OnBackButton()
{
    // Back closes one layer at a time: with the prepare dialog showing, only that goes, and the
    // next press closes the window.
    if (mPrepareDialog->IsActiveAndEnabled())
        return mPrepareDialog->Close();
    Close();
    CloseWindow();
}
