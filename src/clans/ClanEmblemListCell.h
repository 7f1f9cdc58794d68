/*
 * Declares the emblem cell, whose data is a plain emblem number, and the recycling list of such
 * numbers that the clan creation page fills.
 */
#pragma once

#include "ui/lists/RecyclingList.h"

class Image;

// One emblem of the ten.
class ClanEmblemListCell : public Recycling::CellOf<int>
{
public:
    static void Describe(Members<ClanEmblemListCell>& m);

    void UpdateContent(const int& emblem) override;
    void OnSelectionUpdate(int selected) override;
    int CurrentIndex = 0;

private:
    Ref<Image> mImage_Emblem;
    Ref<Object> mObj_Selected;
};

class ClanEmblemScrollView : public Recycling::RecyclingList<int>
{
};
