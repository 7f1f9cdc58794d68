#pragma once

#include "clans/war/OlderClanBattle.h"
#include "core/state/ClanWarData.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class TextInput;

// The time selector of a match request, shared by the dialog and the popup.
class ClanBattleTimeSelector : public Component
{
public:
    static void Describe(Members<ClanBattleTimeSelector>& m);

    int Hours() const { return mTimeCount; }
    void Set(int hours);
    void OnClickPlus() { Set(mTimeCount + 1); }
    void OnClickMinus() { Set(mTimeCount - 1); }
    void OnClickMin() { Set(ClanBattleHours::CLANBATTLE_MIN_TIME_HOUR); }
    void OnClickMax() { Set(std::numeric_limits<int>::max()); }
    void OnEndEditCount(std::string text) { Set(ClanBattleHours::Parse(text)); }

private:
    Ref<TextInput> mInput_Count;
    int mTimeCount = ClanBattleHours::CLANBATTLE_MIN_TIME_HOUR;
};

// Asks for a match; shows its selector and button only to a master or sub-master. Nothing opens it.
class PrepareClanBattleDialog : public DialogBase
{
public:
    static void Describe(Members<PrepareClanBattleDialog>& m);

    void Open();
    void Close() { SetActiveCanvas(false); }
    void OnClickBattle();
    void SetupMessages() {}

private:
    Routine CoMatch();

    Ref<ClanBattleTimeSelector> mSelector;
    Ref<Object> mObj_Controls;
};
