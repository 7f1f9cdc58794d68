/*
 * Declares the ranking page with its list and cell types, which share the RaidRankRow handle: the
 * page gives the rows to the scroll view, and a cell receives one of them through UpdateContent.
 */
#pragma once

#include "core/state/RaidData.h"
#include "core/state/RaidRankData.h"
#include "raids/PrepareRaidBattleDialog.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;

using RaidRankRow = Shared<RaidRankData>;

class PrepareRaidTabRankingScrollView : public Recycling::RecyclingList<RaidRankRow>
{
};

class PrepareRaidTabRankingListCell : public Recycling::CellOf<RaidRankRow>
{
public:
    static void Describe(Members<PrepareRaidTabRankingListCell>& m);

    void UpdateContent(const RaidRankRow& item) override;
    /* A reference to the cell's own handle: it is null until the first UpdateContent and changes
       with the next one. */
    const RaidRankRow& CurrentData() const { return mCurrentData; }

private:
    Ref<Label> mText_Rank;
    Ref<Image> mImage_Rank;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_UserName;
    Ref<Label> mText_Point;
    RaidRankRow mCurrentData;
};

class PrepareRaidTabRankingInfo : public PrepareRaidTabBase
{
public:
    static void Describe(Members<PrepareRaidTabRankingInfo>& m);

    using PrepareRaidTabBase::Open;
    void Open(const RaidRow& raid) override;
    void OnClickUserInfo(int index);

private:
    /* Takes the handle by value, so the raid stays alive while the routine waits. */
    Routine CoLoad(RaidRow raid);

    Ref<Label> mText_Rank;
    Ref<Image> mImage_Rank;
    Ref<Image> mImage_Nation;
    Ref<Label> mText_UserName;
    Ref<Label> mText_Point;
    Ref<PrepareRaidTabRankingScrollView> mScrollView;
    RaidRow mCurrentData;
};
