/*
 * Builds the mission board from the player's progress records and the static tables, and handles
 * claims and shortcuts on its rows. MissionContentPanel::Rows joins records with table entries
 * into MissionRow values, the list hands them to QuestListCell, and a pressed cell reports back
 * through the events of QuestScrollView. QuestPanel subscribes to those events, holds the current
 * tab and sub tab, and redraws through RefreshList. A claim runs as a coroutine: request, apply
 * the result, play the effect, then rebuild the rows. No row is edited in place, so a change of
 * state shows up only after the next redraw.
 */
#include "social/missions/QuestPanel.h"

#include "adventure/AdventureOpeners.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/assets/BundleNames.h"
#include "core/log/Debug.h"
#include "core/state/ClanData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/RewardMessages.h"
#include "social/missions/PopupAchievementDetail.h"
#include "ui/controls/TabGroup.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/Navigation.h"

using Enumerations::MainPanelType;
using Enumerations::ProgressStatus;
using Enumerations::QuestMainType;
using Enumerations::RewardType;
using ProtoData::AchievementProto;
using ProtoData::EventMissionProto;
using ProtoData::QuestProto;
using Category = ProtoData::AchievementProto::CategoryType;

REGISTER_COMPONENT(RewardListCell);
REGISTER_COMPONENT(QuestListCell);
REGISTER_COMPONENT(QuestScrollView);
REGISTER_COMPONENT(QuestTapGroup);
REGISTER_COMPONENT(MissionContentPanel);
REGISTER_COMPONENT(QuestPanel);

namespace
{

std::string Decimal(int value)
{
    return std::to_string(value);
}

// The key that orders completed and finished rows.
int SortKey(const MissionRow& row)
{
    // Each table names its ordering field differently, and event missions fall back to their ID.
    // Record must hold a non-null pointer, which Collect guarantees by dropping rows with no table
    // entry.
    return std::visit(
        [](const auto& proto) {
            using T = std::decay_t<decltype(*proto)>;
            // Dereferencing a pointer to const gives a const reference, so the decay above is what
            // lets this comparison with the plain record type match.
            if constexpr (std::is_same_v<T, AchievementProto>)
                return proto->Sorting;
            else if constexpr (std::is_same_v<T, QuestProto>)
                return proto->iSorting;
            else
                return proto->ID;
        },
        row.Record);
}

// Joins the player's records with their static table, in the iteration order of the records. A row
// is made only when the table knows the ID, the record is not null and keep accepts the table
// entry, so later code may dereference Record without a test.
template <class Map, class Table, class Keep>
std::vector<MissionRow> Collect(const Map& records, const Table& table, Keep keep)
{
    std::vector<MissionRow> rows;
    for (const auto& [id, record] : records)
    {
        const auto proto = table.Find(id);
        if (!proto)
        {
            // A record whose ID the table lacks is logged and left out; it doesn't stop the rest
            // of the list.
            Debug::Log(Format("key is not in list {0}", id));
            continue;
        }
        if (record && keep(*proto))
            rows.push_back({.ID = id, .Step = record->ProgressStep, .Status = record->Status, .Record = proto});
    }
    return rows;
}

// Builds the display order by picking out one status at a time. A row whose status is none of the
// three grouped below, such as Reset, is not carried into the result.
std::vector<MissionRow> Ordered(std::vector<MissionRow> rows)
{
    std::vector<MissionRow> shown;
    const auto group = [&](ProgressStatus status, auto less) {
        std::vector<MissionRow> part;
        std::ranges::copy_if(rows, std::back_inserter(part),
                             [&](const MissionRow& row) { return row.Status == status; });
        // The stable sort keeps rows with equal keys in the order Collect gave them, so ties don't
        // jump about between redraws.
        std::ranges::stable_sort(part, less);
        std::ranges::move(part, std::back_inserter(shown));
    };
    const auto byKey = [](const MissionRow& a, const MissionRow& b) { return SortKey(a) < SortKey(b); };
    group(ProgressStatus::Completed, byKey);
    // Higher step first: rows at steps 2, 9 and 5 come out as 9, 5, 2. The raw step is compared,
    // not the share of the target, so 9 of 100 stands before 5 of 6.
    group(ProgressStatus::InProgress, [](const MissionRow& a, const MissionRow& b) { return a.Step > b.Step; });
    group(ProgressStatus::Finished, byKey);
    return shown;
}

// Reads only the records and never the table, so a completed record that Collect would drop still
// counts here. Null records are skipped.
template <class Map>
int CountCompleted(const Map& records)
{
    return static_cast<int>(std::ranges::count_if(
        records, [](const auto& entry) { return entry.second && entry.second->Status == ProgressStatus::Completed; }));
}
} // namespace

