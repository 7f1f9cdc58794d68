/*
 * A popup with two matching sets of widgets, one for the current floor and one for the next, which
 * Open fills from a single row.
 */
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
class Label;

// The development's outcome: the old floor against the new one.
class PopupDispatchDevelopResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupDispatchDevelopResult>& m);

    // The row must not be empty: it is dereferenced for its type and rewards without a check.
    WindowResult<> Open(const DispatchRow& row);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    // Shown, like mObj_Arrow, when the type's level is above 0.
    Ref<Object> mCurrentFloor;
    Ref<Label> mText_CurrentTitle;
    Ref<Label> mText_CurrentDesc;
    std::vector<Ref<ItemSlot>> mCurrentItems;
    std::vector<Ref<Label>> mCurrentItemPercents;
    Ref<Label> mText_NextTitle;
    Ref<Label> mText_NextDesc;
    std::vector<Ref<ItemSlot>> mNextItems;
    std::vector<Ref<Label>> mNextItemPercents;
    Ref<Object> mObj_Arrow;
};
