/*
 * Runs the two summon reveals, one with a single card and one with a row of them. Each opens its
 * window at once, sends a request for a purchase, a mail or the lesson's draw, and deals the cards
 * from the answer before the summon clip plays. Taps then turn the cards, and new souls wait in a
 * list until their popup announces them. The running routines are kept in mFlow or mFlows so that
 * Close can stop them, and mResult is completed when the reveal ends. A failed summon request
 * closes the window.
 */
#include "store/summon/GachaRevealPanels.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AttributionHelper.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/Lessons.h"
#include "core/state/UserData.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "net/NetworkManager.h"
#include "net/messages/MailMessages.h"
#include "net/messages/OfferMessages.h"
#include "net/messages/StoreMessages.h"
#include "shell/ShellOpeners.h"
#include "souls/SoulOpeners.h"
#include "store/StoreOpeners.h"
#include "store/summon/SummonRules.h"
#include "store/summon/SummonStage.h"
#include "store/summon/SummonStorePanel.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/PaymentIconSlot.h"

REGISTER_COMPONENT(SingleRandomGachaPanel);
REGISTER_COMPONENT(MultipleRandomGachaPanel);

using Enumerations::StoreGoodsType;
using Enumerations::StorePaymentType;
using Glow = GachaCard::Glow;

using OptionalParts::Show;

