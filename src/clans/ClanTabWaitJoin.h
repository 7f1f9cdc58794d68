/*
 * Declares the page for the one join request that awaits an answer.
 */
#pragma once

#include "clans/MainClanPanel.h"
#include "core/state/ClanRecords.h"

class ClanDataScrollView;
class PopupClanInfo;

// The pending request to join.
class ClanTabWaitJoin : public ClanTabBase
{
public:
    static void Describe(Members<ClanTabWaitJoin>& m);

    using ClanTabBase::Open;
    void Open() override;
    void OnClickClanInfo(const Shared<ClanListInfo>& row);
    void OnClickCancel(const Shared<ClanListInfo>& row);

private:
    Routine CoShow();
    Routine CoCancel(Shared<ClanListInfo> row);

    // Gets a single row or stays hidden, since the player's clan record describes one clan.
    Ref<ClanDataScrollView> mScrollView;
    Ref<PopupClanInfo> mClanInfo;
    Ref<Object> mText_Empty;
};
