/*
 * Declares the popup that lists the arena's tier scores, whose result is a bool.
 */
#pragma once

#include "core/data/enums/ArenaEnums.h"
#include "core/state/ArenaRecords.h"
#include "engine/runtime/Format.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Label;

// The points at which each tier and level begins.
class PopupArenaTierInfo : public PopupWindow<bool>
{
public:
    // Upper limit of levels filled per tier, even if a layout binds more labels.
    static constexpr int GRADE_MAX_COUNT = 3;

    static void Describe(Members<PopupArenaTierInfo>& m);

    WindowResult<bool> Open();
    // Closing always answers false, and the back key takes the same way.
    void Close() { CloseWindow(false); }
    void OnBackButton() override { Close(); }
    static std::string GetStringData(int value) { return Format("{0}P", value); }

private:
    void SetDatas();

    Ref<Label> mText_DiamondPoint;
    std::vector<Ref<Label>> mText_PlatinumPoints;
    std::vector<Ref<Label>> mText_GoldPoints;
    std::vector<Ref<Label>> mText_SilverPoints;
    std::vector<Ref<Label>> mText_BronzePoints;
    Ref<Label> mText_IronPoint;
};
