#pragma once

#include "engine/runtime/Math.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class PopupArenaLoading;
class SoulSlot;
struct ColosseumBattleInfo;

// One round of a decided match: its number, its outcome and the two teams that fought it.
class ColosseumMatchResultInfo : public Component
{
public:
    // The outcome's letters shade from white into these at their feet.
    static constexpr Color kWinFeet = Color::FromBytes(102, 255, 0);
    static constexpr Color kLoseFeet = Color::FromBytes(164, 117, 115);

    static void Describe(Members<ColosseumMatchResultInfo>& m);

    void Setup(int round, bool won, const ColosseumBattleInfo& match);

private:
    Ref<Label> mText_Round;
    Ref<Label> mText_Result;
    Ref<Object> mObj_WinBack;
    Ref<Object> mObj_LoseBack;
    // By the place each soul stands in.
    std::vector<Ref<SoulSlot>> mMySlots;
    std::vector<Ref<SoulSlot>> mOpponentSlots;
};

// A lost ranked match: each round, the score, both players, the new ranks and the points before and after.
class ColosseumLoseResult : public Component
{
public:
    static void Describe(Members<ColosseumLoseResult>& m);

    void Setup(const ColosseumBattleInfo& match, int points, int localRank, int worldRank, int gainedPoints);

protected:
    std::vector<Ref<ColosseumMatchResultInfo>> mRounds;
    Ref<Label> mText_Score;
    Ref<Image> mImage_MyFlag;
    Ref<Label> mText_MyName;
    Ref<Image> mImage_OpponentFlag;
    Ref<Label> mText_OpponentName;
    Ref<Label> mText_LocalRank;
    Ref<Label> mText_WorldRank;
    Ref<Label> mText_PointsBefore;
    Ref<Label> mText_PointsAfter;
};

// A won ranked match: all that a lost one shows, the colosseum points gained and the box won.
class ColosseumWinResult : public ColosseumLoseResult
{
public:
    static void Describe(Members<ColosseumWinResult>& m);

    void Setup(const ColosseumBattleInfo& match, int points, int colosseumPoints, int rewardBoxId, bool instantBox,
               int localRank, int worldRank, int gainedPoints);
    void ShowBox(bool shown);

private:
    Ref<Label> mText_ColosseumPoint;
    Ref<Image> mBoxIcon;
    // Over a box that opened at once.
    Ref<Object> mObj_BoxDisable;
    Ref<Object> mObj_BoxParent;
};

// The end of a colosseum match: one end request for all its rounds, then the panel of the outcome.
class PopupColosseumResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupColosseumResult>& m);

    WindowResult<> Open(Shared<ColosseumBattleInfo> match);
    void OnBackButton() override {}
    void MoveToColosseumLobby();
    void MoveToMainLobby();
    // Another ranked match from round one, against a new opponent of the same nation choice.
    void OnClickBattleStart();

private:
    Routine CoEnd(Shared<ColosseumBattleInfo> match, bool won);
    Routine CoRematch();

    Ref<ColosseumLoseResult> mLoseResult;
    Ref<ColosseumWinResult> mWinResult;
    Ref<Object> mObj_PracticeWin;
    Ref<Object> mObj_PracticeLose;
    Ref<Object> mObj_Rematch;
    std::vector<Ref<Label>> mText_TicketPrices;
    Ref<PopupArenaLoading> mArenaLoading;
    bool mStarting = false;
    Shared<ColosseumBattleInfo> mMatch;
};