namespace
{
constexpr const char* kSummonClip = "PopupRandomGacha";
constexpr float kAnnounceDelay = 0.5f;
constexpr int kHighRuneLevel = 4;
constexpr int kFiveStars = 5;
// The cards' place on the stage, and in the lesson's draw, smaller and lower, where they leave the stage's top to the
// lesson's words about them.
constexpr float kCardsY = 24;
constexpr float kLessonCardsY = -26;
constexpr float kLessonCardsScale = 0.8f;

// Read from the game settings, so the grades that count as high move with that value; the rune
// levels below are fixed.
int HighGrade()
{
    return DataManager::GameSettings().StandardHighGrade;
}

// The summon kind of a store id, for the analytics: its attribution occasion and its event.
void ReportSummon(int storeId)
{
    struct Kind
    {
        const char* Occasion;
        const char* Event;
    };
    static const Kind kRuneTen{"summon10_rune", "Nbuy_summon10_rune_user"};
    static const Kind kRuneOne{"summon1_rune", "Nbuy_summon1_rune_user"};
    static const Kind kRuneFree{"summon_rune_free", "Nbuy_summon_rune_free_user"};
    static const Kind kSoulTen{"summon10_soul", "Nbuy_summon10_soul_user"};
    static const Kind kSoulOne{"summon1_soul", "Nbuy_summon1_soul_user"};
    static const Kind kSoulFree{"summon_soul_free", "Nbuy_summon_soul_free_user"};
    // Several store ids share one kind: 1 and 135 both report "summon10_rune". An id that is not
    // listed here reports nothing.
    static const std::map<int, const Kind*> kKinds{
        {1, &kRuneTen}, {135, &kRuneTen}, {2, &kRuneOne}, {137, &kRuneOne}, {3, &kRuneFree},
        {4, &kSoulTen}, {134, &kSoulTen}, {5, &kSoulOne}, {136, &kSoulOne}, {6, &kSoulFree}};
    if (const Kind* kind = ValueOr(kKinds, storeId, nullptr))
    {
        AttributionHelper::TrackEvent(AttributionHelper::TokenOf(kind->Occasion));
        AnalyticsHelper::LogCustomEvent(kind->Event);
    }
}

GachaCards CardsOf(const NetworkMessages::ShopBuyResponse& answer)
{
    return {.Runes = answer.ShowRunes(), .Souls = answer.ModifiedCardPieces};
}

// The hub is checked before its store panel is asked for, and a panel that is not there is passed
// over.
void RefreshStore()
{
    if (ShellOpeners::HasHub())
    {
        if (const Ref<SummonStorePanel> store = StoreOpeners::SummonPanel())
            store->Refresh();
    }
}

// The soul glows by its grade around the high grade; the rune by its level.
Glow SingleSoulGlow(int grade)
{
    const int high = HighGrade();
    return grade == high - 1 ? Glow::Low : grade == high ? Glow::Middle : grade == high + 1 ? Glow::High : Glow::None;
}

// Levels 1 to 3 glow Low, 4 Middle and 5 to 7 High; a level outside 1 to 7 gives None.
Glow RuneGlow(int level)
{
    return level >= 1 && level <= 3   ? Glow::Low
           : level == 4               ? Glow::Middle
           : level >= 5 && level <= 7 ? Glow::High
                                      : Glow::None;
}

// Uses fixed grades instead of the high grade from the settings: 1 and below is Low, 2 is Middle,
// 3 and above is High. It never gives None.
Glow MultiSoulGlow(int grade)
{
    return grade <= 1 ? Glow::Low : grade == 2 ? Glow::Middle : Glow::High;
}

// The high back starts at the high grade, the long turn one grade above it. With a high grade of
// 3, a soul of grade 3 has the high back and the short turn, and one of grade 4 has both the high
// back and the long turn.
void SetCard(GachaCard& card, const SummonStage& stage, const CardData& soul)
{
    const int grade = SummonRules::SoulGrade(soul.SkinID);
    const bool high = grade >= HighGrade();
    card.SetSoul(soul.SkinID, soul.GetCount,
                 stage.SpriteOf(high ? CardIconType::SoulHighGrade : CardIconType::SoulLowGrade), high,
                 grade > HighGrade());
}

// Level 4 brings the high back with the short turn; from level 5 on the long turn is used as well.
void SetCard(GachaCard& card, const SummonStage& stage, int runeId)
{
    const int level = SummonRules::RuneLevel(runeId);
    const bool high = level >= kHighRuneLevel;
    card.SetRune(runeId, stage.SpriteOf(high ? CardIconType::RuneHighGrade : CardIconType::RuneLowGrade), high,
                 level >= kFiveStars);
}

// How brightly a card shines among the others: by the soul's own grade, or the rune's level.
Glow LightOf(const GachaCard& card)
{
    return card.CardKind() == GachaCard::Kind::Soul ? MultiSoulGlow(SummonRules::SoulGrade(card.SoulID()))
                                                    : RuneGlow(SummonRules::RuneLevel(card.RuneID()));
}

// The light of the summon takes the colour of its best card.
void PrepareStage(SummonStage& stage, GachaCard::Kind kind, const std::vector<Ref<GachaCard>>& cards)
{
    // The maximum relies on Glow being declared from the faintest to the brightest. Empty places
    // are skipped, and with no card at all the light stays None.
    Glow best = Glow::None;
    for (const Ref<GachaCard>& card : cards)
    {
        if (card->HasCard())
            best = std::max(best, LightOf(*card));
    }
    stage.Prepare(kind, best);
}

// A card of the highest grade has a moment of its own.
void GreetIfHighest(SummonStage& stage, const GachaCard& card)
{
    if (LightOf(card) == Glow::High)
        stage.Crown(card.Name());
}

Routine CoAnnounce(Shared<BaseSoulData> soul)
{
    co_await PopupManager::NewSoulOpener(std::move(soul));
}

// A soul at level 1 and its first grade, as the card shows it. The popups work out its battle power, which needs its
// skills.
Shared<BaseSoulData> FreshSoul(const ProtoData::SoulProto& proto)
{
    return MakeShared<BaseSoulData>(BaseSoulData{.Level = 1,
                                                 .Grade = proto.iDefaultGrade,
                                                 .ProtoID = proto.ID,
                                                 .PassiveProtoID = proto.iPassive,
                                                 .Skills = {proto.iSkillID01, proto.iSkillID02}});
}

// Takes the first entry of this soul out of the list, so that one entry is announced once. If a
// soul is listed twice, the first call takes one entry and the second call the other. Null means
// that the card's soul is not, or no longer, waiting to be announced.
Shared<BaseSoulData> TakeNewSoul(std::vector<Shared<BaseSoulData>>& list, int soulId)
{
    const auto found = std::ranges::find_if(list, [&](const auto& soul) { return soul->ProtoID == soulId; });
    if (found == list.end())
        return nullptr;
    Shared<BaseSoulData> soul = *found;
    list.erase(found);
    return soul;
}
} // namespace

// The single reveal.

void SingleRandomGachaPanel::Describe(Members<SingleRandomGachaPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mCard)).Field(NAMED(mMainAnimator)).Field(NAMED(mButton_Confirm));
    m.Field(NAMED(mStage)).Optional(NAMED(mClickObj)).Action(NAMED(OnClickCard)).Action(NAMED(Close));
}

void SingleRandomGachaPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    mCard->Clicked.Subscribe(this, [this] { OnClickCard(); });
    // The clip's object stays inactive until CoPlaySummon has a card to show.
    mMainAnimator->Owner().SetActive(false);
}

WindowResult<> SingleRandomGachaPanel::Open(int storeId, bool)
{
    return OpenFor(CoWaitBuy(storeId));
}

WindowResult<> SingleRandomGachaPanel::Open(Shared<MailData> mail)
{
    mMailData = mail;
    return OpenFor(CoWaitMail(std::move(mail)));
}

