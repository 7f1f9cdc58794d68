/*
 * Declares the management page together with its applicant list and the row used in it. The list
 * gives each row a shared applicant record, the row keeps it and hands it back to the page when a
 * button is pressed, and the page talks to the server.
 */
#pragma once

#include "clans/MainClanPanel.h"
#include "core/data/enums/SocialEnums.h"
#include "core/state/ClanRecords.h"
#include "ui/lists/RecyclingList.h"

class Button;
class DropDown;
class Image;
class Label;
class LeaderSoulSlot;

class ClanTabManagementApplyListCell : public Recycling::CellOf<Shared<ClanJoinWaitUserInfo>>
{
public:
    static void Describe(Members<ClanTabManagementApplyListCell>& m);

    void UpdateContent(const Shared<ClanJoinWaitUserInfo>& applicant) override;
    void OnClickAccept();
    void OnClickReject();

    // The applicant now shown in the row, replaced at each UpdateContent.
    Shared<ClanJoinWaitUserInfo> CurrentData;

private:
    Ref<LeaderSoulSlot> mLeaderSoulSlot;
    Ref<Label> mText_Name;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_LastLogin;
    Ref<Image> mImage_Tier;
    Ref<Label> mText_TierLevel;
    Ref<Label> mText_TierName;
};

// Adds nothing to its base, but gives the template a plain type of its own that can be registered
// as a component and referred to by the page.
class ClanTabManagementApplyScrollView : public Recycling::RecyclingList<Shared<ClanJoinWaitUserInfo>>
{
};

// Applicants, the joining conditions, and disbanding.
class ClanTabManagement : public ClanTabBase
{
public:
    // The right-hand figure of the applicant count: 7 applicants read "7/50".
    static constexpr int kMaxApplicants = 50;

    static void Describe(Members<ClanTabManagement>& m);

    using ClanTabBase::Open;
    void Open(Rebuild rebuild) override;
    void OnClickArenaGrade();
    void OnChangeArenaGrade(int tier);
    void OnClickJoinWay();
    void OnClickApplyManagement();
    void OnClickBreak();
    void OnClickAccept(const Shared<ClanJoinWaitUserInfo>& applicant);
    void OnClickReject(const Shared<ClanJoinWaitUserInfo>& applicant);

private:
    void OnCreate() override;
    Routine CoWaitForApplyData();
    Routine CoWaitForAnswer(Shared<ClanJoinWaitUserInfo> applicant, bool accept);
    Routine CoWaitForApplyClanInfo();
    Routine CoWaitForBreak();
    void ShowJoinWay();

    Ref<Label> mText_ApplyCount;
    Ref<ClanTabManagementApplyScrollView> mScrollView;
    Ref<Label> mText_ArenaGrade;
    Ref<Label> mText_JoinWay;
    Ref<Object> mObj_Break;
    Ref<Button> ButtonBreak;
    Ref<Object> mText_Empty;
    Ref<DropDown> mDropdown_ClanArenaGrade;
    // This and mCurrentJoinWay are the choices on display. Open resets them from the clan record,
    // so changes that were not applied are lost when the page opens again.
    Enumerations::ClanConditionArenaTier mCurrentArenaTier{};
    Enumerations::ClanConditionJoinWay mCurrentJoinWay = Enumerations::ClanConditionJoinWay::Approve;
};
