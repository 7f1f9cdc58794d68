/*
 * Declares two popups that present crafting results: one for a single outcome, which answers with
 * a flag, and one that reveals a batch and answers nothing. The caller opens either with the data
 * to show and waits on the returned result. Both keep a little state that can be read while they
 * are open, such as the presentation on show or the running tally.
 */
#pragma once

#include "core/data/records/RecipeProto.h"
#include "core/data/records/StageProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ItemData.h"
#include "items/crafting/MakeItemList.h"
#include "net/messages/ItemMessages.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Animator;
class EquipSlot;
class InfoItemBase;
class ItemSlot;
class Label;

// The outcome of one make, or the card pieces of a card-piece recipe. It answers true when it was skipped.
class PopupMakeItemResultSingle : public PopupWindow<bool>
{
public:
    static void Describe(Members<PopupMakeItemResultSingle>& m);

    // The three counts only feed the tally labels, except that a recordCount above 1 makes the
    // popup skip itself without drawing the item.
    WindowResult<bool> Open(Enumerations::MakeItemType tab, const Shared<ItemData>& item, bool success,
                            int successCount, int failCount, int recordCount);
    WindowResult<bool> Open(Enumerations::MakeItemType tab, const CardData& pieces);
    void OnClickSkip() { Finish(true); }
    void Close() { Finish(false); }
    void OnBackButton() override { Close(); }

    // The presentation on show, or -1 before the first, after a failure and after closing.
    int CurrentIndex() const { return mCurrentIndex; }

private:
    void OnCreate() override;
    void Finish(bool skipped);
    void ShowPresentation(int index);
    Routine CoSkipSoon();

    // These three lists run in parallel: one index selects the presentation, its slot and its info
    // widget.
    std::vector<Ref<Object>> mItemKind;
    std::vector<Ref<ItemSlot>> mItemSlot;
    std::vector<Ref<InfoItemBase>> mItemInfo;
    Ref<Label> mText_Title;
    Ref<Label> mText_Success;
    Ref<Label> mText_Fail;
    Ref<Label> mText_TryCount;
    Ref<Label> mText_SuccessCount;
    Ref<Object> mObj_Skip;
    Ref<Label> mText_EtcInfo;
    Ref<Object> mObj_MakeFail;
    Ref<Animator> mAnimator_Success;
    Ref<Animator> mAnimator_Fail;
    int mCurrentIndex = -1;
};

// Reveals the outcome of several makes one by one. The places show the first records; the counts cover them all.
class PopupMakeItemResultMultiple : public PopupWindow<>
{
public:
    static void Describe(Members<PopupMakeItemResultMultiple>& m);

    // The tab does not affect what is shown.
    WindowResult<> Open(const NetworkMessages::MakeItemResponse& answer, Enumerations::MakeItemType tab);
    void Close();
    void OnBackButton() override { Close(); }

    // Both tallies grow during the reveal and are final only when IsRevealed is true; they restart
    // at zero with the next batch.
    int Successes() const { return mSuccesses; }
    int Failures() const { return mFailures; }
    bool IsRevealed() const { return mRevealed; }

private:
    Routine CoOpenItems(std::vector<NetworkMessages::MakeItemResponse::MakeResultItem> records);
    void SetProductionResultCount(int place, bool success, int records);

    // A place is one index across these three lists: its slot, its success mark and its failure
    // mark.
    std::vector<Ref<EquipSlot>> mEquipSlot;
    std::vector<Ref<Object>> mObj_Success;
    std::vector<Ref<Object>> mObj_Fail;
    Ref<Label> mText_Success;
    Ref<Label> mText_Fail;
    Ref<Label> mText_Try;
    Ref<Label> mText_More;
    int mSuccesses = 0;
    int mFailures = 0;
    bool mRevealed = false;
};
