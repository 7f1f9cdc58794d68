#pragma once

#include "core/state/ClanWarData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Label;

// One of the player's battles.
class ClanPersonalRecodeListCell : public Recycling::CellOf<Shared<ClanWarPersonalData>>
{
public:
    static void Describe(Members<ClanPersonalRecodeListCell>& m);

    void UpdateContent(const Shared<ClanWarPersonalData>& battle) override;

private:
    Ref<Label> mText_UserName;
    Ref<Label> mText_OtherName;
    // The first for a win, the second for a loss.
    std::vector<Ref<Object>> mObj_Results;
};

class ClanWarPersonalScrollView : public Recycling::RecyclingList<Shared<ClanWarPersonalData>>
{
};
