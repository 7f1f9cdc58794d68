/*
 * Declares the member page of the player's clan and the recycled cell that shows one ClanUserInfo.
 * The cell's click handlers take no argument and have its CurrentData to work from, while the
 * page's handlers of the same names receive the member explicitly.
 */
#pragma once

#include "clans/MainClanPanel.h"
#include "core/state/ClanData.h"
#include "ui/lists/RecyclingList.h"

class Image;
class Label;
class LeaderSoulSlot;

// A member of the player's clan, with the grade actions that the player may take on them.
class ClanTabMemberListCell : public Recycling::CellOf<Shared<ClanUserInfo>>
{
public:
    static void Describe(Members<ClanTabMemberListCell>& m);

    void UpdateContent(const Shared<ClanUserInfo>& member) override;
    void OnClickFire();
    void OnClickMandateSubMaster();
    void OnClickMandateMaster();
    void OnClickDegrade();

    // Cells are recycled, so this must follow each UpdateContent, or a click would act on the
    // member shown before.
    Shared<ClanUserInfo> CurrentData;

private:
    void OnOffObjects();

    Ref<LeaderSoulSlot> mLeaderSoulSlot;
    Ref<Label> mText_Name;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_LastLogin;
    Ref<Image> mImage_Tier;
    Ref<Label> mText_TierLevel;
    Ref<Label> mText_TierName;
    Ref<Label> mText_Grade;
    Ref<Image> mImage_Grade;
    // Expel, appoint as sub-master, hand the mastership over, dismiss a sub-master.
    std::vector<Ref<Object>> mObj_Master;
    std::vector<Ref<Object>> mObj_SubMaster;
    Ref<Object> mObjLoginCheck;
};

class ClanMemberScrollView : public Recycling::RecyclingList<Shared<ClanUserInfo>>
{
};

class ClanTabMember : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabMember>& m);

    using ClanTabBase::Open;
    // Overriding one Open would hide the base's other overloads; the using-declaration above keeps
    // them callable on this type.
    void Open(Rebuild rebuild) override;
    void OnClickMandateSubMaster(const Shared<ClanUserInfo>& member);
    void OnClickDegrade(const Shared<ClanUserInfo>& member);
    void OnClickMandateMaster(const Shared<ClanUserInfo>& member);
    void OnClickFire(const Shared<ClanUserInfo>& member);

private:
    Routine CoWaitForMemberList();
    // The Shared is taken by value, since the reference given to a handler may be gone once the
    // routine has been suspended.
    Routine CoWaitForChangeSubMaster(Shared<ClanUserInfo> member, int action);
    Routine CoWaitForChangeMaster(Shared<ClanUserInfo> member);
    Routine CoWaitForWithdrawMember(Shared<ClanUserInfo> member);

    Ref<Label> mText_MemberCount;
    Ref<ClanMemberScrollView> mScrollView;
};
