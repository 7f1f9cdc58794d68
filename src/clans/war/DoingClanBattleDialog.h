/*
 * Declares the dialog inside the clan battle window, with one block of widgets for each clan. Its
 * owner calls Open with the server's answer, and the battle button leads through OnClickBattle to
 * the request that starts the fight.
 */
#pragma once

#include "core/state/ClanWarData.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class LoadingBase;
class ClanBattleScrollView;

// Both clans, the battles so far and the player's one battle.
class DoingClanBattleDialog : public DialogBase
{
public:
    // Both sides use the same set of widgets, so one method can fill either.
    struct ClanInfo
    {
        Ref<Image> Image_Emblem;
        Ref<Label> Text_Level;
        Ref<Label> Text_Name;
        Ref<Label> Text_MasterName;
        Ref<Label> Text_Win;
        Ref<Label> Text_Lose;

        static void Describe(Members<ClanInfo>& m);
    };

    static void Describe(Members<DoingClanBattleDialog>& m);

    void Open(const NetworkMessages::ClanWarInfoResponse& info);
    void Close() { SetActiveCanvas(false); }
    void OnClickBattle();
    void SetupClan() {}

private:
    Routine CoBattle();
    void ShowClan(ClanInfo& block, const ClanData& clan, const std::string& master, int wins, int losses);

    ClanInfo mMyClan;
    ClanInfo mMatchClan;
    Ref<ClanBattleScrollView> mScrollView;
    // A template: each battle start instantiates a copy and leaves this one alone.
    Ref<LoadingBase> mArenaLoading;
    Ref<Button> mButton_Battle;
    Ref<Label> mText_BattleCount;
};
