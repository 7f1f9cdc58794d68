#pragma once

#include "core/data/enums/StoreEnums.h"
#include "core/state/ItemRepresentation.h"
#include "ui/format/TextOrId.h"
#include "ui/popups/ReusedPopup.h"

class Label;
class PriceInfo;
class RewardScrollView;
class TextButton;
class Toggle;
struct Sprite;

// The popup for messages, questions and small rewards. Open it, then chain what it should show:
//   const auto answer = PopupManager::Instance()->Open().SetSampleYesNo(title, question).AsyncResult();
class PopupBase : public ReusedPopup
{
public:
    static void Describe(Members<PopupBase>& m);

    PopupBase& Open(bool ani = true);
    PopupBase& OpenReward(bool ani = true);
    // Hides every part, and lets the back key close the popup.
    void Init();

    PopupBase& SetTitle(TextOrId title);
    PopupBase& SetContents(TextOrId contents);
    PopupBase& SetYes(TextOrId label);
    PopupBase& SetNo(TextOrId label);
    // Both buttons, with their usual labels.
    PopupBase& SetBasicButton();
    // The same under the usual title.
    PopupBase& SetBasicPopup();
    // A notice with one button.
    PopupBase& SetSample(TextOrId title, TextOrId contents);
    PopupBase& SetSampleYesNo(TextOrId title, TextOrId contents);
    PopupBase& SetPrice(Enumerations::StorePaymentType type, std::string price, int subType = 0);
    PopupBase& SetPrice(std::shared_ptr<Sprite> icon, std::string price);
    PopupBase& SetItem(const ItemRepresentation& item) { return SetItem(std::vector{item}); }
    PopupBase& SetItem(std::vector<ItemRepresentation> items);
    // Only after `OpenReward`.
    PopupBase& SetRewardItem(const ItemRepresentation& item) { return SetRewardItem(std::vector{item}); }
    PopupBase& SetRewardItem(std::vector<ItemRepresentation> items);
    // Shows the option toggle, in the state in which it was left.
    PopupBase& SetToggle(bool enabled);
    PopupBase& OnToggle(std::function<void(bool)> callback);
    PopupBase& ReceiveBackButton(bool enabled);

    // Runs with the answer once the popup has closed.
    PopupBase& OnComplete(std::function<void(bool)> callback);
    // These run in the frame of the tap.
    void OnResult(std::function<void()> confirm, std::function<void()> cancel = {});
    WindowResult<bool> AsyncResult() { return mResult.Renew(); }

    // Without the animation only the result is told, not the callbacks.
    void Close(bool result, bool ani = true);
    void OnYesButton();
    void OnNoButton();
    void OnToggleButton(bool isOn);

    // Offers the ticket for gems. The count and the price come from the store table, whatever is passed.
    void OpenBuyTicket(int ticket, int limitPoint, int descIndex, int refillCost);

protected:
    void OnUseEnded() override;

    Ref<Object> mBaseWindow;
    Ref<Object> mRewardWindow;
    Ref<Label> mTitleText;
    Ref<Label> mContentsText;
    Ref<Object> mItemRoot;
    Ref<RewardScrollView> mScrollView;
    Ref<PriceInfo> mPriceInfo;
    Ref<Toggle> mToggleButton;
    Ref<TextButton> mYesButton;
    Ref<TextButton> mNoButton;

private:
    void Press(bool answer, std::function<void()> callback);
    Routine CoBuyTicket(int ticket, int descIndex);

    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    std::function<void(bool)> mOnToggle;
    bool isReward = false;
};

namespace PopupExtension
{
inline WindowResult<bool> Open(PopupBase& popup, bool ani = true)
{
    return popup.AsyncResult();
}
} // namespace PopupExtension
