#pragma once

#include "core/state/ClanWarData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class TeamSoulSlotList;

// A ready member whom the roster may name.
class ClanTeamSettingListCell : public Recycling::CellOf<Shared<ClanWarUserData>>
{
public:
    static void Describe(Members<ClanTeamSettingListCell>& m);

    void UpdateContent(const Shared<ClanWarUserData>& member) override;

private:
    Ref<TeamSoulSlotList> mTeam;
    Ref<Image> mImage_NationalFlag;
    Ref<Label> mText_Name;
    Ref<Label> mText_Power;
    Ref<Label> mText_LastPlay;
    Ref<Object> mObj_Select;
};

class ClanTeamSettingScrollView : public Recycling::RecyclingList<Shared<ClanWarUserData>>
{
};

// The clan's roster for the war: exactly as many ready members as the war asks for, picked one by one or in list
// order, and locked once submitted until the player changes it again.
class PopupClanTeamSetting : public PopupWindow<>
{
public:
    enum class ClanWarState
    {
        None,
        Ready,
        Complete,
    };
    enum class ClanWarringPopup
    {
        NotEnoughPeople,
        NotReadyState,
    };
    static constexpr int kListedLimit = 30;
    // The server expects this count whatever the roster's size.
    static constexpr int kSentUserCount = 10;

    static void Describe(Members<PopupClanTeamSetting>& m);

    void Open();
    void Close();
    void OnBackButton() override { Close(); }

    void SetClanWarUserId(bool add, int64_t userId, bool force);
    void OnclickedAutoSetting();
    void OnclickClanWarAttend();
    void OnclickedChangeClanWarSetting();

    ClanWarState State() const { return mClanState; }
    const std::vector<Shared<ClanWarUserData>>& Listed() const { return mlistUserData; }

private:
    void OnCreate() override;
    Routine CoOpen();
    Routine CoSubmit();
    void SetMainBtn();
    void SetClanAttendCnt();
    void Redraw();
    int PickedCount() const;
    static void Warn(ClanWarringPopup warning);

    Ref<ClanTeamSettingScrollView> mScrollView;
    Ref<Label> mText_PickedCount;
    Ref<Label> mText_ListedCount;
    Ref<Label> mText_State;
    Ref<Object> mObj_Submit;
    Ref<Object> mObj_Change;
    Ref<Label> mText_Countdown;
    Ref<Object> mObj_Empty;

    std::vector<Shared<ClanWarUserData>> mlistUserData;
    int mMaxMemberCnt = 1;
    ClanWarState mClanState = ClanWarState::Ready;
    ClanAttendData mClanattendData;
};