// Rows and their content

const AchievementProto* MissionRow::Achievement() const
{
    // The first test fails for a quest or event mission row, the second for a row whose
    // achievement pointer is empty, as in a default MissionRow. The pointer returned is owned by
    // Record, so it must not be kept longer than something that shares that ownership.
    const auto* proto = std::get_if<0>(&Record);
    return proto && *proto ? proto->get() : nullptr;
}

// Maps the three record layouts onto one, so that the cell needs no knowledge of the tables. Like
// SortKey, it needs a row with a non-null Record.
MissionContent MissionContent::Of(const MissionRow& row)
{
    return std::visit(
        [](const auto& proto) {
            using T = std::decay_t<decltype(*proto)>;
            MissionContent content;
            if constexpr (std::is_same_v<T, AchievementProto>)
            {
                content = {.Title = StringTable::GetString(proto->NameIndex),
                           .Desc = QuestStringExtensions::GetDescription(*proto),
                           .MaxCount = proto->Count,
                           .QuickLinkPanel = proto->QuickLinkPanel};
                // An achievement can carry several rewards, so they are appended one by one. This
                // has to follow the assignment above, which replaces the whole content including
                // Rewards. The other two kinds have exactly one entry, whose type may be NONE.
                for (const auto& reward : proto->Rewards)
                    content.Rewards.push_back({reward.Type, reward.ID, reward.Count});
            }
            else if constexpr (std::is_same_v<T, QuestProto>)
                content = {.Title = StringTable::GetString(proto->iName),
                           .Desc = QuestStringExtensions::GetDescription(*proto),
                           .MaxCount = proto->iCount,
                           .QuickLinkPanel = proto->eQuickLink,
                           .Rewards = {{proto->eReward_Type, proto->iReward_ID, proto->iReward_Val}}};
            else
                content = {.Title = StringTable::GetString(proto->title),
                           .Desc = QuestStringExtensions::GetDescription(*proto),
                           .MaxCount = proto->count,
                           .QuickLinkPanel = proto->quick_link,
                           .Rewards = {{proto->reward_type, proto->reward_id, proto->reward_val}}};
            return content;
        },
        row.Record);
}

std::string QuestStringExtensions::GetDescription(const AchievementProto& achievement)
{
    // Stays empty when the trigger value is not the ID of a known stage. For chapter 3, stage 5 it
    // becomes "3-5" followed by the stage's name.
    std::string stage;
    if (const auto found = DataManager::Stages().Find(achievement.StageTrigger.Value))
        stage = Format("{0}-{1} {2}", found->Chapter, found->Stage, StringTable::GetString(found->Name));
    // All four values are supplied for every achievement, whichever of them its message uses.
    return StringTable::GetFormatString(achievement.MessageIndex,
                                        {{"COUNT", Decimal(achievement.Count)},
                                         {"TRIGGERID", Decimal(achievement.StageTrigger.ID)},
                                         {"TRIGGERVAL", Decimal(achievement.StageTrigger.Value)},
                                         {"STAGEID", stage}});
}

std::string QuestStringExtensions::GetDescription(const QuestProto& quest)
{
    return StringTable::GetFormatString(quest.iMessage, {{"COUNT", Decimal(quest.iCount)}});
}

std::string QuestStringExtensions::GetDescription(const EventMissionProto& mission)
{
    return StringTable::GetFormatString(mission.desc, {{"COUNT", Decimal(mission.count)}});
}

// Cells

void RewardListCell::Describe(Members<RewardListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mRewardSlot)).Optional(NAMED(mSelectMark)).Optional(NAMED(mText_Percent));
}

