#pragma once

#include "core/data/records/StoreProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/EventManager.h"
#include "core/state/MailData.h"
#include "store/summon/GachaCard.h"
#include "ui/window/ResultWindow.h"

class Animator;
class Button;
class Label;
class PaymentIconSlot;
class SummonStage;

// The cards of one answer: rune ids for a rune summon, else one entry per soul card.
struct GachaCards
{
    std::vector<int> Runes;
    std::vector<CardData> Souls;
};

// Buys one summon and turns its card when the player taps it.
class SingleRandomGachaPanel : public PanelWindow<>
{
public:
    enum class CardType
    {
        Soul,
        Rune
    };

    static void Describe(Members<SingleRandomGachaPanel>& m);

    // The ticket flag changes nothing.
    WindowResult<> Open(int storeId, bool isTicket = false);
    WindowResult<> Open(Shared<MailData> mail);
    void OnClickCard();
    void Close();
    // Only once the card is shown.
    void OnBackButton() override;

private:
    WindowResult<> OpenFor(Routine buying);
    Routine CoWaitBuy(int storeId);
    Routine CoWaitMail(Shared<MailData> mail);
    Routine CoPlaySummon(GachaCards cards);
    Routine CoOpenCard();
    void SetCardData(const GachaCards& cards);
    void OnActivated();
    void OnCreate() override;

    Ref<GachaCard> mCard;
    Ref<Animator> mMainAnimator;
    Ref<SummonStage> mStage;
    Ref<Object> mButton_Confirm;
    Ref<Object> mClickObj;

    CardType mCurrentType = CardType::Soul;
    std::vector<Shared<BaseSoulData>> mList_NewSoulData;
    // New souls waiting for a place in team "1"; they outlast the reveal.
    std::vector<Shared<BaseSoulData>> mNewSoulList;
    Shared<MailData> mMailData;
    RoutineHandle mFlow;
};

// Buys a summon of several cards and lays them out; also the tutorial's free summon, and a mail's summon.
class MultipleRandomGachaPanel : public PanelWindow<>
{
public:
    static void Describe(Members<MultipleRandomGachaPanel>& m);

    WindowResult<> Open(int storeId, EventDiscount discount);
    WindowResult<> Open(Shared<MailData> mail);
    WindowResult<> OpenTutoGacha();
    // The discount of the product that was bought, as its cell knew it.
    const EventDiscount& Discount() const { return eventDiscountInfo; }
    void OnClickItem(int index);
    void OnClickAllOpen();
    void OnClickRetry();
    void Close();
    void OnclickTutoRetry();
    void OnclickTutoSave();
    // Closes the tutorial's reveal without keeping its draw, and the summon store with it: the lobby takes the lesson
    // up again, and its draw shows the same souls.
    void OnclickTutoClose();
    // Only once every card is open.
    void OnBackButton() override;

    bool IsEveryCardOpen() const;
    int SlotCount() const { return static_cast<int>(mGachaInfo.size()); }

private:
    void OnCreate() override;
    void InitDatas();
    void BeginReveal(bool tutorial, bool hideButtons);
    Routine CoWaitBuy(int storeId);
    Routine CoWaitMail(Shared<MailData> mail);
    Routine CoTutorialDraw();
    Routine CoTutorialSave();
    Routine CoPlaySummon(bool tapSkips);
    Routine CoAnimatorPlaying();
    Routine CoOpenSlot(int index);
    Routine CoOpenAll();
    Routine CoRetry();
    void SetCardData(const GachaCards& cards);
    void ShowRetryPrice();
    // Of the product that paid for the draw; 0 for none.
    void ShowBalance(int paidId);
    void AfterCardOpened();
    void StopFlows();

    std::vector<Ref<GachaCard>> mGachaInfo;
    Ref<Animator> mMainAnimator;
    Ref<SummonStage> mStage;
    Ref<Button> mButton_Open;
    Ref<Object> mButton_Confirm;
    Ref<Object> mButton_Retry;
    Ref<Button> mButton_Gem;
    // What the player holds of what paid for the draw, on the gem button: its tickets, or else the gems.
    Ref<Label> mBalanceText;
    Ref<PaymentIconSlot> mBalanceIcon;
    Ref<Object> mButton_Skip;
    Ref<PaymentIconSlot> mRetryIcon;
    Ref<Label> mRetryPrice;
    Ref<Object> mObjNormalBtn;
    Ref<Object> mObjTutoBtn;
    Ref<Object> mObjTutoOpenBtn;

    int mShopProtoID = 0;
    EventDiscount eventDiscountInfo;
    GachaCard::Kind mCurrentType = GachaCard::Kind::Soul;
    Shared<MailData> mMailData;
    std::vector<Shared<BaseSoulData>> mList_NewSoulData;
    std::vector<Shared<BaseSoulData>> mNewSoulList;
    bool mIsOpenAll = false;
    bool mTutorialGacha = false;
    // The tutorial's next draw asks for other souls than the one shown.
    bool mRedraw = false;
    std::vector<RoutineHandle> mFlows;
};
