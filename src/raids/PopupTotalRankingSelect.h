#pragma once

#include "core/state/ArenaRecords.h"
#include "core/state/ClanData.h"
#include "raids/RaidStore.h"
#include "ui/window/DialogBase.h"

// A choice between the ranking boards; no screen opens it.
class PopupTotalRankingSelect : public PopupWindow<>
{
public:
    static void Describe(Members<PopupTotalRankingSelect>& m);

    WindowResult<> Open() { return OpenWindow(); }
    void Close() { CloseWindow(); }
    void OnClickTotalRanking() {}
    void OnClickPickRanking();
};
