#pragma once

#include "core/data/records/DispatchProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DispatchData.h"
#include "core/state/ItemData.h"
#include "social/dispatch/DispatchList.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class ItemSlot;
class StageResultSoulSlot;
class Label;

// What a finished dispatch paid: the items, a bonus line and the souls with their experience.
class PopupDispatchResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupDispatchResult>& m);

    // Gems come as a balance, not as an item: `gems` is what the dispatch paid of them.
    WindowResult<> Open(const ItemMap& items, const std::vector<Shared<BaseSoulData>>& souls, int exp,
                        const DispatchRow& baseRow, int gems = 0);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }
    // The single reward's count above the base row's.
    static int BonusOf(const ItemMap& items, const DispatchRow& baseRow);

private:
    std::vector<Ref<ItemSlot>> mItems;
    std::vector<Ref<StageResultSoulSlot>> mResultSoulSlots;
    Ref<Label> mText_ContentsText;
};
