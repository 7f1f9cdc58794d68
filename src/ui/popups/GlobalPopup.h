#pragma once

#include "core/state/ItemRepresentation.h"
#include "ui/popups/ReusedPopup.h"

class Image;
class ItemSlot;
class Label;
class RewardScrollView;
class Toggle;
struct Sprite;

namespace ProtoData
{
struct ItemProto;
}

// What the global popup needs of the download puzzle. A component of the puzzle's template implements it.
class IDownloadPuzzle
{
public:
    virtual ~IDownloadPuzzle() = default;

    virtual void MakeExitBtn() = 0;
    virtual void StopMakeBlock() = 0;
    virtual int64_t PuzzleScore() const = 0;
};

// The popup that lives with the managers, above every scene. It also hosts the puzzle of a long download.
class GlobalPopupBase : public ReusedPopup
{
public:
    using Callback = std::function<void(bool yes)>;

    enum class ButtonState
    {
        Cancel,
        Yes,
        No
    };

    // A purchase that shows either the item to be had, or the name of what it is paid in.
    struct Purchase
    {
        std::string Title;
        std::string SecondTitle;
        std::string Contents;
        std::shared_ptr<Sprite> PriceIcon;
        Shared<ProtoData::ItemProto> RewardItem;
        std::string PriceName;
        std::string OwnedAmount;
        std::string Price;
        std::string Yes;
        std::string No;
        bool AllowsToolTip = true;
        bool AllowsBack = true;
    };

    static void Describe(Members<GlobalPopupBase>& m);

    bool IsUsing() const { return IsCanvasActive(); }
    // Resets the layout.
    void Init();

    WindowResult<bool> Open(std::string title, std::string contents, std::string yes, std::string no, bool allowsBack,
                            Callback callback = {}, bool showsPrice = false);
    WindowResult<bool> Open(std::string title, std::string contents, std::shared_ptr<Sprite> priceIcon,
                            std::string price, int yesId, int noId, bool allowsBack, Callback callback = {});
    // Its buttons are "Buy" and "Cancel", and the back key does what it did for the last opening.
    WindowResult<bool> Open(std::vector<ItemRepresentation> items, std::string title, std::string contents,
                            std::shared_ptr<Sprite> priceIcon, std::string price, Callback callback = {});
    WindowResult<bool> Open(const Purchase& purchase, Callback callback = {});
    // The count and the price come from the store table, whatever is passed.
    void OpenBuyTicket(int ticket, int limitPoint, int descIndex, int refillCost);
    void OpenTitleEffect();

    void Close(ButtonState reason) { CloseAnimated(reason == ButtonState::Yes); }
    void OnYesButton() { Close(ButtonState::Yes); }
    void OnNoButton() { Close(ButtonState::No); }

    // The result completes when the player leaves the puzzle, or at once when there is none to show.
    WindowResult<> MakeBlockGame();
    void MakeBundleExitBtn();
    void BlockGameExit();
    void DestroyBlockGame();

protected:
    void OnCreate() override;
    void OnUseEnded() override;

private:
    void SetTexts(const std::string& title, std::string contents, const std::string& yes, std::string no);
    void ShowRewardItem(const Purchase& purchase);
    WindowResult<bool> Present(Callback callback);
    Routine CoWaitForBuyTicket(int ticket, int descIndex);

    Ref<Object> mTitleObject, mTitleObject2, mObj_TitleEffect;
    Ref<Label> mTitleText, mTitle2Text, mContentsText;
    Ref<Object> mYesButtonObj, mNoButtonObj, mPriceButtonObj, mYesButtonObj2, mObj_CancelButton;
    Ref<Label> mYesButtonText, mNoButtonText, mPriceButtonText, mYesButton2PriceText, mYesButton2BuyText;
    Ref<Object> mObj_ItemPrice, mObj_ItemPrice2;
    Ref<Image> mImage_ItemIcon, mImage2_ItemIcon1, mImage2_ItemIcon2;
    Ref<Label> mText_ItemValue, mText_Price2Name, mText_Price2ValueLb;
    Ref<Object> mObj_itemRoot2;
    Ref<ItemSlot> mRewardItem;
    Ref<RewardScrollView> mScrollView;
    Ref<Toggle> mToggle_WinOpenOption;
    Ref<Label> mText_WinOpenOption;
    Ref<Object> mObjNewWindow, mObjOldWindow;

    Ref<Object> ObjBlockGame;
    WindowResult<> BlockGameResult;
    double playStartTime = 0;
};

// The one global popup of the run.
class GlobalPopupManagerNew : public GlobalPopupBase
{
public:
    // Resets the popup's layout, unless it is showing.
    static Ref<GlobalPopupManagerNew> Instance();

private:
    void OnCreate() override;

    static inline Ref<GlobalPopupManagerNew> sInstance;
};