// Shared by the store and the mail: only the routine that fetches the card differs. The card is
// emptied before that routine is started, because the routine deals the new one into the same
// place.
WindowResult<> SingleRandomGachaPanel::OpenFor(Routine buying)
{
    const WindowResult<> result = OpenWindow();
    Show(mClickObj, true);
    mCard->Reset();
    mFlow = Start(std::move(buying));
    SoundManager::Instance()->PlayBgSound(BgmSoundType::Gacha, true, 1.0f);
    Show(mButton_Confirm, false);
    return result;
}

Routine SingleRandomGachaPanel::CoWaitBuy(int storeId)
{
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ShopBuyRequest{.ItemID = storeId, .PlatformID = ShellOpeners::PlatformStoreName()},
        {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
    {
        // Nothing can be shown: the player is not left before a card that never comes.
        Close();
        co_return;
    }
    ReportSummon(storeId);
    const auto merged = request.Result().Apply();
    // The same souls go into two lists. This one feeds the popups and is replaced by each
    // purchase; the other feeds the first team, is appended to, and is emptied when CoOpenCard
    // hands it on.
    mList_NewSoulData = merged.list_NewSouls;
    std::ranges::copy(merged.list_NewSouls, std::back_inserter(mNewSoulList));
    co_await CoPlaySummon(CardsOf(request.Result()));
}

Routine SingleRandomGachaPanel::CoWaitMail(Shared<MailData> mail)
{
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ReceiveMailRequest{.MailID = mail->ID},
                                                                {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
    {
        Close();
        co_return;
    }
    // Souls from a mail are only queued for their popup; they are not added to the list for the
    // first team.
    mList_NewSoulData = request.Result().Apply().List_NewSouls;
    // The local mail is marked only after the server has agreed, so after a failed request it
    // still counts as not received.
    mail->RewardReceived = true;
    mail->ReceiveDate = DateTime::UtcNow();
    co_await CoPlaySummon({.Runes = request.Result().ShowRunes, .Souls = request.Result().ModifiedCardPieces});
}

Routine SingleRandomGachaPanel::CoPlaySummon(GachaCards cards)
{
    // The card is dealt before the clip's object becomes active, so the clip starts on the new
    // card. The lock is held until the clip has finished.
    SetCardData(cards);
    const ScopeGuard locked = ScopedLock();
    const Ref<Animator> animator = mMainAnimator;
    animator->Owner().SetActive(true);
    animator->Play(kSummonClip, 0);
    co_await Until([animator] { return animator->IsFinished(); });
}

void SingleRandomGachaPanel::SetCardData(const GachaCards& cards)
{
    // Any rune in the answer makes this a rune reveal; the souls are looked at only when there are
    // no runes.
    mCurrentType = cards.Runes.empty() ? CardType::Soul : CardType::Rune;
    // There is one place, and each call writes to it, so with several entries the last one stays.
    if (mCurrentType == CardType::Soul)
    {
        for (const CardData& soul : cards.Souls)
            SetCard(*mCard, *mStage, soul);
    }
    else
    {
        for (const int rune : cards.Runes)
            SetCard(*mCard, *mStage, rune);
    }
    // The light and the waiting glow read what SetCard stored, so they come after the card is
    // dealt.
    PrepareStage(*mStage, mCurrentType == CardType::Soul ? GachaCard::Kind::Soul : GachaCard::Kind::Rune, {mCard});
    mCard->ShowDefaultEffect();
}

void SingleRandomGachaPanel::OnClickCard()
{
    // A tap counts only for a dealt, closed card that is not already turning: while the answer is
    // awaited there is no card, and during the turn the button is locked.
    if (!mCard->HasCard() || mCard->IsOpen() || !mCard->CardButton()->Interactable)
        return;
    Show(mClickObj, false);
    mFlow = Start(CoOpenCard());
}

// Turns the card, then crowns it, then announces a new soul. The confirm button comes after the
// popup has been awaited, and filling the first team comes last.
Routine SingleRandomGachaPanel::CoOpenCard()
{
    if (mCurrentType == CardType::Rune)
    {
        const int level = SummonRules::RuneLevel(mCard->RuneID());
        co_await mCard->CoOpen(RuneGlow(level), level >= kFiveStars);
        GreetIfHighest(*mStage, *mCard);
    }
    else
    {
        const int grade = SummonRules::SoulGrade(mCard->SoulID());
        co_await mCard->CoOpen(SingleSoulGlow(grade), grade > HighGrade());
        GreetIfHighest(*mStage, *mCard);
        // ShowsPieces is true only once the card is open, so this has to follow CoOpen.
        mStage->ShowPiecesLegend(mCard->ShowsPieces());
        if (const Shared<BaseSoulData> soul = TakeNewSoul(mList_NewSoulData, mCard->SoulID()))
        {
            co_await Seconds(kAnnounceDelay);
            co_await CoAnnounce(soul);
        }
    }
    Show(mButton_Confirm, true);
    // The list is emptied as it is handed over, so the same souls are not used to fill the team
    // again by a later reveal.
    if (!mNewSoulList.empty() && GameInstance::GameSave().AutoTeamSetting)
        co_await SummonRules::CoFillFirstTeam(std::exchange(mNewSoulList, {}));
}

void SingleRandomGachaPanel::OnBackButton()
{
    // The back button does nothing until the card has been turned, so a summon cannot be left
    // unseen.
    if (mCard->IsOpen())
        Close();
}

// Stops the flow first, so that nothing goes on dealing or turning the card while it is reset.
// Without a pending result the window counts as closed already, and the music, the chat request
// and the store's refresh are not repeated.
void SingleRandomGachaPanel::Close()
{
    mFlow.Stop();
    if (!mResult)
        return;
    UntrackWindow();
    SetCanvasVisible(false);
    mMainAnimator->Owner().SetActive(false);
    mCard->Reset();
    mList_NewSoulData.clear();
    // mResult is emptied before Done runs, so a Close reached from within Done finds no result and
    // returns.
    std::exchange(mResult, {}).Done();
    NetworkManager::RequestPendingSystemChatMessages();
    SoundManager::Instance()->PlayBgSound(BgmSoundType::Lobby, true, 1.0f);
    RefreshStore();
}

// The multi reveal.

void MultipleRandomGachaPanel::Describe(Members<MultipleRandomGachaPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mGachaInfo)).Field(NAMED(mMainAnimator)).Field(NAMED(mStage));
    m.Field(NAMED(mButton_Open));
    m.Field(NAMED(mButton_Confirm)).Field(NAMED(mButton_Retry)).Field(NAMED(mButton_Gem)).Field(NAMED(mButton_Skip));
    m.Field(NAMED(mRetryIcon)).Field(NAMED(mRetryPrice)).Optional(NAMED(mBalanceText)).Optional(NAMED(mBalanceIcon));
    m.Optional(NAMED(mObjNormalBtn)).Optional(NAMED(mObjTutoBtn)).Optional(NAMED(mObjTutoOpenBtn));
    m.Action(NAMED(OnClickItem)).Action(NAMED(OnClickAllOpen)).Action(NAMED(OnClickRetry)).Action(NAMED(Close));
    m.Action(NAMED(OnclickTutoRetry)).Action(NAMED(OnclickTutoSave)).Action(NAMED(OnclickTutoClose));
}

void MultipleRandomGachaPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // Each place reports its own index, which is captured by value and later picks the card in
    // OnClickItem.
    for (int index = 0; index < SlotCount(); ++index)
        mGachaInfo[index]->Clicked.Subscribe(this, [this, index] { OnClickItem(index); });
    InitDatas();
}

// Clears the stage between reveals. SetCardData fills only as many places as there are cards, so
// without this a place could keep a card of the last reveal.
void MultipleRandomGachaPanel::InitDatas()
{
    mMainAnimator->Owner().SetActive(false);
    for (const Ref<GachaCard>& card : mGachaInfo)
        card->Reset();
}

// Sets the window to its state before the cards arrive: the confirm, retry and open buttons
// hidden, the gem button locked, and the skip hint shown. One window serves the lesson and
// ordinary summons, so scale and position are written in both cases: 0.8 at -26 for the lesson, 1
// at 24 otherwise.
void MultipleRandomGachaPanel::BeginReveal(bool tutorial, bool hideButtons)
{
    mTutorialGacha = tutorial;
    if (const Ref<Object> cards = Owner().FindDeep("Cards"))
    {
        cards->SetLocalScale(Vec3(tutorial ? kLessonCardsScale : 1.f));
        cards->Get<UiRect>()->SetAnchoredPosition({0, tutorial ? kLessonCardsY : kCardsY});
    }
    Show(mObjNormalBtn, !tutorial);
    Show(mObjTutoBtn, false);
    mIsOpenAll = false;
    Show(Ref<Object>(mButton_Open->Owner()), false);
    Show(mButton_Confirm, false);
    Show(mButton_Retry, false);
    mButton_Gem->Interactable = false;
    Show(mButton_Skip, true);
    SoundManager::Instance()->PlayBgSound(BgmSoundType::Gacha, true, 1.0f);
    if (!hideButtons)
        return;
    // The summon clip deals the cards and brings their buttons in.
    for (const Ref<GachaCard>& card : mGachaInfo)
        card->SetButtonVisible(false);
}

