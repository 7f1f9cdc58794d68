#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/data/enums/ContentEnums.h"
#include "core/data/records/StageProto.h"
#include "engine/runtime/OrderedMap.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class BasePrepareDailyDungeonDialog;
class Button;
class Image;
class Label;
class NoticeButton;

using TempleRow = Shared<ProtoData::TempleProto>;

// One weekday's temple in the temple window; only today's can be touched.
class DailyDungeonItem : public Component
{
public:
    static void Describe(Members<DailyDungeonItem>& m);

    void RefreshItems(const TempleRow& row);
    void OnDisableObjects(bool disable);
    void SetupAttribute();
    const TempleRow& CurrentData() const { return mCurrentData; }

private:
    Ref<Image> mImage;
    Ref<Label> mTitleText;
    Ref<Label> mText_Day;
    Ref<Object> mObj_Disable;
    Ref<Button> mCurrentButton;
    std::vector<Ref<Object>> mObj_Effects;
    TempleRow mCurrentData;
};

// A list form of the temples; the windows do not use it.
class DailyDungeonListCell : public Recycling::CellOf<TempleRow>
{
public:
    void UpdateContent(const TempleRow&) override {}
};

class DailyDungeonScrollView : public Recycling::RecyclingList<TempleRow>
{
};

// The three kinds of temple, with their locks and the free entries left today.
class MainDailyDungeonPanel : public PanelWindow<>
{
public:
    static constexpr int kKinds = 3;

    static void Describe(Members<MainDailyDungeonPanel>& m);

    // With a kind other than None, the temple window of that kind opens over it.
    void Open(Enumerations::DailyDungeonType kind = Enumerations::DailyDungeonType::None, bool openPrepare = false,
              Enumerations::DayOfWeek day = Enumerations::DayOfWeek::None,
              Enumerations::StageDifficulty difficulty = Enumerations::StageDifficulty::Hell)
    {
        OpenPanel(kind, openPrepare, day, difficulty);
    }
    WindowResult<> OpenPanel(Enumerations::DailyDungeonType kind, bool openPrepare, Enumerations::DayOfWeek day,
                             Enumerations::StageDifficulty difficulty);
    // From the skill enchanting: the free entries against the free entries a day.
    void OpenForClassToken(Enumerations::DailyDungeonType kind) { OpenPanelForClassToken(kind); }
    WindowResult<> OpenPanelForClassToken(Enumerations::DailyDungeonType kind);

    void OnClickDailyDungeon(int kind);
    bool Close();
    bool CloseTuto() { return Close(); }
    void OnBackButton() override;

private:
    bool OpenUnlocked();
    void ShowLocks();

    std::vector<Ref<NoticeButton>> mBtn_Notices;
    std::vector<Ref<Object>> mObj_Lock;
    std::vector<Ref<Label>> mText_LockLevel;
    std::vector<Ref<Label>> mText_FreeRemainCount;
};

// The temples of one kind, one a weekday, with today's in the middle.
class BaseDailyDungeonPanel : public PanelWindow<>
{
public:
    static void Describe(Members<BaseDailyDungeonPanel>& m);

    void Open(Enumerations::DailyDungeonType kind, bool openPrepare, Enumerations::DayOfWeek day,
              Enumerations::StageDifficulty difficulty);
    void OpenForClassToken(Enumerations::DailyDungeonType kind);
    virtual void OpenPanel(Enumerations::DailyDungeonType kind, bool openPrepare,
                           Enumerations::StageDifficulty difficulty);
    void OpenPrepareDialog(Enumerations::DailyDungeonType kind, Enumerations::DayOfWeek day,
                           Enumerations::StageDifficulty difficulty);
    void OnClickCell(Ref<DailyDungeonItem> item);
    void OnClickCellAt(int index);
    void OnclickTuto();
    TempleRow GetCurrentDayData() const;
    bool Close();
    void OnBackButton() override;

    // The scroll position, from 0 to 1, that brings the entry at `position` to the middle of the viewport, the list's
    // left padding counted.
    static float CentredPosition(float cellWidth, float spacing, int position, float leftPadding, float viewportWidth,
                                 float contentWidth);

    Enumerations::DailyDungeonType Kind() const { return mCurrentDungeonType; }
    Ref<BasePrepareDailyDungeonDialog> PrepareDialog() const { return mPrepareDialog; }

private:
    Routine CoCenterScrollViewItem();

    std::vector<Ref<DailyDungeonItem>> mDungeons;
    Ref<BasePrepareDailyDungeonDialog> mPrepareDialog;
    Ref<Label> mText_TitleName;
    Ref<Object> mScrollArea;
    OrderedMap<Enumerations::DayOfWeek, TempleRow> mDic_ProtoData;
    Enumerations::DailyDungeonType mCurrentDungeonType{};
    Enumerations::DayOfWeek mCurrentDayOfWeek{};
};
