/*
 * Declares the row and the scrolling list for the member tab of the total ranking. The row keeps
 * no member data after UpdateContent and has no action of its own. The list is a plain
 * RecyclingList under its own type.
 */
#pragma once

#include "clans/raid/ClanRaidRankings.h"
#include "core/state/ClanData.h"
#include "core/state/RaidRankData.h"
#include "raids/widgets/PopupRaidRankingScrollView.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class LeaderSoulSlot;

// A member of the player's clan by their clan raid points this season.
class PopupClanRaidTotalMemberRankingListCell : public Recycling::CellOf<Shared<ClanMemberData>>
{
public:
    static void Describe(Members<PopupClanRaidTotalMemberRankingListCell>& m);

    void UpdateContent(const Shared<ClanMemberData>& member) override;

private:
    RankParts mRank;
    Ref<LeaderSoulSlot> mLeaderSoul;
    Ref<Label> mText_Name;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_LastLogin;
    Ref<Image> mImage_Tier;
    Ref<Label> mText_TierLevel;
    Ref<Label> mText_TierName;
    Ref<Label> mText_Grade;
    Ref<Label> mText_Point;
};

class PopupClanRaidTotalMemberRankingScrollView : public Recycling::RecyclingList<Shared<ClanMemberData>>
{
};
