#pragma once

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
    static void Describe(Members<ColosseumMatchResultInfo>& m);

    void Setup(int round, bool won, const ColosseumBattleInfo& match);

private:
    Ref<Label> mText_Round;
    Ref<Label> mText_Result;
    Ref<Object> mObj_WinBack;
    Ref<Object> mObj_LoseBack;
    std::vector<Ref<SoulSlot>> mMySlots;
    std::vector<Ref<SoulSlot>> mOpponentSlots;
};

// The end of a colosseum match: one end request for all its rounds, then the rounds, the score and the box.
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

    Ref<Object> mObj_Result;
    Ref<Object> mObj_PracticeWin;
    Ref<Object> mObj_PracticeLose;
    Ref<Object> mObj_Rematch;
    std::vector<Ref<Label>> mText_TicketPrices;
    Ref<PopupArenaLoading> mArenaLoading;
    bool mStarting = false;
    Ref<Label> mText_Title;
    Ref<Label> mText_Score;
    Ref<Label> mText_Points;
    Ref<Image> mBoxIcon;
    std::vector<Ref<ColosseumMatchResultInfo>> mRounds;
    Shared<ColosseumBattleInfo> mMatch;
};