void RewardListCell::UpdateContent(const ItemRepresentation& item)
{
    mRewardSlot->Setup(item);
    // The label is bound as optional in Describe, so it can be null here, unlike the slot.
    if (mText_Percent)
        mText_Percent->SetText(Format("{0}%", item.Percent));
}

void RewardListCell::OnSelectionUpdate(int selected)
{
    // Only the value 1 shows the mark; any other value hides it.
    if (mSelectMark)
        mSelectMark->SetActive(selected == 1);
}

void QuestListCell::Describe(Members<QuestListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mTitleText)).Field(NAMED(mDescText)).Field(NAMED(mProgressBar));
    m.Field(NAMED(mProgressText)).Field(NAMED(mReceiveButton)).Field(NAMED(mShortcutButton));
    m.Optional(NAMED(mDeatilInfoButton)).Field(NAMED(mRewardItems)).Field(NAMED(mCompletedMark));
    m.Field(NAMED(mAnimator_Complete));
    m.Action(NAMED(OnClickedButton)).Action(NAMED(OnClickedDetail));
}

void QuestListCell::UpdateContent(const MissionRow& row)
{
    // Cells are reused for other rows, and CoPlayClaim leaves this object switched on. Without
    // this line the next row shown in the cell would carry the claim effect.
    mAnimator_Complete->SetActive(false);
    // Both copies are kept because the window reads them from the cell when a button is pressed,
    // long after this call has returned.
    mCurrentData = row;
    mContentData = MissionContent::Of(row);

    mTitleText->SetText(mContentData.Title);
    mDescText->SetText(mContentData.Desc);
    mProgressText->SetText(Format("{0}/{1}", row.Step, mContentData.MaxCount));
    // A target of 0 counts as full, which also avoids dividing by zero. The cast keeps the
    // division from truncating: step 3 of 4 gives 0.75, not 0.
    mProgressBar->SetFillAmount(mContentData.MaxCount == 0 ? 1.f
                                                           : static_cast<float>(row.Step) / mContentData.MaxCount);
    if (mDeatilInfoButton)
        mDeatilInfoButton->SetActive(row.IsAchievement());

    // The status picks at most one of the three: the receive button for Completed, the mark for
    // Finished, the shortcut for InProgress and Reset.
    const bool open = row.Status == ProgressStatus::InProgress || row.Status == ProgressStatus::Reset;
    mReceiveButton->SetActive(row.Status == ProgressStatus::Completed);
    mCompletedMark->SetActive(row.Status == ProgressStatus::Finished);
    mShortcutButton->SetActive(open);
    // An open row with no link still shows its shortcut button, but the button can't be pressed
    // and its InputGroup is enabled.
    const bool linked = mContentData.QuickLinkPanel != MainPanelType::None;
    if (const Ref<Button> shortcut = mShortcutButton->Get<Button>())
        shortcut->Interactable = linked;
    if (const Ref<InputGroup> fade = mShortcutButton->Get<InputGroup>())
        fade->SetEnabled(!linked);

    // Clears what the previous row left behind, since the loop below touches only as many cells as
    // the new row has rewards.
    for (const Ref<RewardListCell>& cell : mRewardItems)
        cell->Owner().SetActive(false);
    // Stops at the shorter of the two lists, so rewards beyond the available cells are not shown.
    for (size_t i = 0; i < mContentData.Rewards.size() && i < mRewardItems.size(); ++i)
    {
        const MissionContent::Reward& reward = mContentData.Rewards[i];
        // A NONE reward leaves its cell hidden and the others keep their places: with the second
        // of three rewards NONE, cells 0 and 2 are shown.
        if (reward.Type == RewardType::NONE)
            continue;
        mRewardItems[i]->Owner().SetActive(true);
        mRewardItems[i]->UpdateContent(
            ItemRepresentationExtension::GetItemRepresentation(reward.Type, reward.Id, reward.Count));
    }
}

void QuestListCell::OnClickedButton()
{
    // The cell doesn't act itself; it passes the press to the list above it, and whoever
    // subscribed there decides by the row's status. Outside such a list the press does nothing.
    if (const Ref<QuestScrollView> list = GetInParents<QuestScrollView>())
        list->RowPressed(*this);
}

