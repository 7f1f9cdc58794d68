/*
 * Declares the row and the scrolling list of the nation ranking; the list adds nothing to its
 * base, and the behaviour sits in the row.
 */
#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/state/ArenaRecords.h"
#include "engine/runtime/Format.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;

// One nation of the nation ranking, which the player may pick as the target; the any-nation row picks none.
class ArenaWorldRankingListCell : public Recycling::CellOf<Shared<ArenaRankData>>
{
public:
    static void Describe(Members<ArenaWorldRankingListCell>& m);

    void UpdateContent(const Shared<ArenaRankData>& item) override;
    void UpdateContents();
    void UpdateRandomContents();
    void OnClickStartBattle();
    void OnclickBattleInfo();

private:
    SupportedCountry SelectedNation() const;

    std::vector<Ref<Object>> rankSprites;
    Ref<Label> rankText;
    Ref<Image> nationFlag;
    Ref<Label> nationName;
    Ref<Label> winCount;
    Ref<Label> loseCount;
    Ref<Button> battleStartBtn;
    Ref<Object> objSelectBackGround;
    // Null until UpdateContent or UpdateRandomContents has run, so the click handlers test it
    // first. Shared with whoever supplied the record, except for the blank one the any-nation row
    // makes itself.
    Shared<ArenaRankData> _rankData;
};

class ArenaWorldRankingScrollView : public Recycling::RecyclingList<Shared<ArenaRankData>>
{
};
