#pragma once

#include "core/state/ClanWarData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class LoadingBase;
class SoulSlot;
class TabGroup;
class TeamSoulSlotList;

// A member of the matched clan, attacked while defences are left.
class ClanWarOppenentListCell : public Recycling::CellOf<Shared<ClanWarOppenentData>>
{
public:
    static void Describe(Members<ClanWarOppenentListCell>& m);

    void UpdateContent(const Shared<ClanWarOppenentData>& opponent) override;

private:
    Ref<SoulSlot> mLeaderSoul;
    std::vector<Ref<Object>> mObj_Defences;
    Ref<Label> mText_Power;
    // It taps the row, which attacks.
    Ref<Button> mButton_Attack;
};

class ClanWarOpponentScrollView : public Recycling::RecyclingList<Shared<ClanWarOppenentData>>
{
};

// A member of the player's clan with the defences left.
class ClanWarMyClanAttListCell : public Recycling::CellOf<Shared<ClanWarUserData>>
{
public:
    static void Describe(Members<ClanWarMyClanAttListCell>& m);

    void UpdateContent(const Shared<ClanWarUserData>& member) override;
    void OnClickUserinfo();

private:
    Ref<SoulSlot> mFirstSoul;
    std::vector<Ref<Object>> mObj_Defences;
    Ref<Label> mText_Power;
    Ref<Label> mText_Name;
    Shared<ClanWarUserData> mData;
};

// A member of the player's clan with the whole team; tapping opens the member's information.
class ClanWarMyClanListCell : public Recycling::CellOf<Shared<ClanWarUserData>>
{
public:
    static void Describe(Members<ClanWarMyClanListCell>& m);

    void UpdateContent(const Shared<ClanWarUserData>& member) override;
    void OnClickUserinfo();

private:
    Ref<TeamSoulSlotList> mTeam;
    Ref<Image> mImage_NationalFlag;
    Ref<Label> mText_Name;
    Shared<ClanWarUserData> mData;
};

class ClanWarMyClanScrollView : public Recycling::RecyclingList<Shared<ClanWarUserData>>
{
};

// One of the player's battles.
class ClanPersonalRecodeListCell : public Recycling::CellOf<Shared<ClanWarPersonalData>>
{
public:
    static void Describe(Members<ClanPersonalRecodeListCell>& m);

    void UpdateContent(const Shared<ClanWarPersonalData>& battle) override;

private:
    Ref<Label> mText_UserName;
    Ref<Label> mText_OtherName;
    // The first for a win, the second for a loss.
    std::vector<Ref<Object>> mObj_Results;
};

class ClanWarPersonalScrollView : public Recycling::RecyclingList<Shared<ClanWarPersonalData>>
{
};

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
