/*
 * Declares the row that shows one clan with its conditions, and the list view that holds such
 * rows.
 */
#pragma once

#include "core/state/ClanRecords.h"
#include "ui/lists/RecyclingList.h"

class Image;
class Label;

// A clan in the search and sent-request lists.
class ClanTabSearchListCell : public Recycling::CellOf<Shared<ClanListInfo>>
{
public:
    static void Describe(Members<ClanTabSearchListCell>& m);

    void UpdateContent(const Shared<ClanListInfo>& row) override;
    void OnClickInfo();
    void OnClickJoin();
    void OnClickCancel();

    // The row last given to UpdateContent; the click handlers send this Shared to the page, so it
    // must be set before a click can arrive.
    Shared<ClanListInfo> CurrentData;

private:
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_MasterUserName;
    Ref<Label> mText_ClanMemberCount;
    Ref<Label> mText_ArenaCondition;
    Ref<Label> mText_JoinWayCondition;
    Ref<Object> mButton_Join;
};

class ClanDataScrollView : public Recycling::RecyclingList<Shared<ClanListInfo>>
{
};
