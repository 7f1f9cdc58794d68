#pragma once

#include "core/data/enums/ContentEnums.h"
#include "core/data/enums/ItemEnums.h"
#include "core/data/enums/NavigationEnums.h"
#include "core/data/records/MissionProtos.h"
#include "core/state/ItemRepresentation.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

#include <variant>

class Animator;
class Label;
class ProgressBar;
class PopupAchievementDetail;
class TabGroup;
class ItemSlot;
class QuestListCell;

// The board's tabs, in the order of its tab bar.
enum class QuestTabType
{
    Achievement,
    Quest,
    MainStory,
    SideStory,
    EventMission
};
ENUM_NAMES(QuestTabType, Achievement, Quest, MainStory, SideStory, EventMission)

// One row of a mission list: an achievement, a quest or an event mission, with the player's progress in it.
struct MissionRow
{
    using Proto = std::variant<Shared<const ProtoData::AchievementProto>, Shared<const ProtoData::QuestProto>,
                               Shared<const ProtoData::EventMissionProto>>;

    int ID = 0;
    int Step = 0;
    Enumerations::ProgressStatus Status{};
    Proto Record;

    bool IsAchievement() const { return Record.index() == 0; }
    const ProtoData::AchievementProto* Achievement() const;
};

// What a row shows, whichever table it comes from.
struct MissionContent
{
    struct Reward
    {
        Enumerations::RewardType Type{};
        int Id = 0;
        int Count = 0;
    };

    std::string Title;
    std::string Desc;
    int MaxCount = 0;
    Enumerations::MainPanelType QuickLinkPanel{};
    std::vector<Reward> Rewards;

    static MissionContent Of(const MissionRow& row);
};

namespace QuestStringExtensions
{
std::string GetDescription(const ProtoData::AchievementProto& achievement);
std::string GetDescription(const ProtoData::QuestProto& quest);
std::string GetDescription(const ProtoData::EventMissionProto& mission);
inline int GetTargetCount(const ProtoData::AchievementProto& achievement)
{
    return achievement.Count;
}
} // namespace QuestStringExtensions

// A reward of a mission row.
class RewardListCell : public Recycling::CellOf<ItemRepresentation>
{
public:
    static void Describe(Members<RewardListCell>& m);

    void UpdateContent(const ItemRepresentation& item) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<ItemSlot> mRewardSlot;
    Ref<Object> mSelectMark;
    Ref<Label> mText_Percent;
};

// A row of the mission board, the event mission page and the event window: its progress, its rewards, and the
// receive, shortcut and detail buttons, which the window that holds the list answers.
class QuestListCell : public Recycling::CellOf<MissionRow>
{
public:
    static void Describe(Members<QuestListCell>& m);

    void UpdateContent(const MissionRow& row) override;
    void OnClickedButton();
    void OnClickedDetail();

    Ref<Object> CompleteAni() const { return mAnimator_Complete; }
    const MissionRow& CurrentData() const { return mCurrentData; }
    const MissionContent& ContentData() const { return mContentData; }

private:
    Ref<Label> mTitleText;
    Ref<Label> mDescText;
    Ref<ProgressBar> mProgressBar;
    Ref<Label> mProgressText;
    Ref<Object> mReceiveButton;
    Ref<Object> mShortcutButton;
    Ref<Object> mDeatilInfoButton;
    std::vector<Ref<RewardListCell>> mRewardItems;
    Ref<Object> mCompletedMark;
    Ref<Object> mAnimator_Complete;
    MissionRow mCurrentData;
    MissionContent mContentData;
};

class QuestScrollView : public Recycling::RecyclingList<MissionRow>
{
public:
    // A row's receive or shortcut button, and its detail button.
    Event<QuestListCell&> RowPressed;
    Event<QuestListCell&> DetailPressed;
};

// A sub-tab bar whose labels change with the tab.
class QuestTapGroup : public Component
{
public:
    static void Describe(Members<QuestTapGroup>& m);

    void SetMaxTabCount(int count);
    void UpdateTexts(const std::vector<int>& localeIdList);
    TabGroup& Tabs() const { return *mTabs; }

private:
    Ref<TabGroup> mTabs;
    std::vector<Ref<Label>> texts;
};

// The list of one tab: achievements by category, quests by period, or event missions.
class MissionContentPanel : public Component
{
public:
    static void Describe(Members<MissionContentPanel>& m);

    void UpdateTabs(QuestTabType tabType);
    void SelectSubTab(int index, bool withoutCallback);
    void ShowList(QuestTabType tabType, int subTabIndex, bool isForce);
    void OnClickedDetail(QuestListCell& cell);
    void SetDetailPopup(Ref<PopupAchievementDetail> popup) { popupAchieveMentDetail = popup; }
    void OnSubTabClicked(int index) { SubTabChosen(index); }
    // The player's choice of a sub tab.
    Event<int> SubTabChosen;

    QuestScrollView& ScrollView() const { return *scrollView; }
    // The sub-tab labels of each tab that has sub tabs.
    static const std::map<QuestTabType, std::vector<int>>& LocaleDic();
    // The achievement category that a sub tab shows: the clan's has none.
    static ProtoData::AchievementProto::CategoryType CategoryOfSubTab(int index);
    // Completed rows first, then those in progress by their progress, then the finished ones.
    static std::vector<MissionRow> Rows(QuestTabType tabType, int subTabIndex);

private:
    void OnCreate() override;
    void ShowSubTabBadges(QuestTabType tabType);
    Ref<QuestTapGroup> tabGroup;
    std::vector<Ref<Object>> subTabNewMarks;
    Ref<QuestScrollView> scrollView;
    Ref<Label> mText_Empty;
    Ref<PopupAchievementDetail> popupAchieveMentDetail;
};

// The mission board: achievements, quests, the two stories and event missions, each claimed one row at a time.
class QuestPanel : public PanelWindow<>
{
public:
    using TabType = QuestTabType;

    static void Describe(Members<QuestPanel>& m);

    // A sub tab of -1 keeps the last one.
    WindowResult<> Open(TabType tabType, int subTabIndex);
    void Refresh();
    void RefreshList(TabType tabType, int subIndex, bool isForce);
    void OnTabClicked(int index);
    void OnSubTabClicked(int index);
    void OnClickMissionCell(QuestListCell& cell);
    bool Close();
    void OnBackButton() override;
    void OnFocusIn(bool fromBackground) override;

    TabType CurrentTab() const { return curTabType; }
    int CurrentSubTab() const { return curSubTabIndex; }
    // Completed records, counted whether or not the table knows them.
    static int CompletedCount(TabType tabType);

private:
    void OnCreate() override;
    void OnStart() override;
    void ShowTabBadges();
    void ShowContent(TabType tabType);
    Routine CoWaitRewardForAchievement(MissionRow row, Ref<QuestListCell> cell);
    Routine CoWaitRewardForQuest(MissionRow row, Ref<QuestListCell> cell);
    Routine CoWaitRewardForEventMission(MissionRow row, Ref<QuestListCell> cell);
    Routine CoPlayClaim(Ref<QuestListCell> cell);
    Routine CoRefreshEventMissions();

    Ref<TabGroup> mTabGroup;
    std::vector<Ref<Object>> newMarks;
    std::vector<Ref<Object>> contentPanels;
    Ref<PopupAchievementDetail> mAchievementDetail;
    TabType curTabType = TabType::Achievement;
    int curSubTabIndex = 0;
    bool mRefreshing = false;
};
