#pragma once

#include "core/state/ClanWarData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Label;
class LoadingBase;
class TabGroup;
class TeamSoulSlotList;
class ClanWarOpponentScrollView;
class ClanWarMyClanScrollView;
class ClanWarPersonalScrollView;

// The clan war's battles: both clans' scores, the attacks left, the player's team and battles, the matched clan's
// members to attack and the player's own clan.
class PopupClanWarSetting : public PopupWindow<>
{
public:
    enum class ClanWarUserType
    {
        Oppnent,
        User,
    };

    static void Describe(Members<PopupClanWarSetting>& m);

    WindowResult<> Open();
    void Close();
    void OnBackButton() override { Close(); }
    void OnMainTabChanged(int index);

    // What a count shows; below 0 there is no war to count.
    static std::string CountText(int count);

private:
    void OnCreate() override;
    Routine CoOpen();
    Routine CoAttack(Shared<ClanWarOppenentData> opponent);
    Routine CoOpponents();
    Routine CoMembers();

    Ref<ClanWarOpponentScrollView> mOpponentList;
    Ref<ClanWarMyClanScrollView> mMemberList;
    Ref<ClanWarPersonalScrollView> mPersonalList;
    Ref<Object> mObj_EmptyHistory;
    // Why a list or a count is empty.
    Ref<Label> mText_EmptyOpponents;
    Ref<Label> mText_NoAttacks;
    Ref<Object> mOpponentContents;
    Ref<Object> mMemberContents;
    Ref<TeamSoulSlotList> mTeam;
    Ref<Label> mText_MyClanName;
    Ref<Label> mText_MyWin;
    Ref<Label> mText_MyLose;
    Ref<Label> mText_OtherClanName;
    Ref<Label> mText_OtherWin;
    Ref<Label> mText_OtherLose;
    std::vector<Ref<Object>> mObj_Attacks;
    Ref<TabGroup> mTabGroup;
    // The versus screen's template, copied for each attack.
    Ref<LoadingBase> mArenaLoading;
    ClanWarUserType mCurrentTab = ClanWarUserType::Oppnent;
};
