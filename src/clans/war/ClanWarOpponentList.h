#pragma once

#include "core/state/ClanWarData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Label;
class SoulSlot;

// A member of the matched clan, attacked while defences are left.
class ClanWarOppenentListCell : public Recycling::CellOf<Shared<ClanWarOppenentData>>
{
public:
    static void Describe(Members<ClanWarOppenentListCell>& m);

    void UpdateContent(const Shared<ClanWarOppenentData>& opponent) override;

private:
    Ref<SoulSlot> mLeaderSoul;
    std::vector<Ref<Object>> mObj_Defences;
    Ref<Label> mText_Power;
    // It taps the row, which attacks.
    Ref<Button> mButton_Attack;
};

class ClanWarOpponentScrollView : public Recycling::RecyclingList<Shared<ClanWarOppenentData>>
{
};
