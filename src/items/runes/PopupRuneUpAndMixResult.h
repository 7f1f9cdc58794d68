/*
 * Declares the popup that both rune actions open after a successful request to show the rune they
 * produced.
 */
#pragma once

#include "core/state/ItemData.h"
#include "core/state/ItemRepresentation.h"
#include "items/ItemOpeners.h"
#include "items/widgets/ItemScrollView.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/tooltips/ToolTipSources.h"
#include "ui/window/ResultWindow.h"

class Animator;
class ItemSlot;
class Label;
class RuneInfo;

// The rune obtained by an upgrade or a mix.
class PopupRuneUpAndMixResult : public PopupWindow<>
{
public:
    static void Describe(Members<PopupRuneUpAndMixResult>& m);

    // Needs a non-null item; isUpgrade only picks the title. The returned result can be awaited by
    // callers that depend on the closing.
    WindowResult<> Open(const Shared<ItemData>& item, bool isUpgrade);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    void OnCreate() override;

    Ref<Label> mText_Title;
    Ref<RuneInfo> mInfo;
    Ref<ItemSlot> mSlotItems;
    Ref<Label> mText_ItemName;
    Ref<Animator> mAnimator;
};
