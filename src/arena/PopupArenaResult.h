#pragma once

#include "net/messages/ArenaMessages.h"
#include "ui/window/ResultWindow.h"

class BattleGroup;
class Button;
class Image;
class Label;
class PopupArenaLoading;

// A won box, as the arena's and the colosseum's results show it.
struct RewardBoxInfo
{
    Ref<Label> Name;
    Ref<Image> Icon;
    Ref<Label> Amount;
    Ref<Object> Disable;
    Ref<Label> BoxGainFailText;

    static void Describe(Members<RewardBoxInfo>& m);
};

// What ends an arena battle: the result sent with the recording's key, what changed, and the ways on.
class PopupArenaResult : public PopupWindow<>
{
public:
    // The parts of one result panel.
    struct ResultInfo
    {
        Ref<Image> Image_BeforeGradeIcon;
        Ref<Label> Text_BeforeGradeLevel;
        Ref<Object> Obj_Arrow;
        Ref<Image> Image_AfterGradeIcon;
        Ref<Label> Text_AfterGradeLevel;
        Ref<Label> Text_Win;
        Ref<Label> Text_Lose;
        Ref<Label> Text_GetArenaPoint;
        Ref<Label> Text_BeforeArenaExp;
        Ref<Label> Text_AfterArenaExp;
        Ref<Label> Text_Percent;
        Ref<Label> Text_WinRecord;
        Ref<Object> Obj_ChangeRank;
        Ref<Label> Text_BeforeRank;
        Ref<Label> Text_AfterRank;
        Ref<Object> Image_RankUpArrow;
        Ref<Object> Image_RankDownArrow;
        Ref<Label> Text_CurrentRank;
        Ref<Object> Obj_RewordBoxInfo;
        RewardBoxInfo mRewordBoxInfo;

        static void Describe(Members<ResultInfo>& m);
    };

    static void Describe(Members<PopupArenaResult>& m);

    void Open(bool isWin, Shared<BattleGroup> battleGroup);
    void OnClickLobby();
    void OnClickSelectArena();
    void OnClickBattleDetailInfo();
    void OnClickShareReplay();
    void OnClickGameStart();
    // The back key does not close it: the battle is over, and the player picks a way on.
    void OnBackButton() override {}
    void Close() { CloseWindow(); }

    // "70 %" for 7 wins and 3 losses; "0 %" before any battle.
    static std::string WinRate(int wins, int losses);
    const std::string& SavedReplayKey() const { return mSavedReplayKey; }

private:
    Routine CoResult(Shared<BattleGroup> battleGroup);
    Routine CoUpload(Shared<BattleGroup> battleGroup);
    Routine CoArenaEnd(bool isFriend);
    void FillResultInfo(ResultInfo& panel, const NetworkMessages::ArenaEndResponse& answer, bool isWin);
    void ShowBox(RewardBoxInfo& box, const NetworkMessages::ArenaEndResponse& answer);
    Routine CoShowStreak(Ref<Label> streak, Ref<Object> panel, int count);
    Routine CoGameStart();

    Ref<Object> mObj_Win;
    Ref<Object> mObj_Lose;
    Ref<Object> mObj_FriendWin;
    Ref<Object> mObj_FriendLose;
    ResultInfo mWinResultInfo;
    ResultInfo mLoseResultInfo;
    Ref<PopupArenaLoading> mArenaLoading;
    std::vector<Ref<Label>> Text_AreanTick;
    Ref<Button> mButton_Share;

    std::string mBattleResult;
    Shared<BattleGroup> mBattleGroup;
    bool mArenaBoxFull = false;
    std::string mSavedReplayKey;
    bool mStarting = false;
};
