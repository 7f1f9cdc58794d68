#pragma once

#include "ui/window/ResultWindow.h"

class BattleGroup;
class Label;

// What ends a clan war battle: the result reported to the server, then the win or lose panel with the clan's tally so
// far. It leaves only by changing the scene: to the lobby, or back to the clan war.
class PopupClanBattleResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanBattleResult>& m);

    WindowResult<> Open(bool isWin, Shared<BattleGroup> battle);
    void OpenResultAni(bool isWin);
    void OnClickLobby();
    void OnClickClan();
    void OnClickBattleDetailInfo();
    void Close() {}
    void OnBackButton() override {}

private:
    Routine CoReport(bool isWin);

    Ref<Object> mObj_Win;
    Ref<Object> mObj_Lose;
    Ref<Label> mText_Tally;
    Shared<BattleGroup> mBattleGroup;
};
