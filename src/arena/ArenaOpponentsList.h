/*
 * Declares the cell that draws one opponent and the scroll view that lists such cells, both
 * working on shared ArenaOpponentData rows. The cell's parts are bound by name in Describe and are
 * used without a null check, so they must be in place before UpdateContent runs.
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
class TeamSoulSlotList;

// One opponent to choose, with the outcome once fought; a fought one can no longer be chosen.
class ArenaOpponentsListCell : public Recycling::CellOf<Shared<ArenaOpponentData>>
{
public:
    static void Describe(Members<ArenaOpponentsListCell>& m);

    void UpdateContent(const Shared<ArenaOpponentData>& item) override;
    void OnOffDisable(bool won);
    void OnSelectionUpdate(int selected) override;

private:
    Ref<Image> mImage_NationIcon;
    Ref<Label> mText_UserName;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_Point;
    Ref<Label> mText_WinCount;
    Ref<Label> mText_LoseCount;
    Ref<Image> mImage_GradeIcon;
    Ref<Object> mObj_Selected;
    // Its parent is switched as well, which hides the outcome while the row has no result.
    Ref<Object> mObj_Win;
    Ref<Object> mObj_Lose;
    Ref<Button> mCurrentBtn;
    Ref<TeamSoulSlotList> mTeamSoulSlots;
};

class ArenaOpponentsScrollView : public Recycling::RecyclingList<Shared<ArenaOpponentData>>
{
};
