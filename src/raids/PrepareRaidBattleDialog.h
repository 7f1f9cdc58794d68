/*
 * Ties a set of interchangeable tab pages to one chosen raid. The dialog keeps the row given to
 * Open and hands it to the page being shown, through the virtual Open that pages override. Most
 * click handlers only start a private routine, which then waits for a popup, another window or a
 * server reply.
 */
#pragma once

#include "core/state/RaidData.h"
#include "core/state/RaidRankData.h"
#include "raids/RaidBossList.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class PopupRaidResult;
class PrepareRaidBattleDialog;
class SkillSlot;
class TabGroup;
class TeamSoulSlotList;

// A page of the preparation dialog.
class PrepareRaidTabBase : public DialogBase
{
public:
    // By default the raid is dropped and the page is merely shown, so a page that displays raid
    // data has to override this overload.
    virtual void Open(const RaidRow& raid) { Open(); }
    virtual void Open() { SetActiveCanvas(true); }
    virtual void Close() { SetActiveCanvas(false); }
};

// Before a raid battle: the boss, the team and its leader skill, the entries, and the sweep and the call for help.
class PrepareRaidBattleDialog : public DialogBase
{
public:
    enum class RaidTabType
    {
        BossInfo,
        Ranking
    };

    static void Describe(Members<PrepareRaidBattleDialog>& m);

    void Open(const RaidRow& raid, int freeTickets);
    void Close();
    void RefreshTeamInfo(int teamIndex);
    void OnValueChangedTab(int index);
    void OnClickBattleRaid();
    void OnClickSweepRaid();
    void OnClickTeamSettingButton();
    void OnClickSupport();
    void BuyRaidTicket();

private:
    Routine CoWaitForTeamSetting();
    Routine CoBattleStart();
    Routine CoSweep();
    Routine CoSupport();
    // On false the player has already been given the reason, as a toast or as the ticket popup.
    bool CanEnter();

    Ref<Label> mText_TitleName;
    Ref<Image> mImage_TopIcon;
    Ref<Image> mImage_BossIllust;
    Ref<TeamSoulSlotList> mTeamSoulSlots;
    Ref<TabGroup> mTeamTabs;
    Ref<SkillSlot> mLeaderSkillSlot;
    Ref<Label> mText_LeaderSkillDescription;
    std::vector<Ref<PrepareRaidTabBase>> mRaidTabInfo;
    Ref<TabGroup> mTabGroup;
    Ref<Button> mButton_Sweep;
    Ref<Button> mButton_FriendOpen;
    Ref<PopupRaidResult> mRaidResult;
    Ref<Label> mText_FreeTickCount;
    Ref<Label> mText_TickCount;
    RaidRow mCurrentData;
    // Counts from 0; the start request and the team lookup add 1.
    int mCurrentTeamIndex = 0;
};
