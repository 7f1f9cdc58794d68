#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "core/state/ArenaRecords.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class PopupArenaLoading;
class TabGroup;
class SoulSlot;

// One past battle of the player's: the opponent, when, the outcome and the opponent's souls.
class ArenaBattleRecordListCell : public Recycling::CellOf<Shared<ArenaBattleRecordData>>
{
public:
    static void Describe(Members<ArenaBattleRecordListCell>& m);

    void UpdateContent(const Shared<ArenaBattleRecordData>& item) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<Image> mImage_NationIcon;
    Ref<Label> mText_UserName;
    Ref<Label> mText_DateTime;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_Point;
    Ref<Image> mImage_GradeIcon;
    Ref<Object> mObj_Win;
    Ref<Object> mObj_Lose;
    Ref<Object> mObj_Offenser;
    Ref<Object> mObj_Defenser;
    Ref<Object> mObj_Selected;
    // As many as the three teams of a colosseum opponent hold; the empty ones are hidden.
    std::vector<Ref<SoulSlot>> mSoulSlots;
    Shared<ArenaBattleRecordData> mData;
};

// One recorded battle between two other players, attacker on the left.
class ArenaBattleReplayListCell : public Recycling::CellOf<Shared<ArenaBattleRecordData>>
{
public:
    struct UserInfo
    {
        Ref<Image> Image_NationFlag;
        Ref<Label> Text_UserName;
        Ref<Image> Image_ArenaGrade;
        Ref<Label> Text_ArenaLevel;
        std::vector<Ref<SoulSlot>> SoulList;
        Ref<Object> Obj_Win;
        Ref<Object> Obj_Lose;

        static void Describe(Members<UserInfo>& m);
        void SetupDatas(const ArenaBattleRecordData::UserInfo* user, bool isWinner);
    };

    static void Describe(Members<ArenaBattleReplayListCell>& m);

    void UpdateContent(const Shared<ArenaBattleRecordData>& item) override;
    void OnSelectionUpdate(int selected) override;

private:
    UserInfo mAtkUserInfo;
    UserInfo mDefUserInfo;
    Ref<Object> mObj_Selected;
};

class ArenaBattleRecordScrollView : public Recycling::RecyclingList<Shared<ArenaBattleRecordData>>
{
};

// The player's recent battles of the arena or the colosseum, and recorded battles to watch: from a row the player
// watches its replay, copies its key, or takes revenge on one who won; a key that another player shared plays too.
class PopupArenaBattleRecord : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupArenaBattleRecord>& m);

    WindowResult<bool> Open(bool isColosseum);
    void Close() { CloseWindow(false); }
    void OnBackButton() override { Close(); }

    void OnTabClicked(int index);
    void OnClickCell(int index);
    void OnClickRetry();
    void OnShowReplayButton();
    void OnShareReplayToClipboard();
    void OnClickPlaySharedReplay();

    // Downloads and watches a replay; `calculateReverse` shows the player's own defence from their side.
    static Routine CoShowReplay(std::string key, bool calculateReverse,
                                Enumerations::MainPanelType returnTo = Enumerations::MainPanelType::Arena);

private:
    void CheckRevenge(bool isWin, bool canRevenge);
    void CheckReplay();
    void ShowRows(Ref<ArenaBattleRecordScrollView> list, std::vector<Shared<ArenaBattleRecordData>> rows);
    Ref<ArenaBattleRecordScrollView> CurrentList() const;

    Routine CoWaitForRecordDatas();
    Routine CoWaitForReplayDatas();
    Routine CoWaitForArenaStart(uint64_t battleId, uint64_t opponentId, SupportedCountry opponentNation);
    Routine CoShowSharedReplay();

    Ref<ArenaBattleRecordScrollView> mRecordScrollView;
    Ref<ArenaBattleRecordScrollView> mReplayScrollView;
    Ref<Button> mButton_Retry;
    Ref<Button> mButton_Replay;
    Ref<Button> mButton_Share;
    Ref<PopupArenaLoading> mArenaLoading;
    Ref<Label> mText_Empty;
    Ref<TabGroup> mTabGroup;
    bool mColosseum = false;
    int mCurrentTab = 0;
    Shared<ArenaBattleRecordData> mLastSelectedData;
};

// One nation's wins and losses against another.
class ArenaWorldBattleRecordListCell : public Recycling::CellOf<Shared<WorldBattleRecordData>>
{
public:
    static void Describe(Members<ArenaWorldBattleRecordListCell>& m);

    void UpdateContent(const Shared<WorldBattleRecordData>& item) override;

private:
    Ref<Image> mImage_TargetNationMeIcon;
    Ref<Image> mImage_OhterNationIcon;
    Ref<Label> mText_WinPoint;
    Ref<Label> mText_LosePoint;
};

class ArenaWorldBattleRecordScrollView : public Recycling::RecyclingList<Shared<WorldBattleRecordData>>
{
};

// A frame for a list of countries, each with its name, flag and rank.
class PopupArenaWorldDisplay : public PopupWindow<>
{
public:
    struct CountryInfo
    {
        Ref<Label> mText_Name;
        Ref<Image> mImage_Nation;
        Ref<Label> mText_Rank;

        static void Describe(Members<CountryInfo>& m);
    };

    static void Describe(Members<PopupArenaWorldDisplay>& m);

    WindowResult<> Open() { return OpenWindow(); }
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    std::vector<CountryInfo> mCountryInfo;
};

// One nation's record against every other, in the arena or the colosseum.
class PopupArenaWorldBattleRecode : public PopupWindow<>
{
public:
    static void Describe(Members<PopupArenaWorldBattleRecode>& m);

    WindowResult<> Open(SupportedCountry nation, bool isColosseum);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    Routine CoWaitForRecordDatas();

    Ref<ArenaWorldBattleRecordScrollView> mRecordScrollView;
    Ref<Image> mImage_TargetNation;
    Ref<Label> mText_Title;
    bool mIsColosseum = false;
    SupportedCountry mCurrentNation = SupportedCountry::UNDEFINED;
};