// Two routines run side by side. CoWaitBuy fetches and deals the cards, while CoAnimatorPlaying
// waits for the clip's end and then brings in the open button. The store id is kept before they
// start, because CoWaitBuy reads it back once the answer is there.
WindowResult<> MultipleRandomGachaPanel::Open(int storeId, EventDiscount discount)
{
    eventDiscountInfo = discount;
    mMailData = nullptr;
    const WindowResult<> result = OpenWindow();
    mShopProtoID = storeId;
    BeginReveal(false, true);
    ShowBalance(storeId);
    mFlows = {Start(CoWaitBuy(storeId)), Start(CoAnimatorPlaying())};
    return result;
}

// A mail has no intro watcher, so the open button stays hidden and its cards are turned one by
// one. Keeping mMailData set is what hides the retry button at the end.
WindowResult<> MultipleRandomGachaPanel::Open(Shared<MailData> mail)
{
    eventDiscountInfo = EventDiscount::Empty();
    mMailData = mail;
    const WindowResult<> result = OpenWindow();
    BeginReveal(false, false);
    ShowBalance(0);
    mFlows = {Start(CoWaitMail(std::move(mail)))};
    return result;
}

// The lesson's reveal: after the clip CoAnimatorPlaying turns every card by itself and shows the
// lesson's own buttons.
WindowResult<> MultipleRandomGachaPanel::OpenTutoGacha()
{
    eventDiscountInfo = EventDiscount::Empty();
    mMailData = nullptr;
    const WindowResult<> result = OpenWindow();
    BeginReveal(true, true);
    Show(mObjNormalBtn, false);
    mFlows = {Start(CoTutorialDraw()), Start(CoAnimatorPlaying())};
    return result;
}