void QuestListCell::OnClickedDetail()
{
    if (const Ref<QuestScrollView> list = GetInParents<QuestScrollView>())
        list->DetailPressed(*this);
}

void QuestTapGroup::Describe(Members<QuestTapGroup>& m)
{
    m.Field(NAMED(mTabs)).Field(NAMED(texts));
}

void QuestTapGroup::SetMaxTabCount(int count)
{
    mTabs->SetMaxTabCount(count);
    // Labels follow the tab count: with 8 labels and a count of 3, labels 0 to 2 are shown and 3
    // to 7 hidden. Labels may be null and are then passed over.
    for (int i = 0; i < std::ssize(texts); ++i)
    {
        if (texts[i])
            texts[i]->Owner().SetActive(i < count);
    }
}

void QuestTapGroup::UpdateTexts(const std::vector<int>& localeIdList)
{
    // The shorter list sets the limit, so surplus IDs are ignored and surplus labels keep their
    // old text.
    for (size_t i = 0; i < std::min(localeIdList.size(), texts.size()); ++i)
        texts[i]->SetTextId(localeIdList[i]);
}

// The content of a list tab

void MissionContentPanel::Describe(Members<MissionContentPanel>& m)
{
    m.Field(NAMED(tabGroup)).Field(NAMED(subTabNewMarks)).Field(NAMED(scrollView)).Optional(NAMED(mText_Empty));
    m.Optional(NAMED(popupAchieveMentDetail)).Action(NAMED(OnSubTabClicked));
}

void MissionContentPanel::OnCreate()
{
    // Detail presses are answered inside this panel, while row presses are left to the window that
    // owns it.
    scrollView->DetailPressed.Subscribe(this, [this](QuestListCell& cell) { OnClickedDetail(cell); });
}

const std::map<QuestTabType, std::vector<int>>& MissionContentPanel::LocaleDic()
{
    // The length of each list is also the number of sub tabs, used by UpdateTabs and
    // ShowSubTabBadges, so adding a label adds a sub tab. Position in the list is the sub-tab
    // index.
    static const std::map<QuestTabType, std::vector<int>> labels = {
        {QuestTabType::Achievement, {4, 18, 94, 892, 12, 17, 888, 35}},
        {QuestTabType::Quest, {520, 521, 522}},
    };
    return labels;
}

Category MissionContentPanel::CategoryOfSubTab(int index)
{
    // Indexes up to ITEM are the category itself; later ones move up by one, which skips the
    // category right after ITEM. The sub tab that follows ITEM's therefore shows the category two
    // above ITEM.
    return static_cast<Category>(index <= static_cast<int>(Category::ITEM) ? index : index + 1);
}

std::vector<MissionRow> MissionContentPanel::Rows(QuestTabType tabType, int subTabIndex)
{
    const UserData& user = *DataManager::UserData();
    switch (tabType)
    {
    case QuestTabType::EventMission:
        // Event missions have no sub tabs, so every one is kept and subTabIndex is ignored.
        return Ordered(Collect(user.EventMissions, DataManager::EventMissions(), [](const auto&) { return true; }));
    case QuestTabType::Quest:
        return Ordered(Collect(user.Quests, DataManager::Quests(), [&](const QuestProto& quest) {
            // The sub-tab index is compared directly with the value of eMainType, so the order of
            // the quest labels must match that enum.
            return static_cast<int>(quest.eMainType) == subTabIndex;
        }));
    // Any tab other than the two above is treated as achievements.
    default:
        return Ordered(Collect(user.Achievements, DataManager::Achievements(), [&](const AchievementProto& row) {
            return row.Category == CategoryOfSubTab(subTabIndex);
        }));
    }
}

void MissionContentPanel::UpdateTabs(QuestTabType tabType)
{
    const auto labels = LocaleDic().find(tabType);
    // A tab without labels, such as event missions, leaves the tab bar as it was.
    if (labels == LocaleDic().end())
        return;
    tabGroup->SetMaxTabCount(static_cast<int>(labels->second.size()));
    tabGroup->UpdateTexts(labels->second);
}

