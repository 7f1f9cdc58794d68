#pragma once

#include "core/state/ItemRepresentation.h"
#include "ui/lists/RecyclingList.h"

class ItemSlot;
class Label;

// An entry of a stage's reward lists: what was won, whether it is the first clear's, and the monthly pass whose extra
// it is (0 for none, 1 the normal pass, 2 the premium one).
struct StageItemRepresentation
{
    ItemRepresentation Representation;
    bool IsFirstReward = false;
    int mUserType = 0;
};

class StageRewardListCell : public Recycling::CellOf<StageItemRepresentation>
{
public:
    static void Describe(Members<StageRewardListCell>& m);

    void UpdateContent(const StageItemRepresentation& item) override;

private:
    Ref<ItemSlot> mRewardSlot;
    Ref<Object> mFirstRewardMark;
    Ref<Object> mObj_CardPiece;
    Ref<Label> mText_TotalCardPiece;
    Ref<Object> mObj_CardPieceFirstRewrad;
    Ref<Object> mObjVip;
    Ref<Object> mObjVVip;
    Ref<Object> mObjBoth;
};

class StageRewardScrollView : public Recycling::RecyclingList<StageItemRepresentation>
{
public:
    // A row that fits stands in the middle, and a longer one scrolls from its start; its cells then arrive one after
    // another.
    void ShowRowInTurn(std::vector<StageItemRepresentation> items, float delay = 0);
};

// The monthly passes' extra rewards of a stage.
class StageMonthRewardScrollView : public Recycling::RecyclingList<StageItemRepresentation>
{
};