Routine MultipleRandomGachaPanel::CoWaitBuy(int storeId)
{
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::ShopBuyRequest{.ItemID = storeId, .PlatformID = ShellOpeners::PlatformStoreName()},
        {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
    {
        Close();
        co_return;
    }
    for (const Shared<BaseSoulData>& soul : request.Result().Apply().list_NewSouls)
    {
        // Only souls of grade 3 and above are announced and offered to the first team; one of
        // grade 2 simply shows on its card.
        if (soul->Grade > 2)
        {
            mList_NewSoulData.push_back(soul);
            mNewSoulList.push_back(soul);
        }
    }
    SetCardData(CardsOf(request.Result()));
    // Drawn a second time because the purchase has changed what the player holds.
    ShowBalance(storeId);
    // From here on the id is that of the product a retry buys. It has to change before
    // ShowRetryPrice, which reads it for the icon and the price.
    mShopProtoID = SummonRules::RetryProduct(*DataManager::Stores()[mShopProtoID])->ID;
    ShowRetryPrice();
    co_await CoPlaySummon(true);
}

Routine MultipleRandomGachaPanel::CoWaitMail(Shared<MailData> mail)
{
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::ReceiveMailRequest{.MailID = mail->ID},
                                                                {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
    {
        Close();
        co_return;
    }
    std::ranges::copy(request.Result().Apply().List_NewSouls, std::back_inserter(mList_NewSoulData));
    mail->RewardReceived = true;
    mail->ReceiveDate = DateTime::UtcNow();
    SetCardData({.Runes = request.Result().ShowRunes, .Souls = request.Result().ModifiedCardPieces});
    co_await CoPlaySummon(false);
}

// Draws the lesson's cards without applying anything to the player's data; that happens in
// CoTutorialSave, once the draw is accepted. The popups therefore get souls built by FreshSoul
// from the table.
Routine MultipleRandomGachaPanel::CoTutorialDraw()
{
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::RequestTutorialGacha{.Itemid = SummonRules::kTutorialSummon,
                                              .Redraw =
                                                  std::exchange(mRedraw, false) ? std::optional(true) : std::nullopt},
        {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
    {
        Close();
        co_return;
    }
    GachaCards cards;
    for (const NetworkMessages::TutoSoulCardData& card : request.Result().ListTutoSoulCard)
    {
        cards.Souls.push_back({.SkinID = card.proto_id, .Count = card.count, .GetCount = card.count});
        const auto soul = DataManager::Souls().Find(card.proto_id);
        // The same bound as for a purchase: grade 3 and above gets a popup.
        if (soul && soul->iDefaultGrade >= 3)
            mList_NewSoulData.push_back(FreshSoul(*soul));
    }
    SetCardData(cards);
    co_await CoPlaySummon(true);
}

// Plays the clip under a lock and then lights the closed cards. With tapSkips, a press or a held
// finger moves the clip to its end; a mail's clip runs its full length.
Routine MultipleRandomGachaPanel::CoPlaySummon(bool tapSkips)
{
    const ScopeGuard locked = ScopedLock();
    const Ref<Animator> animator = mMainAnimator;
    animator->Owner().SetActive(true);
    // From its start: the last reveal left it at its end, and the cards' buttons come in only as it plays.
    animator->Play(kSummonClip, 0);
    if (tapSkips)
        co_await Seconds(0.5f);
    // The intro watcher starts it too; a mail's reveal has none.
    animator->SetEnabled(true);
    // Playing from 1 puts the clip at its end, so after a tap the loop stops at its next check.
    while (animator->NormalizedTime() < 1)
    {
        const Input& input = Input::Instance();
        if (tapSkips && (input.IsPointerPressed() || input.IsPointerHeld()))
            animator->Play(kSummonClip, 1);
        co_await NextFrame();
    }
    Show(mButton_Skip, false);
    // Places without a card are skipped by ShowDefaultEffect itself.
    for (const Ref<GachaCard>& card : mGachaInfo)
        card->ShowDefaultEffect();
}

// Watches the intro and prepares what the player may press after it. It runs next to the request,
// so it may be waiting before there are any cards.
Routine MultipleRandomGachaPanel::CoAnimatorPlaying()
{
    co_await Seconds(0.5f);
    const Ref<Animator> animator = mMainAnimator;
    animator->Speed = 1;
    animator->SetEnabled(true);
    Show(mButton_Skip, true);
    // The clip's object becomes active only when CoPlaySummon has dealt the cards. Testing for
    // that as well makes the wait cover the server's answer, so the open button cannot appear
    // before the cards.
    co_await Until([animator] { return animator->Owner().IsActiveInScene() && animator->IsFinished(); });
    animator->SetEnabled(false);
    Show(mButton_Skip, false);
    Show(Ref<Object>(mButton_Open->Owner()), true);
    if (!mTutorialGacha)
        co_return;
    Show(mObjTutoBtn, true);
    // In the lesson the cards are turned without a tap, so its open button is hidden and the
    // turning starts here.
    Show(mObjTutoOpenBtn, false);
    OnClickAllOpen();
}

void MultipleRandomGachaPanel::SetCardData(const GachaCards& cards)
{
    mCurrentType = cards.Runes.empty() ? GachaCard::Kind::Soul : GachaCard::Kind::Rune;
    const size_t count = mCurrentType == GachaCard::Kind::Soul ? cards.Souls.size() : cards.Runes.size();
    // Checked before the first card is dealt, so an answer that is too long leaves the places
    // untouched: 11 cards for 10 places would throw. With fewer cards the remaining places stay
    // empty.
    if (count > mGachaInfo.size())
        throw std::length_error(Format("{0} cards for {1} places", count, mGachaInfo.size()));
    for (size_t index = 0; index < count; ++index)
    {
        if (mCurrentType == GachaCard::Kind::Soul)
            SetCard(*mGachaInfo[index], *mStage, cards.Souls[index]);
        else
            SetCard(*mGachaInfo[index], *mStage, cards.Runes[index]);
    }
    // Needs all cards dealt, as the stage takes the light of the best one.
    PrepareStage(*mStage, mCurrentType, mGachaInfo);
}

// Shows what the product is paid with: tickets for a ticket product, gems for everything else. An
// id that the store table does not hold also shows gems.
void MultipleRandomGachaPanel::ShowBalance(int paidId)
{
    const UserData& user = *DataManager::UserData();
    const ProtoData::StoreProto* paid =
        DataManager::Stores().ContainsKey(paidId) ? DataManager::Stores()[paidId].get() : nullptr;
    const bool tickets = paid && paid->Payment_Type == StorePaymentType::FreeTicket;
    if (mBalanceIcon)
        mBalanceIcon->Setup(tickets ? StorePaymentType::FreeTicket : StorePaymentType::Gem,
                            paid && paid->Goods_Type == StoreGoodsType::GACHA_SOUL ? 0 : 1);
    if (mBalanceText)
        mBalanceText->SetText(InterfaceUtility::FormatCurrency(tickets ? int64_t{SummonRules::TicketCount(*paid)}
                                                                       : int64_t{user.CashGem} + user.BonusGem));
}

void MultipleRandomGachaPanel::ShowRetryPrice()
{
    // Expects mShopProtoID to hold the retry product already, as CoWaitBuy sets it.
    const auto twin = DataManager::Stores()[mShopProtoID];
    mRetryIcon->Setup(twin->Payment_Type, twin->Goods_Type == StoreGoodsType::GACHA_SOUL ? 0 : 1);
    mRetryPrice->SetText(InterfaceUtility::FormatCurrency(SummonRules::PriceOf(*twin)));
}

// A place without a card is never open, so this turns true only when every place holds a turned
// card.
bool MultipleRandomGachaPanel::IsEveryCardOpen() const
{
    return std::ranges::all_of(mGachaInfo, [](const Ref<GachaCard>& card) { return card->IsOpen(); });
}

void MultipleRandomGachaPanel::OnClickItem(int index)
{
    const Ref<GachaCard> card = mGachaInfo.at(index);
    if (!card->HasCard())
        return;
    // A tap has two meanings. Until all cards are open it turns a closed one; afterwards it shows
    // the soul of a soul card, while a turned rune card does nothing.
    if (card->CardKind() == GachaCard::Kind::Soul && IsEveryCardOpen())
    {
        const auto proto = DataManager::Souls()[card->SoulID()];
        SoulOpeners::OpenSoulCard(FreshSoul(*proto));
        return;
    }
    if (!card->IsOpen() && card->CardButton()->Interactable)
        mFlows.push_back(Start(CoOpenSlot(index)));
}

// Turns one card, for a single tap as well as for the turning of all. The routine ends in
// AfterCardOpened, which checks whether it was the last one.
Routine MultipleRandomGachaPanel::CoOpenSlot(int index)
{
    const Ref<GachaCard> card = mGachaInfo.at(index);
    mButton_Open->Interactable = false;
    if (card->CardKind() == GachaCard::Kind::Rune)
    {
        const int level = SummonRules::RuneLevel(card->RuneID());
        co_await card->CoOpen(RuneGlow(level), level >= kFiveStars);
        GreetIfHighest(*mStage, *card);
    }
    else
    {
        const int grade = SummonRules::SoulGrade(card->SoulID());
        co_await card->CoOpen(MultiSoulGlow(grade), grade > HighGrade());
        GreetIfHighest(*mStage, *card);
        // Read after the turn: if all cards are being opened by then, the soul stays in the list
        // and CoOpenAll announces it. Otherwise it is announced here, and the buttons wait until
        // the popup has closed.
        if (!mIsOpenAll)
        {
            if (const Shared<BaseSoulData> soul = TakeNewSoul(mList_NewSoulData, card->SoulID()))
            {
                co_await Seconds(kAnnounceDelay);
                co_await CoAnnounce(soul);
            }
        }
    }
    AfterCardOpened();
}

void MultipleRandomGachaPanel::AfterCardOpened()
{
    mButton_Open->Interactable = true;
    const bool allOpen = IsEveryCardOpen();
    Show(mButton_Confirm, allOpen);
    // A retry buys a product again, so it is offered neither for a mail nor in the lesson.
    Show(mButton_Retry, allOpen && !mMailData && !mTutorialGacha);
    mButton_Gem->Interactable = allOpen;
    // The legend waits for the last card and then appears if at least one card shows a piece
    // count.
    mStage->ShowPiecesLegend(
        allOpen && std::ranges::any_of(mGachaInfo, [](const Ref<GachaCard>& card) { return card->ShowsPieces(); }));
    if (allOpen)
    {
        Show(Ref<Object>(mButton_Open->Owner()), false);
        // A turned card takes taps again: it shows its soul.
        for (const Ref<GachaCard>& card : mGachaInfo)
            card->CardButton()->Interactable = true;
    }
}

void MultipleRandomGachaPanel::OnClickAllOpen()
{
    mFlows.push_back(Start(CoOpenAll()));
}

// Starts the turn of each closed card at once, waits for the last, and then announces the new
// souls one after another. Souls of cards that were turned singly before have already left the
// list and are not announced again.
Routine MultipleRandomGachaPanel::CoOpenAll()
{
    mIsOpenAll = true;
    const Ref<Button> retry = mButton_Retry->Get<Button>();
    // The retry stays locked until the popups and the team are done, since CoRetry clears the list
    // that the loop below works through.
    retry->Interactable = false;
    Show(Ref<Object>(mButton_Open->Owner()), false);
    for (int index = 0; index < SlotCount(); ++index)
    {
        const Ref<GachaCard> card = mGachaInfo[index];
        if (card->HasCard() && !card->IsOpen())
            mFlows.push_back(Start(CoOpenSlot(index)));
        card->HideGenerateEffect();
    }
    const Ref<Object> confirm = mButton_Confirm;
    // AfterCardOpened shows the confirm button only when every card is open, so its appearance
    // marks the end of all the turns.
    co_await Until([confirm] { return confirm->IsActive(); });
    co_await Seconds(kAnnounceDelay);
    if (mCurrentType == GachaCard::Kind::Soul)
    {
        while (!mList_NewSoulData.empty())
        {
            const Shared<BaseSoulData> soul = mList_NewSoulData.front();
            // Taken out before the wait, so the loop holds no position in the list while the popup
            // is open. If the list is emptied meanwhile, the loop simply ends.
            mList_NewSoulData.erase(mList_NewSoulData.begin());
            co_await CoAnnounce(soul);
        }
    }
    // Left out in the lesson, whose souls are not the player's until the draw is accepted.
    if (!mTutorialGacha && !mNewSoulList.empty() && GameInstance::GameSave().AutoTeamSetting)
        co_await SummonRules::CoFillFirstTeam(std::exchange(mNewSoulList, {}));
    retry->Interactable = true;
}

void MultipleRandomGachaPanel::OnClickRetry()
{
    mFlows.push_back(Start(CoRetry()));
}

Routine MultipleRandomGachaPanel::CoRetry()
{
    const auto twin = SummonRules::RetryProduct(*DataManager::Stores()[mShopProtoID]);
    // If the player declines, nothing has been touched yet and the finished reveal stays as it is.
    if (!co_await SummonRules::CoConfirm(twin))
        co_return;
    mList_NewSoulData.clear();
    mMailData = nullptr;
    // The finished reveal completes its own result before Open asks for a new one, so whoever
    // waited for the first summon is not kept waiting through the second.
    std::exchange(mResult, {}).Done();
    InitDatas();
    // Past its end the store's discount is none for the retry as well.
    Open(twin->ID, SummonRules::RunningDiscount(twin->ID));
}

// Throws the lesson's draw away and asks for another. The flows are stopped before the cards are
// reset, so that no turn or popup of the old draw goes on over the new one.
void MultipleRandomGachaPanel::OnclickTutoRetry()
{
    mList_NewSoulData.clear();
    mMailData = nullptr;
    StopFlows();
    if (mResult)
        std::exchange(mResult, {}).Done();
    InitDatas();
    UntrackWindow();
    // Set before the opening, because CoTutorialDraw reads it when it builds its request.
    mRedraw = true;
    OpenTutoGacha();
}

// Leaves the lesson's draw without accepting it, and then steps back out of the summon store too.
void MultipleRandomGachaPanel::OnclickTutoClose()
{
    Close();
    if (ShellOpeners::HasHub())
    {
        if (const Ref<SummonStorePanel> store = StoreOpeners::SummonPanel())
            store->OnBackButton();
    }
}

void MultipleRandomGachaPanel::OnclickTutoSave()
{
    mFlows.push_back(Start(CoTutorialSave()));
}

// Accepts the draw shown last. The steps are ordered: the server accepts, the answer is applied,
// the lesson's progress is saved, and only then does the window close.
Routine MultipleRandomGachaPanel::CoTutorialSave()
{
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestGachaAccept{}, {.Background = true});
    co_await request;
    // After a failure the window stays open with its cards, so the player can press save again.
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    Lessons& tutorial = *Lessons::Instance();
    co_await tutorial.SaveToServer(TUTORIAL_TARGET::OPEN_GACHASOUL);
    Close();
    if (ShellOpeners::HasHub())
    {
        if (const Ref<SummonStorePanel> store = StoreOpeners::SummonPanel())
            store->OnBackButton();
    }
    // The next lesson starts only after the reveal and the store have been told to close, and only
    // if it is still available.
    if (tutorial.CheckTutorialAvailable(TUTORIAL_TARGET::FIRST_LOGIN))
        tutorial.StartTutorial(TUTORIAL_TARGET::FIRST_LOGIN);
}

void MultipleRandomGachaPanel::OnBackButton()
{
    // While the reveal is pending and a card is still closed, the back button is ignored.
    if (!IsEveryCardOpen() && mResult)
        return;
    if (mTutorialGacha)
        OnclickTutoClose();
    else
        Close();
}

void MultipleRandomGachaPanel::StopFlows()
{
    // The list is detached before the first Stop, so mFlows is already empty while the old handles
    // are worked through.
    for (const RoutineHandle& flow : std::exchange(mFlows, {}))
        flow.Stop();
}

// Stops the flows before anything is cleared, so no routine deals or turns cards on the emptied
// stage. It can also run without a pending result: only Done depends on one, and the rest of the
// cleanup is done in either case.
void MultipleRandomGachaPanel::Close()
{
    StopFlows();
    UntrackWindow();
    SetCanvasVisible(false);
    mList_NewSoulData.clear();
    mMailData = nullptr;
    if (mResult)
        std::exchange(mResult, {}).Done();
    InitDatas();
    NetworkManager::RequestPendingSystemChatMessages();
    SoundManager::Instance()->PlayBgSound(BgmSoundType::Lobby, true, 1.0f);
    RefreshStore();
}
