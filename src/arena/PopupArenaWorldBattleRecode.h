/*
 * Declares the popup for a nation's battle record together with its list and the cell for one row.
 */
#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "core/state/ArenaRecords.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;

// One nation's wins and losses against another.
class ArenaWorldBattleRecordListCell : public Recycling::CellOf<Shared<WorldBattleRecordData>>
{
public:
    static void Describe(Members<ArenaWorldBattleRecordListCell>& m);

    // Called with a row to draw; the cell keeps no copy of it, only what it writes into its parts.
    void UpdateContent(const Shared<WorldBattleRecordData>& item) override;

private:
    Ref<Image> mImage_TargetNationMeIcon;
    Ref<Image> mImage_OhterNationIcon;
    Ref<Label> mText_WinPoint;
    Ref<Label> mText_LosePoint;
};

// Adds nothing to the list template, but gives this instance of it a plain class name that can be
// registered as a component.
class ArenaWorldBattleRecordScrollView : public Recycling::RecyclingList<Shared<WorldBattleRecordData>>
{
};

// One nation's record against every other, in the arena or the colosseum.
class PopupArenaWorldBattleRecode : public PopupWindow<>
{
public:
    static void Describe(Members<PopupArenaWorldBattleRecode>& m);

    WindowResult<> Open(SupportedCountry nation, bool isColosseum);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    Routine CoWaitForRecordDatas();

    Ref<ArenaWorldBattleRecordScrollView> mRecordScrollView;
    Ref<Image> mImage_TargetNation;
    Ref<Label> mText_Title;
    // Picks both the request and the title. Open sets it together with the nation before the
    // routine starts.
    bool mIsColosseum = false;
    SupportedCountry mCurrentNation = SupportedCountry::UNDEFINED;
};