void MissionContentPanel::SelectSubTab(int index, bool withoutCallback)
{
    if (withoutCallback)
        tabGroup->Tabs().SelectTabWithoutCallback(index);
    else
        tabGroup->Tabs().SelectTabNotCurrent(index);
}

void MissionContentPanel::ShowList(QuestTabType tabType, int subTabIndex, bool isForce)
{
    std::vector<MissionRow> rows = Rows(tabType, subTabIndex);
    // Has to come before the rows are moved into the list, after which their vector can no longer
    // be relied on to tell whether there were any.
    if (mText_Empty)
        mText_Empty->Owner().SetActive(rows.empty());
    scrollView->SetCellData(std::move(rows));
    // Badges need the rows of every sub tab, not just the one shown, so they are recomputed only
    // on a forced redraw. Event missions have no sub tabs to mark.
    if (isForce && tabType != QuestTabType::EventMission)
        ShowSubTabBadges(tabType);
}

void MissionContentPanel::ShowSubTabBadges(QuestTabType tabType)
{
    const bool quests = tabType == QuestTabType::Quest;
    const int labels =
        static_cast<int>(LocaleDic().at(quests ? QuestTabType::Quest : QuestTabType::Achievement).size());
    const QuestTabType tab = quests ? QuestTabType::Quest : QuestTabType::Achievement;
    // Ends at the first null mark, so any marks after a gap in the list are not updated. Each
    // badge lights up when its sub tab holds at least one completed row.
    for (int i = 0; i < labels && i < std::ssize(subTabNewMarks) && subTabNewMarks[i]; ++i)
        subTabNewMarks[i]->SetActive(std::ranges::any_of(
            Rows(tab, i), [](const MissionRow& row) { return row.Status == ProgressStatus::Completed; }));
}

void MissionContentPanel::OnClickedDetail(QuestListCell& cell)
{
    if (popupAchieveMentDetail)
        popupAchieveMentDetail->Open(cell.CurrentData());
}

// The board

void QuestPanel::Describe(Members<QuestPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTabGroup)).Field(NAMED(newMarks)).Field(NAMED(contentPanels));
    m.Field(NAMED(mAchievementDetail));
    m.Action(NAMED(OnTabClicked)).Action(NAMED(OnBackButton));
}

void QuestPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // Going to the root uses Close, which ends the result directly, while the back button goes
    // through CloseWindow.
    OnToRoot = [this] { return Close(); };
    for (const Ref<Object>& content : contentPanels)
    {
        // Story tabs have no MissionContentPanel and are skipped here; RefreshList draws them
        // another way. All list tabs share the one detail popup.
        if (const Ref<MissionContentPanel> list = content->Get<MissionContentPanel>())
        {
            list->ScrollView().RowPressed.Subscribe(this, [this](QuestListCell& cell) { OnClickMissionCell(cell); });
            list->SetDetailPopup(mAchievementDetail);
            list->SubTabChosen.Subscribe(this, [this](int index) { OnSubTabClicked(index); });
        }
    }
}

void QuestPanel::OnStart()
{
    ShowTabBadges();
}

int QuestPanel::CompletedCount(TabType tabType)
{
    const UserData& user = *DataManager::UserData();
    // Every tab other than Quest gets the achievement count, so ask only about those two, as
    // ShowTabBadges does.
    return tabType == TabType::Quest ? CountCompleted(user.Quests) : CountCompleted(user.Achievements);
}

void QuestPanel::ShowTabBadges()
{
    for (const TabType tab : {TabType::Achievement, TabType::Quest})
    {
        const size_t index = static_cast<size_t>(tab);
        if (index < newMarks.size() && newMarks[index])
            newMarks[index]->SetActive(CompletedCount(tab) > 0);
    }
}

