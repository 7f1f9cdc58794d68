/*
 * Declares the page that searches for clans and asks to join one; its cells call OnClickInfo and
 * OnClickJoin with the row they show.
 */
#pragma once

#include "clans/MainClanPanel.h"
#include "core/data/enums/SocialEnums.h"
#include "core/state/ClanRecords.h"

class ClanDataScrollView;
class DropDown;
class Label;
class PopupClanInfo;

class ClanTabSearch : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabSearch>& m);

    using ClanTabBase::Open;
    void Open(Rebuild rebuild) override;
    void OnValueEndEditClanName(std::string text);
    void OnClickArenaGrade();
    void OnClickDropDownArenaRank(int tier);
    void OnClickJoinWay();
    void OnClickRecommend();
    void OnClickSearch();
    void OnClickInfo(const Shared<ClanListInfo>& row);
    void OnClickJoin(const Shared<ClanListInfo>& row);

private:
    void OnCreate() override;
    Routine CoRecommend();
    Routine CoSearch();
    Routine CoJoin(Shared<ClanListInfo> row);
    Routine CoRefreshInfo(Shared<ClanListInfo> row);
    void ShowRows(std::vector<Shared<ClanListInfo>> rows);

    Ref<Label> mText_ArenaGrade;
    Ref<Label> mText_JoinWay;
    Ref<DropDown> mDropdown_ClanArenaGrade;
    Ref<ClanDataScrollView> mScrollView;
    Ref<Object> mText_Empty;
    Ref<PopupClanInfo> mClanInfo;
    /* Stored when the name edit ends and read by CoSearch; while it is empty, the tier and joining
       way below select the clans. */
    std::string mLastInputClanName;
    Enumerations::ClanConditionArenaTier mCurrentArenaTier{};
    /* Agrees with the label that OnCreate sets, CLAN_CREATE_CONDITION_APPROVE, so a new default
       has to change both. */
    Enumerations::ClanConditionJoinWay mCurrentJoinWay = Enumerations::ClanConditionJoinWay::Approve;
};
