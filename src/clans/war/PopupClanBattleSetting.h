/*
 * Declares a popup that pairs a time selector with a match request; Open, OnClickBattle and
 * CoMatch run in that order, and success closes it.
 */
#pragma once

#include "core/state/ClanWarData.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class ClanBattleTimeSelector;

class PopupClanBattleSetting : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanBattleSetting>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }
    void OnClickBattle();

private:
    Routine CoMatch();

    Ref<ClanBattleTimeSelector> mSelector;
};