WindowResult<> QuestPanel::Open(TabType tabType, int subTabIndex)
{
    curTabType = tabType;
    if (subTabIndex != -1)
        curSubTabIndex = subTabIndex;
    const WindowResult<> result = OpenWindow();
    // The bar is set without its callback because the content is switched and drawn just below;
    // OnTabClicked would do that work a second time.
    mTabGroup->SelectTabWithoutCallback(static_cast<int>(curTabType));
    // All contents are hidden, not just the current one, since an earlier opening may have left a
    // different tab visible.
    for (const Ref<Object>& content : contentPanels)
        content->SetActive(false);
    ShowContent(curTabType);
    Refresh();
    return result;
}

void QuestPanel::ShowContent(TabType tabType)
{
    contentPanels.at(static_cast<size_t>(tabType))->SetActive(true);
}

void QuestPanel::Refresh()
{
    // The forced redraw also renews the sub-tab badges, and the main tab badges follow. Claims end
    // with this call because a claim can change both.
    RefreshList(curTabType, curSubTabIndex, true);
    ShowTabBadges();
}

// The one place where the current tab's content is drawn. It stores the tab and sub tab first, but
// doesn't show or hide contents; callers that change the tab must do that before calling.
void QuestPanel::RefreshList(TabType tabType, int subIndex, bool isForce)
{
    curTabType = tabType;
    curSubTabIndex = subIndex;
    // Clears the flag on every way out, including an exception from at() when the tab has no
    // content. A flag left set would make OnSubTabClicked ignore every later choice.
    const ScopeGuard refreshing([this] { mRefreshing = false; });
    mRefreshing = true;
    const Ref<Object> content = contentPanels.at(static_cast<size_t>(tabType));
    if (const Ref<MissionContentPanel> list = content->Get<MissionContentPanel>())
    {
        list->UpdateTabs(tabType);
        // May fire the tab callback, which arrives at OnSubTabClicked while mRefreshing is set and
        // is dropped there instead of starting another redraw.
        list->SelectSubTab(subIndex, false);
        list->ShowList(curTabType, curSubTabIndex, isForce);
    }
    else
        AdventureOpeners::ShowStoryTab(*content, static_cast<int>(tabType), subIndex, isForce);
}

void QuestPanel::OnTabClicked(int index)
{
    const auto tab = static_cast<TabType>(index);
    // A sub-tab index means something different on each tab, so a change of tab starts again at 0.
    // Pressing the current tab keeps the sub tab.
    if (tab != curTabType)
        curSubTabIndex = 0;
    // Uses the old curTabType, so it must run before that is overwritten. Hiding before showing
    // also keeps the content visible when the same tab is pressed again.
    contentPanels.at(static_cast<size_t>(curTabType))->SetActive(false);
    ShowContent(tab);
    curTabType = tab;
    RefreshList(tab, curSubTabIndex, true);
}

Routine QuestPanel::CoRefreshEventMissions()
{
    auto list =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestEventMissionList{}, {.Background = true});
    co_await list;
    // On failure the missions already held stay as they are.
    if (!list.IsSucceeded())
        co_return;
    list.Result().Apply();
    // The player may have moved to another tab while the request was under way, so the tab is
    // checked again after the wait.
    if (curTabType == TabType::EventMission)
        RefreshList(curTabType, curSubTabIndex, false);
}

void QuestPanel::OnSubTabClicked(int index)
{
    // Selecting the sub tab while the list is redrawn echoes back here.
    if (mRefreshing)
        return;
    RefreshList(curTabType, index, false);
}

void QuestPanel::OnFocusIn(bool fromBackground)
{
    PanelWindow<>::OnFocusIn(fromBackground);
    // Redraws on return because progress may have changed meanwhile, but not while the canvas is
    // inactive. The redraw isn't forced, so badges stay as they were.
    if (IsCanvasActive())
        RefreshList(curTabType, curSubTabIndex, false);
}

bool QuestPanel::Close()
{
    SetCanvasVisible(false);
    mResult.Finish();
    return true;
}

void QuestPanel::OnBackButton()
{
    CloseWindow();
}

