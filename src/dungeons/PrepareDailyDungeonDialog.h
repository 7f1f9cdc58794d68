#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/records/StageProto.h"
#include "core/state/ItemRepresentation.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"

class Button;
class Image;
class ItemSlot;
class Label;
class SkillSlot;
class TabGroup;
class TeamSoulSlotList;
struct Sprite;

using TempleRow = Shared<ProtoData::TempleProto>;

// The entries a day of a kind of temple, and the free ones left today.
int DailyDungeonEntriesPerDay(Enumerations::DailyDungeonType kind);
int DailyDungeonFreeEntriesLeft(Enumerations::DailyDungeonType kind);

// A possible drop with the least and the most of it.
struct ItemRepresentationWithMinmax
{
    ItemRepresentation Representation;
    int Min = 0;
    int Max = 0;
};

class RewardListCellWithMinmax : public Recycling::CellOf<ItemRepresentationWithMinmax>
{
public:
    static void Describe(Members<RewardListCellWithMinmax>& m);

    void UpdateContent(const ItemRepresentationWithMinmax& item) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<ItemSlot> mRewardSlot;
    Ref<Label> mText_Minmax;
    Ref<Object> mSelectMark;
};

class RewardScrollViewWithMinmax : public Recycling::RecyclingList<ItemRepresentationWithMinmax>
{
};

// One weekday's temple of a kind, a tab a difficulty: what it asks and drops, the team, and the entry's cost.
class BasePrepareDailyDungeonDialog : public DialogBase
{
public:
    static void Describe(Members<BasePrepareDailyDungeonDialog>& m);

    // The difficulty is the caller's, and does not change the one chosen.
    void Open(Enumerations::DailyDungeonType kind, Enumerations::DayOfWeek day, std::vector<TempleRow> rows,
              Enumerations::StageDifficulty difficulty);
    void Close();
    void SetTitleIcon(const TempleRow& row);
    void RefreshTabInfo(const TempleRow& row);
    void RefreshTeamInfo(int teamIndex);
    void OnValueChangedDifficulty(int tabIndex);
    void OnClickTab(int difficulty);
    void OnClickTeamSettingButton();
    void OnClickBattleStart();

private:
    Routine CoWaitForTeamSetting();
    Routine CoWaitForBattleStart();
    Routine CoBattleStart(bool paid);
    bool DifficultyAllows(const ProtoData::TempleProto& row) const;
    // Whether the shown difficulty can be entered; when not, why: too high yet, or no entry left.
    void ShowEntry(bool allowed, const ProtoData::TempleProto* row);
    std::string LockedDifficultyText(Enumerations::StageDifficulty difficulty) const;

    Ref<Image> mImage_BG;
    Ref<Image> mImage_Title;
    Ref<Image> mImage_NeedIcon;
    std::shared_ptr<Sprite> mGoldTitleSprite;
    std::shared_ptr<Sprite> mExpTitleSprite;
    std::shared_ptr<Sprite> mRandomTitleSprite;
    Ref<Label> mText_TitleName;
    Ref<Label> mText_LeaderSkillDescription;
    Ref<Label> mText_RecommendBattlePower;
    Ref<Label> mText_Tip;
    Ref<Label> mText_NeedBattlePoint;
    Ref<Label> mText_FreeCount;
    Ref<Label> mText_PayCount;
    Ref<RewardScrollViewWithMinmax> mScrollView;
    Ref<Object> mObj_Enter;
    Ref<Object> mObj_NotEnter;
    Ref<Label> mText_NotEnter;
    Ref<TeamSoulSlotList> mTeamSoulSlots;
    Ref<SkillSlot> mLeaderSkillSlot;
    Ref<TabGroup> mTabGroup;
    Ref<TabGroup> mTeamTabs;
    Ref<Button> mButton_Start;

    int mCurrentTeamIndex = 0;
    TempleRow mCurrentData;
    Enumerations::DailyDungeonType mCurrentDungeonType{};
    bool mAnotherDay = false;
    int mDungeonCashCost = 0;
    Enumerations::StageDifficulty mAvailableDifficulty = Enumerations::StageDifficulty::Easy;
    int mTotalCount = 0;
    int mFreeCount = 0;
    std::vector<TempleRow> mList_CurrentStage;
};
