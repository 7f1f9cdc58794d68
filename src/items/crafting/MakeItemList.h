/*
 * Declares the row and the recycling list that show recipes, both typed on RecipeRef, so that rows
 * draw from a shared recipe and not from a copy.
 */
#pragma once

#include "core/data/records/RecipeProto.h"
#include "core/data/records/StageProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ItemData.h"
#include "net/messages/ItemMessages.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class ItemSlot;
class Label;

using RecipeRef = Shared<ProtoData::RecipeProto>;

// A recipe row.
class MakeItemListCell : public Recycling::CellOf<RecipeRef>
{
public:
    static void Describe(Members<MakeItemListCell>& m);

    void UpdateContent(const RecipeRef& recipe) override;
    // Expects 1 for the chosen row; other values hide the mark.
    void OnSelectionUpdate(int selected) override;

private:
    Ref<ItemSlot> mIconSlot;
    Ref<Label> mText_Name;
    Ref<Label> mText_MinLevel;
    Ref<Object> mObj_MinLevel;
    Ref<Object> mObj_Selected;
    Ref<Label> mText_RuneStar;
};

class MakeItemScrollView : public Recycling::RecyclingList<RecipeRef>
{
};