void QuestPanel::OnClickMissionCell(QuestListCell& cell)
{
    const MissionRow& row = cell.CurrentData();
    switch (row.Status)
    {
    case ProgressStatus::InProgress: {
        const MainPanelType link = cell.ContentData().QuickLinkPanel;
        Debug::Log("cell.ContentData.Title : " + cell.ContentData().Title);
        Debug::Log("quickLink : " + EnumName(link));
        // A row in progress with nowhere to go ignores the press.
        if (link == MainPanelType::None)
            return;
        // A link to quests leads to this same board, so it switches tabs in place. The old content
        // is hidden first, while curTabType still names it; RefreshList then changes that field.
        if (link == MainPanelType::Quest)
        {
            mTabGroup->SelectTabWithoutCallback(static_cast<int>(TabType::Quest));
            contentPanels.at(static_cast<size_t>(curTabType))->SetActive(false);
            ShowContent(TabType::Quest);
            RefreshList(TabType::Quest, 0, true);
            return;
        }
        const auto& clan = DataManager::UserData()->MyClan;
        // Clan raid and clan battle need a clan. A player without one, with either no clan record
        // or an ID of 0, is sent to the clan panel instead.
        if ((link == MainPanelType::ClanRaid || link == MainPanelType::ClanBattle) && (!clan || clan->ID == 0))
            Navigation::Goto(MainPanelType::Clan);
        else
            Navigation::Goto(link);
        return;
    }
    case ProgressStatus::Completed:
        // Each kind of row has its own request. The routines take the row by value because `row`
        // refers to the cell's own data, which changes if the cell is given another row during the
        // wait.
        if (row.IsAchievement())
            Start(CoWaitRewardForAchievement(row, &cell));
        else if (std::holds_alternative<Shared<const QuestProto>>(row.Record))
            Start(CoWaitRewardForQuest(row, &cell));
        else
            Start(CoWaitRewardForEventMission(row, &cell));
        return;
    default: return;
    }
}

Routine QuestPanel::CoPlayClaim(Ref<QuestListCell> cell)
{
    // With no cell there is nothing to animate, and the claim carries on.
    if (!cell)
        co_return;
    cell->CompleteAni()->SetActive(true);
    // The animator is taken from the cell itself, not from the effect object switched on above. If
    // there is none, the routine ends without waiting.
    if (const Ref<Animator> animator = cell->Get<Animator>())
        co_await InterfaceExtensionMethods::StartUIAnimation(*this, *animator, true);
}

Routine QuestPanel::CoWaitRewardForAchievement(MissionRow row, Ref<QuestListCell> cell)
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::AchievementGetRewardRequest{.ID = row.ID});
    co_await request;
    // A failed request leaves the row as it is, still claimable.
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    // The redraw waits for the effect to finish, because UpdateContent switches the effect object
    // off when the cell is filled again.
    co_await CoPlayClaim(cell);
    Refresh();
}

Routine QuestPanel::CoWaitRewardForQuest(MissionRow row, Ref<QuestListCell> cell)
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::QuestGetRewardRequest{.ID = row.ID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();

    const auto proto = DataManager::Quests().Find(row.ID);
    // A quest that the table doesn't know is counted as a daily one.
    const QuestMainType type = proto ? proto->eMainType : QuestMainType::DAILY;
    bool allCompleted = true;
    for (const auto& [id, quest] : DataManager::UserData()->Quests)
    {
        const auto other = DataManager::Quests().Find(id);
        if (other && other->eMainType == type && quest && quest->Status != ProgressStatus::Completed)
            allCompleted = false;
    }
    if (allCompleted)
    {
        constexpr const char* kEvents[] = {"Ncomp_d_mission", "Ncomp_w_mission", "Ncomp_m_mission"};
        AnalyticsHelper::LogCustomEvent(kEvents[static_cast<int>(type)]);
    }
    co_await CoPlayClaim(cell);
    Refresh();
}

// As the event mission page claims it.
Routine QuestPanel::CoWaitRewardForEventMission(MissionRow row, Ref<QuestListCell> cell)
{
    auto request = NetworkManager::Instance().SendRequest(NetworkMessages::RequestEventMissionReward{.ID = row.ID});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    co_await CoPlayClaim(cell);
    // Event missions are fetched again after a claim, unlike the other two kinds. Refresh follows
    // even if that fetch fails, so the applied claim is still shown.
    co_await CoRefreshEventMissions();
    Refresh();
}
