/*
 * Declares a ranking's row and the recycling list that holds such rows, both working on shared
 * ArenaRankData records.
 */
#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/state/ArenaRecords.h"
#include "engine/runtime/Format.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class SoulSlot;
class TeamSoulSlotList;

// One player of a ranking.
class ArenaRankingListCell : public Recycling::CellOf<Shared<ArenaRankData>>
{
public:
    static void Describe(Members<ArenaRankingListCell>& m);

    void UpdateContent(const Shared<ArenaRankData>& item) override;
    // Null until UpdateContent has run for the first time, and afterwards the record shown last.
    const Shared<ArenaRankData>& RankData() const { return mData; }

private:
    std::vector<Ref<Object>> mObj_RankSprites;
    Ref<Label> mText_Rank;
    Ref<Image> mImage_Grade;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_Grade;
    Ref<Label> mText_Point;
    Ref<Label> mText_Name;
    Ref<Label> mText_Win;
    Ref<Label> mText_Lose;
    Ref<Image> mImage_NationFlag;
    // This and the next two are optional members: check them for null before use.
    Ref<TeamSoulSlotList> soulSlotList;
    Ref<SoulSlot> soulSlot;
    Ref<Object> mShiny;
    Shared<ArenaRankData> mData;
};

// Adds nothing to its base; it gives the list a concrete type that can be registered as a
// component.
class ArenaRankingScrollView : public Recycling::RecyclingList<Shared<ArenaRankData>>
{
};
