#pragma once

#include "core/data/records/ItemProto.h"
#include "core/state/ItemData.h"
#include "ui/window/ResultWindow.h"

class Label;
class RewardScrollView;
class TextInput;

// Uses a chosen number of one item through the server; it answers true once the item was used. Its one use is the
// battle-point ticket.
class GeneralUseItemPopup : public PopupWindow<bool>
{
public:
    static constexpr int USE_MAX_COUNT = 10;
    static constexpr int kBattlePointTicket = ProtoData::SystemItemProto::BP_TICKET;

    static void Describe(Members<GeneralUseItemPopup>& m);

    // The scene's popup, made on first use.
    static Ref<GeneralUseItemPopup> Instance();
    bool IsUsing() const { return static_cast<bool>(mResult); }

    // With a ticket, offers to use some; without one, explains, and outside battle offers the store.
    WindowResult<bool> OpenUseBattlePointTicket(bool isBattle);
    // The single ticket stack, or null when there is none or more than one.
    static Shared<ItemData> GetBattlePointTicketItem();
    static int GetBattlePointTicketItemCount();
    static bool HasBattlePointTicket() { return GetBattlePointTicketItemCount() > 0; }

    WindowResult<bool> Open(Shared<ItemData> item, bool bCanControlQuantity, bool bSendUsePacket,
                            std::function<void(bool)> onComplete);
    void Close(bool result);
    void OnBackButton() override { Close(false); }

    void OnEndEditCount(std::string text);
    void OnIncreaseClicked();
    void OnDecreaseClicked();
    void OnClickMax();
    void OnClickMin();
    void OnConfirmClicked();

    int Quantity() const { return mQuantity; }

private:
    void OnCreate() override;
    void RefreshQuantity();
    Routine CoWaitOutAnimation(bool result);
    Routine CoWaitUseItem(Shared<ItemData> item, int count);

    std::function<void(bool)> mOnCompleteCallback;
    Ref<Label> mTitleText;
    Ref<Label> mTitleText2;
    Ref<Label> mContentsText;
    Ref<TextInput> mQuantityText;
    Ref<Object> mQuantityObj;
    Ref<RewardScrollView> mScrollView;
    Shared<ItemData> mItemData;
    int mQuantity = 1;
    int mHaveCount = 1;
    RoutineHandle mUsing;
    RoutineHandle mClosing;

    static inline Ref<GeneralUseItemPopup> sInstance;
};
