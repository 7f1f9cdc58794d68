/*
 * Plays the summon store through its screen: the tests tap named paths, let seconds run and
 * compare what the client holds with what the server loads. A usual path opens the store, notes
 * the holdings, buys from a product's cell, turns the cards, confirms the reveal and compares
 * again. The fixture's helpers build on one another, from a product ID to its cell's path and from
 * there to a price or a purchase. Staged answers, refusals and discounts have to be in place
 * before the tap or the opening that uses them. The closing fixture follows the summon lesson from
 * the lobby instead.
 */
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/EventManager.h"
#include "core/state/UserData.h"
#include "core/text/LocalizationBase.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/drive/ScreenReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"
#include "net/NetworkManager.h"
#include "net/messages/Merges.h"
#include "net/messages/OfferMessages.h"
#include "net/messages/UserMessages.h"
#include "store/StoreOpeners.h"
#include "store/summon/GachaRevealPanels.h"
#include "store/summon/SummonRules.h"
#include "store/summon/SummonStorePanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "tutorial/TutorialManager.h"
#include "ui/format/NumberFormats.h"
#include "ui/widgets/PaymentIconSlot.h"

namespace
{
using DevServer::Fault;

constexpr int kSoulTen = 4, kSoulOne = 5, kSoulFree = 6, kRuneFree = 3;

// What a fresh load says of the player, beside what the client holds.
struct Holdings
{
    // Paid and bonus gems are added up, so 30 paid and 70 bonus gems compare equal to 100 bonus
    // gems.
    int Gems = 0;
    int Gold = 0;
    int SoulTickets = 0;
    int RuneTickets = 0;
    std::set<int> Souls;
    std::map<int, int> Pieces;
    std::vector<int> FirstTeam;
    int64_t RuneItems = 0;

    static Holdings Of(const UserData& user)
    {
        Holdings held{.Gems = user.CashGem + user.BonusGem,
                      .Gold = user.Gold,
                      .SoulTickets = user.GetSoulTicketCount(),
                      .RuneTickets = user.GetRuneTicketCount()};
        for (const auto& [id, soul] : user.AvailableSouls)
        {
            // Entries without a soul are left out, so two states that differ only in such entries
            // still compare equal.
            if (soul->HasSoul())
                held.Souls.insert(id);
        }
        for (const auto& [id, count] : user.OwnedCardPieces)
        {
            // A count of zero means the same as no entry: a client that keeps 0 pieces of a soul
            // equals a load that doesn't list it.
            if (count != 0)
                held.Pieces[id] = count;
        }
        // Without a party under "1" the team stays empty.
        if (const auto team = ValueOr(user.Parties, "1"))
            held.FirstTeam = team->SoulIDs;
        for (const auto& [id, item] : user.Items)
        {
            // Counts are summed over all rune items, so two different runes and two copies of one
            // both give 2.
            if (item->ProtoIs<ProtoData::RuneItemProto>())
                held.RuneItems += item->Count;
        }
        return held;
    }
    // Compares every member, so a field added to the struct joins all the comparisons of held and
    // loaded state without further work.
    bool operator==(const Holdings&) const = default;
};

// GoogleTest finds this function by the argument's type and uses it when a comparison fails. Sets
// and maps appear by their size, and the first team not at all, so a difference in those has to be
// looked up in the values themselves.
void PrintTo(const Holdings& held, std::ostream* out)
{
    *out << fmt::format("{} gems, {} gold, {}+{} tickets, {} souls, {} pieces, {} runes", held.Gems, held.Gold,
                        held.SoulTickets, held.RuneTickets, held.Souls.size(), held.Pieces.size(), held.RuneItems);
}

// Holds the steps that the tests share. The account name is passed on to the lobby fixture, so a
// derived fixture plays as another player just by naming it.
class Summoning : public LobbyFixture
{
protected:
    // New souls fill the first team only where a test asks for it.
    explicit Summoning(std::string account = "new") : LobbyFixture(std::move(account))
    {
        GameInstance::GameSave().AutoTeamSetting = false;
        // The lessons have their own tests.
        SeeEveryLesson();
    }

    // Answers a notice or a question with its main button.
    void Accept()
    {
        // The popup has to be up before its buttons are looked at. Without the wait, PlainYes
        // would read as hidden and the tap would go to Yes even for a notice that has only the
        // plain button.
        Player.Wait("GeneralPopup/Contents");
        Player.Tap(Player.IsVisible("GeneralPopup/PlainYes") ? "GeneralPopup/PlainYes" : "GeneralPopup/Yes");
    }

    static UserData& User() { return *DataManager::UserData(); }
    static Holdings Held() { return Holdings::Of(User()); }

    // Takes the holdings from the answer of a new load request and not from DataManager, which is
    // what makes a comparison with Held() meaningful. The result is read only after the wait, once
    // the request is done.
    Holdings Loaded()
    {
        const auto load = NetworkManager::Instance().SendRequest(NetworkMessages::LoadRequest{});
        Player.WaitUntil([&] { return load.IsDone(); }, "the load");
        return Holdings::Of(load.Result());
    }

    SummonStorePanel& Store() { return *StoreOpeners::SummonPanel(); }
    MultipleRandomGachaPanel& Multi() { return *StoreOpeners::MultipleRandomGachaPanel(); }

    // The wait for the product list matters to the callers: CellOf looks straight into that list
    // and doesn't wait for it.
    void OpenStore()
    {
        EnterLobby();
        Player.Tap("Summon");
        Player.Wait("Products");
    }

    // The path of the cell that sells the product, as the list shows it now.
    std::string CellOf(int listedId)
    {
        // The index comes from the list's present data, so the path holds only until the tab or
        // the order changes; callers ask for it again instead of keeping it. A product in the
        // third row gives Products/SummonListCell[2]. A product that the open tab doesn't list
        // throws, which names the missing ID in the test's output.
        const auto& cells = Store().Owner().FindDeep("Products")->Get<SummonStoreScrollView>()->CellData();
        const auto found = std::ranges::find_if(cells, [&](const auto& row) { return row->ID == listedId; });
        if (found == cells.end())
            throw std::invalid_argument(fmt::format("No cell sells {}", listedId));
        return fmt::format("Products/SummonListCell[{}]", found - cells.begin());
    }

    std::string PriceOn(int listedId) { return Player.Read(CellOf(listedId) + "/Buy/Price"); }

    // Paid products ask before they charge, and the default answers that question with Yes. The
    // free summons are bought with confirm set to false, so that no tap goes looking for a
    // question.
    void Buy(int listedId, bool confirm = true)
    {
        Player.Tap(CellOf(listedId) + "/Buy");
        if (confirm)
            Player.Tap("GeneralPopup/Yes");
    }

    void FinishSingle()
    {
        // The press that bought the summon may not have ended yet. Waiting for a free pointer
        // makes the tap on the card a press of its own.
        Player.WaitUntil([] { return !Input::Instance().IsPointerHeld(); }, "a free pointer");
        Player.Tap("SingleRandomGachaPanel/Card");
        Player.RunSeconds(2);
        // The drawn soul may bring an announcement or none, and the loop copes with both. Confirm
        // comes after it, as an open announcement would lie over the panel.
        while (Player.IsVisible("PopupSoulCollectComplete/Close"))
            Player.Tap("PopupSoulCollectComplete/Close");
        Player.Tap("SingleRandomGachaPanel/Confirm");
    }

    void FinishMulti()
    {
        OpenEveryCard();
        Player.Tap("MultipleRandomGachaPanel/Confirm");
    }

    // Closes the new souls' announcements, which come one after the other.
    void CloseAnnouncements()
    {
        // The second runs after each tap and before the next look, which gives a following
        // announcement time to appear. With none on the screen nothing is tapped.
        for (; Player.IsVisible("PopupSoulCollectComplete/Close"); Player.RunSeconds(1))
            Player.Tap("PopupSoulCollectComplete/Close");
    }

    // Opens all cards and closes each new soul's announcement.
    void OpenEveryCard()
    {
        Player.Tap("MultipleRandomGachaPanel/OpenAll");
        Player.RunSeconds(2);
        // Announcements are closed until Confirm shows. The limit of ten, one for each card of a
        // ten-draw, keeps a reveal that never gets that far from looping forever; the caller's tap
        // on Confirm then fails instead.
        for (int popup = 0; popup < 10 && !Player.IsVisible("MultipleRandomGachaPanel/Confirm"); ++popup)
        {
            Player.Tap("PopupSoulCollectComplete/Close");
            Player.RunSeconds(1);
        }
        // Confirm can be visible while an announcement is still up, so what remains is closed
        // before the caller taps the panel.
        while (Player.IsVisible("PopupSoulCollectComplete/Close"))
            Player.Tap("PopupSoulCollectComplete/Close");
    }
};

// Plays as the "veteran" account, whose tickets the ten-draw tests rely on; where the number
// matters, they assert it first.
class VeteranSummoning : public Summoning
{
protected:
    VeteranSummoning() : Summoning("veteran") {}
};

// The button shows the table's price text as it stands, where a discount's prices are grouped.
TEST_F(Summoning, TheButtonShowsThePriceTextAsTheTableWritesIt)
{
    // A reference into the table itself, so the edit reaches the cells. It has to be made before
    // the store opens and reads the text.
    std::string& price = DataManager::Stores()[kSoulOne]->Goods_Price;
    const std::string kept = std::exchange(price, "1500");
    OpenStore();
    // An EXPECT and not an ASSERT: after a mismatch the test still goes on to put the kept text
    // back into the table.
    EXPECT_EQ(PriceOn(kSoulOne), "1500");
    price = kept;
}

TEST_F(Summoning, ASingleAndAFreeSoulSummonChargeWhatTheyShowAndMatchAFreshLoad)
{
    OpenStore();
    Shot("store-souls");
    EXPECT_EQ(PriceOn(kSoulOne), "100");
    EXPECT_EQ(PriceOn(kSoulFree), StringTable::GetString(606));
    const Holdings before = Held();

    Buy(kSoulOne);
    Player.RunSeconds(0.5f);
    Shot("single-summoning");
    Player.RunSeconds(2);
    Shot("single-closed");
    FinishSingle();
    EXPECT_EQ(Held().Gems, before.Gems - 100);
    // The gem check above covers the price alone. This one compares everything in Holdings, so a
    // soul or a piece that only the client or only the server counted shows up here.
    EXPECT_EQ(Held(), Loaded());

    const Holdings paid = Held();
    Buy(kSoulFree, false);
    Player.RunSeconds(3);
    Player.Tap("SingleRandomGachaPanel/Card");
    Player.RunSeconds(1.2f);
    Shot("single-open");
    Player.RunSeconds(1);
    while (Player.IsVisible("PopupSoulCollectComplete/Close"))
    {
        Shot("new-soul");
        Player.Tap("PopupSoulCollectComplete/Close");
    }
    // The single card names its soul too.
    const auto single = StoreOpeners::SingleRandomGachaPanel()->Owner().FindDeep("Card")->Get<GachaCard>();
    EXPECT_EQ(Player.Read("SingleRandomGachaPanel/Card/Caption/Name"),
              StringTable::GetString(DataManager::Souls()[single->SoulID()]->iName));
    // Whether the card shows pieces depends on the soul that was drawn, so neither outcome is
    // demanded. The legend and the pieces just have to appear together or not at all.
    EXPECT_EQ(Player.IsVisible("SingleRandomGachaPanel/PiecesLegend"),
              Player.IsVisible("SingleRandomGachaPanel/Card/Pieces"));
    Shot("single-named");
    Player.Tap("SingleRandomGachaPanel/Confirm");
    EXPECT_EQ(Held().Gems, paid.Gems);
    EXPECT_EQ(Held(), Loaded());
    // The next free summon is a day away, and its button counts down.
    EXPECT_THAT(PriceOn(kSoulFree), testing::StartsWith("23:59:"));
    Shot("store-free-countdown");
}

TEST_F(Summoning, InArabicEachSummonsNameAndTextShareTheirRightEdge)
{
    // The language is set before the store opens, so the cells take their texts and layout from
    // it.
    LocalizationBase::SetLanguage(SupportedLanguage::AR);
    OpenStore();
    Player.RunSeconds(0.5f);
    Shot("store-souls-arabic");
    for (const int product : {kSoulTen, kSoulOne, kSoulFree})
    {
        // Area.Max.x is the right edge of a part on the screen, where right-to-left text begins.
        // The comparison below allows a difference of 1.
        const auto right = [&](std::string_view part) {
            return ScreenReader().Find(CellOf(product) + "/" + std::string(part))->Area.Max.x;
        };
        EXPECT_NEAR(right("Name"), right("Description"), 1) << product;
    }
}

TEST_F(Summoning, AFreeRuneSummonGrantsOneRune)
{
    OpenStore();
    Player.Tap("RuneTab");
    Shot("store-runes");
    const Holdings before = Held();
    Buy(kRuneFree, false);
    Player.RunSeconds(3);
    Player.Tap("SingleRandomGachaPanel/Card");
    Player.RunSeconds(2);
    Shot("rune-open");
    Player.Tap("SingleRandomGachaPanel/Confirm");
    // RuneItems adds up the counts, so the total grows by one whether the rune is new or another
    // copy of one already held.
    EXPECT_EQ(Held().RuneItems, before.RuneItems + 1);
    EXPECT_EQ(Held(), Loaded());
}

TEST_F(Summoning, TooFewGemsForTenSoulsAskPastTheStoreAndBuyNothing)
{
    OpenStore();
    const Holdings before = Held();
    Buy(kSoulTen);
    // The purchase question and the shortage notice share the same popup. Waiting for the popup
    // alone could catch the question, so the wait compares the text.
    Player.WaitUntil([&] { return Player.Read("GeneralPopup/Contents") == StringTable::GetString(700051); },
                     "the shortage notice");
    Player.Tap("GeneralPopup/No");
    EXPECT_FALSE(Player.IsVisible("MultipleRandomGachaPanel/Stage"));
    // Two comparisons are needed. This one shows that client and server agree, which would also
    // hold if both had charged the player; the next one shows that nothing was taken.
    EXPECT_EQ(Held(), Loaded());
    EXPECT_EQ(Held(), before);
}

TEST_F(VeteranSummoning, TenTicketsBuyTenSoulsAndEveryCardTurns)
{
    OpenStore();
    const Holdings before = Held();
    // The price, the charge and the unchanged gems below all suppose that tickets pay, so the test
    // stops here if the account has fewer than ten.
    ASSERT_GE(before.SoulTickets, 10);
    EXPECT_EQ(PriceOn(kSoulTen), "10");
    Buy(kSoulTen);
    Player.RunSeconds(1.6f);
    Shot("multi-dealing");
    Player.RunSeconds(2);
    EXPECT_EQ(Multi().SlotCount(), 10);
    Shot("multi-closed");
    Player.Tap("MultipleRandomGachaPanel/Card1");
    Player.RunSeconds(0.2f);
    Shot("multi-turning");
    // With a card just turning and the others still closed, going back must not leave the reveal;
    // OpenAll being there afterwards shows that it stayed.
    Player.Back();
    EXPECT_TRUE(Player.IsVisible("MultipleRandomGachaPanel/OpenAll"));
    OpenEveryCard();
    // Every turned card names its soul and its element, and the bar says what the count on it is.
    for (int card = 1; card <= Multi().SlotCount(); ++card)
    {
        const std::string path = fmt::format("MultipleRandomGachaPanel/Card{}", card);
        // The draw is random, so the expected name comes from the soul ID that the card itself
        // holds. Cards are named from Card1 on, not from zero.
        const auto soul =
            DataManager::Souls()[Multi().Owner().FindDeep(fmt::format("Card{}", card))->Get<GachaCard>()->SoulID()];
        EXPECT_EQ(Player.Read(path + "/Caption/Name"), StringTable::GetString(soul->iName)) << card;
        EXPECT_TRUE(Player.IsVisible(path + "/Caption/Element")) << card;
    }
    // Which cards show pieces varies with the draw, so the test asks only that at least one of
    // them does, and then that the legend is there to explain it.
    bool anyPieces = false;
    for (int card = 1; card <= Multi().SlotCount(); ++card)
        anyPieces = anyPieces || Player.IsVisible(fmt::format("MultipleRandomGachaPanel/Card{}/Pieces", card));
    EXPECT_TRUE(anyPieces);
    EXPECT_TRUE(Player.IsVisible("MultipleRandomGachaPanel/PiecesLegend"));
    Shot("multi-open");
    // Once every card is open, a soul's card shows that soul plainly.
    Player.Tap("MultipleRandomGachaPanel/Card1");
    Player.RunSeconds(0.5f);
    Shot("multi-soul-card");
    EXPECT_TRUE(Player.IsVisible("PopupSoulCollect/Stats"));
    Player.Back();
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(Player.IsVisible("PopupSoulCollect"));
    Player.Tap("MultipleRandomGachaPanel/Confirm");
    Shot("store-after-ten");
    // Tickets fall by ten while the gems stay, which rules out a summon charged in both ways.
    EXPECT_EQ(Held().SoulTickets, before.SoulTickets - 10);
    EXPECT_EQ(Held().Gems, before.Gems);
    EXPECT_EQ(Held(), Loaded());
}

// Beside the retry stands what the player has left of what paid for the draw: tickets, or else gems.
TEST_F(VeteranSummoning, TheResultShowsWhatIsLeftOfWhatPaidForIt)
{
    // Takes over once a purchase is made: it lets the cards be dealt, opens them, checks the
    // balance's number and icon and confirms. Each call thus leaves the reveal closed, ready for
    // the next step.
    const auto shows = [&](Enumerations::StorePaymentType paidWith, int64_t left) {
        Player.RunSeconds(4);
        OpenEveryCard();
        EXPECT_EQ(Player.Read("MultipleRandomGachaPanel/Gems/Balance"), InterfaceUtility::FormatCurrency(left));
        EXPECT_EQ(Multi().Owner().FindDeep("Gems/PaymentIcon")->Get<Image>()->GetSprite(),
                  PaymentIconExtensions::GetPaymentIconSprite(paidWith));
        Player.Tap("MultipleRandomGachaPanel/Confirm");
    };
    OpenStore();
    const Holdings before = Held();
    ASSERT_GE(before.SoulTickets, 10);
    Buy(kSoulTen);
    Shot("multi-ticket-balance");
    shows(Enumerations::StorePaymentType::FreeTicket, before.SoulTickets - 10);

    // Spends the item's whole count in the server's account. The login that follows brings the
    // client up to date, and the store, opened anew, then asks for gems because no tickets are
    // left to pay with.
    Game.Server().EditAccounts(
        [&](DevServer::Account& account) { account.SpendItem(600143, account.CountItem(600143)); });
    Game.LogIn();
    OpenStore();
    const int price = SummonRules::PriceOf(*DataManager::Stores()[kSoulTen]);
    EXPECT_EQ(PriceOn(kSoulTen), std::to_string(price)) << "gems pay";
    Buy(kSoulTen);
    // The gem count from the start of the test still serves here, since the first ten were paid
    // with tickets. One operand is widened so that the subtraction is done in 64 bits, the type
    // that the lambda takes.
    shows(Enumerations::StorePaymentType::Gem, int64_t{before.Gems} - price);
    ExpectStateMatchesServer(Player);
}

// Ten cards with one soul of the highest grade among them, as the server answers a summon.
std::string TenCardsWithOneHighest()
{
    std::vector<int> souls;
    int highest = 0;
    for (const auto& [id, soul] : DataManager::Souls())
    {
        // Souls with no rate can't come from a summon, so they are left out of the made-up answer.
        // Of the others, the first of grade 3 or above becomes the highest, and nine of lower
        // grade go around it.
        if (soul->GachaRate <= 0)
            continue;
        if (soul->iDefaultGrade >= 3 && highest == 0)
            highest = id;
        else if (soul->iDefaultGrade < 3 && souls.size() < 9)
            souls.push_back(id);
    }
    // Index 4 puts the highest soul on Card5, the card that the test below turns by name. The
    // insertion needs at least four souls in the list; with nine collected it makes ten.
    souls.insert(souls.begin() + 4, highest);
    std::string pieces;
    // The first placeholder is the separator, empty for the first entry and a comma for the later
    // ones. Doubled braces come out as single ones, so two souls 7 and 8 give two objects with a
    // comma between them and none at the end.
    for (const int soul : souls)
        pieces += fmt::format(R"({}{{"skinId": {}, "count": 5, "getCount": 5}})", pieces.empty() ? "" : ",", soul);
    return fmt::format(R"({{"cardPieces": [{}]}})", pieces);
}

// The second summon, after the first was closed, deals its cards again: each can be turned by a tap.
TEST_F(VeteranSummoning, TheSummonsLightTakesTheColourOfItsBestCardWhichIsCrownedAsItTurns)
{
    OpenStore();
    const auto light = [&] { return Multi().Owner().FindDeep("Intro/Charge")->Get<Image>()->GetColor(); };
    // The shapes are 16:9 and a much wider one, about 2.37:1. The second pass also serves as the
    // second summon on a panel that was already used and closed.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{2560, 1080}})
    {
        Player.Resize(width, height);
        // Staged anew in each pass, ahead of the tap that sends the request. The checks after it
        // follow the reveal's timing: the main card at about 1.1 seconds, the coloured light at
        // 1.6 and the dealt cards at 4.6.
        Game.Server().Stage("/shop/buy", {Fault::Answer, TenCardsWithOneHighest()});
        Buy(kSoulTen);
        Player.RunSeconds(1.1f);
        EXPECT_TRUE(Player.IsVisible("MultipleRandomGachaPanel/MainCard"));
        Shot(fmt::format("reveal-main-card-{}", width));
        Player.RunSeconds(0.5f);
        EXPECT_EQ(light(), Theme::ColorNamed("gold"));
        Shot(fmt::format("reveal-charge-{}", width));
        Player.RunSeconds(3);
        // The name must be absent before Card5 turns. Otherwise reading it afterwards wouldn't
        // show that the turn brought it up.
        EXPECT_FALSE(Player.IsVisible("MultipleRandomGachaPanel/CrownName"));
        Player.Tap("MultipleRandomGachaPanel/Card5");
        Player.RunSeconds(1.5f);
        Shot(fmt::format("reveal-crown-{}", width));
        EXPECT_EQ(Player.Read("MultipleRandomGachaPanel/CrownName"),
                  StringTable::GetString(
                      DataManager::Souls()[Multi().Owner().FindDeep("Card5")->Get<GachaCard>()->SoulID()]->iName));
        // The turned card's announcements go first, since OpenEveryCard begins with a tap on the
        // panel beneath them.
        CloseAnnouncements();
        OpenEveryCard();
        Player.RunSeconds(2);
        Shot(fmt::format("reveal-open-{}", width));
        Player.Tap("MultipleRandomGachaPanel/Confirm");
    }
}

TEST_F(VeteranSummoning, ARetryBuysTheSameSummonAgain)
{
    OpenStore();
    const Holdings before = Held();
    Player.Tap("RuneTab");
    // This is product 1, the ten-draw that the rune tab lists. The tab has to be open already, or
    // CellOf would find no such cell and throw.
    Buy(kSoulTen - 3);
    Player.RunSeconds(4);
    Player.Tap("MultipleRandomGachaPanel/OpenAll");
    Player.RunSeconds(3);
    Shot("multi-runes-open");
    EXPECT_EQ(Player.Read("MultipleRandomGachaPanel/Retry/Price"), "10");
    Player.Tap("MultipleRandomGachaPanel/Retry");
    Player.Tap("GeneralPopup/Yes");
    Player.RunSeconds(4);
    FinishMulti();
    // The draw and its retry take ten tickets and grant ten runes each, so both counts move by 20.
    // A retry that bought nothing would leave them at 10.
    EXPECT_EQ(Held().RuneTickets, before.RuneTickets - 20);
    EXPECT_EQ(Held().RuneItems, before.RuneItems + 20);
    EXPECT_EQ(Held(), Loaded());
}

TEST_F(VeteranSummoning, WhenTheServerRefusesThePurchaseThePlayerGetsBackToTheStore)
{
    OpenStore();
    const Holdings before = Held();
    for (const int product : {kSoulOne, kSoulTen})
    {
        // Each product gets its own refusal, staged before its purchase, so the single and the
        // ten-soul reveal are both tried.
        Game.Server().Stage("/shop/buy", {.What = Fault::Refuse, .Text = "InvalidStoreItem"});
        Buy(product);
        Player.Wait("GeneralPopup/Contents");
        Shot(product == kSoulOne ? "refused-single" : "refused-multi");
        Accept();
        Player.RunSeconds(1);
        // A reveal left open would wait for cards that the refused purchase never brings, and
        // would cover the store. Both panels are checked after each refusal, whichever one belongs
        // to the product.
        EXPECT_FALSE(Player.IsVisible("SingleRandomGachaPanel/Stage"));
        EXPECT_FALSE(Player.IsVisible("MultipleRandomGachaPanel/Stage"));
        EXPECT_TRUE(Player.IsVisible("Products"));
    }
    EXPECT_EQ(Held(), before);
}

TEST_F(Summoning, RedrawingTheTutorialSummonChangesNothingUntilTheLastDrawIsKept)
{
    OpenStore();
    const Holdings before = Held();
    const auto cards = [&] {
        std::vector<int> souls;
        for (const Ref<GachaCard>& card : Multi().Owner().FindDeep("Cards")->GetAllInChildren<GachaCard>())
            souls.push_back(card->SoulID());
        return souls;
    };
    // Opens the tutorial's reveal directly, without a cell or a price, so any change in the
    // holdings has to come from the draws themselves.
    Multi().OpenTutoGacha();
    Player.RunSeconds(6);
    Shot("tutorial-draw");
    EXPECT_TRUE(Multi().IsEveryCardOpen());
    for (int redraw = 0; redraw < 2; ++redraw)
    {
        CloseAnnouncements();
        Player.Tap("DrawAgain");
        Player.RunSeconds(6);
        // Asks the server and not the client: a redraw shows new cards, but nothing of it may be
        // in the account yet.
        EXPECT_EQ(Loaded(), before);
    }
    // Read while the last draw is still on the panel. These cards, and none of the earlier draws,
    // are what Keep has to grant.
    const std::vector<int> kept = cards();
    CloseAnnouncements();
    Player.Tap("Keep");
    Player.RunSeconds(1);
    const Holdings after = Loaded();
    std::set<int> expected = before.Souls;
    // A set takes each soul once, so one that was owned before or drawn twice adds nothing: owned
    // 1 and 2 with kept 2, 3 and 3 gives 1, 2 and 3.
    expected.insert(kept.begin(), kept.end());
    EXPECT_EQ(after.Souls, expected);
    EXPECT_EQ(Held(), after);
    EXPECT_EQ(after.Gems, before.Gems);

    // A draw can be accepted only once. The second request must fail and leave the loaded holdings
    // as they were; HandleErrors is off because the failure is expected and checked here.
    const auto again =
        NetworkManager::Instance().SendRequest(NetworkMessages::RequestGachaAccept{}, {.HandleErrors = false});
    Player.WaitUntil([&] { return again.IsDone(); }, "the second accept");
    EXPECT_FALSE(again.IsSucceeded());
    EXPECT_EQ(Loaded(), after);
}

// The souls that a summon has just granted are the server's by the time the team is saved.
TEST_F(VeteranSummoning, NewSoulsJoinTheFirstTeamOnceAndOnlyInItsEmptyPlaces)
{
    EnterLobby();
    const auto team = User().Parties.at("1");
    const auto soul = [](int id) {
        return MakeShared<BaseSoulData>(BaseSoulData{.Level = 1, .Grade = 3, .ProtoID = id});
    };
    const int inTeam = team->SoulIDs.front();
    std::vector<int> spare;
    // Spare souls are taken from those that the account owns, because the team that holds them is
    // saved on the server and read back by a load.
    for (const auto& [id, owned] : User().AvailableSouls)
    {
        if (owned->HasSoul() && id != inTeam)
            spare.push_back(id);
    }
    ASSERT_GE(spare.size(), 2U);
    // Keeps the team's first soul and sets each later place to 0, which marks an empty place. The
    // resize comes first, so that a shorter list also has all its places to clear.
    std::vector<int> places = team->SoulIDs;
    places.resize(PartyData::kSlotCount);
    std::ranges::fill(places.begin() + 1, places.end(), 0);
    User().Parties["1"] = Merges::Changed(team, [&](PartyData& changed) { changed.SoulIDs = places; });
    // The fixture's constructor switched this off for the other tests. The filling is tried with
    // the setting on, and the last check confirms that it is left on.
    GameInstance::GameSave().AutoTeamSetting = true;

    // Four souls come in, but only two may be added: inTeam already has its place and the second
    // spare[0] is a repeat. The first place stays, spare[0] and spare[1] take the next two, and
    // the last two remain 0.
    const RoutineHandle filling =
        Lobby().Start(SummonRules::CoFillFirstTeam({soul(spare[0]), soul(inTeam), soul(spare[0]), soul(spare[1])}));
    Player.WaitUntil([&] { return filling.IsDone(); }, "the team's save");
    const std::vector<int> filled{inTeam, spare[0], spare[1], 0, 0};
    EXPECT_EQ(User().Parties.at("1")->SoulIDs, filled);
    // The check above reads the client's team. This one loads it, so it also shows that the
    // routine's save reached the server.
    EXPECT_EQ(Loaded().FirstTeam, filled);
    EXPECT_TRUE(GameInstance::GameSave().AutoTeamSetting);
}

TEST_F(Summoning, ADiscountShowsItsPriceUntilItsEndAndThenNowhere)
{
    // The discount is in place before the store opens and lasts 20 seconds, which leaves time to
    // look at the price, the old price, the badge and the question while it runs.
    EventManager::Instance().Initialize({{.contents = "BUY_ITEM_SOUL_SINGLE",
                                          .type = EventDiscount::Type::BlackFriday,
                                          .discountType = EventDiscount::DiscountType::Static,
                                          .changedPrice = 60,
                                          .originPrice = 100,
                                          .beginDate = DateTime::UtcNow(),
                                          .endDate = DateTime::UtcNow().AddSeconds(20)}});
    OpenStore();
    EXPECT_EQ(PriceOn(kSoulOne), "60");
    EXPECT_EQ(Player.Read(CellOf(kSoulOne) + "/Buy/Origin"), "100");
    EXPECT_TRUE(Player.IsVisible(CellOf(kSoulOne) + "/BlackFriday"));
    Shot("store-discount");
    Player.Tap(CellOf(kSoulOne) + "/Buy");
    EXPECT_THAT(Player.Read("GeneralPopup"), testing::HasSubstr("60"));
    Player.Tap("GeneralPopup/No");

    // 21 seconds outlast the 20 of the discount, however little time the checks above took. The
    // store stays open meanwhile, so the cell has to drop the discount by itself.
    Player.RunSeconds(21);
    EXPECT_EQ(PriceOn(kSoulOne), "100");
    EXPECT_FALSE(Player.IsVisible(CellOf(kSoulOne) + "/Buy/Origin"));
    EXPECT_FALSE(Player.IsVisible(CellOf(kSoulOne) + "/BlackFriday"));
    Player.Tap(CellOf(kSoulOne) + "/Buy");
    EXPECT_THAT(Player.Read("GeneralPopup"), testing::HasSubstr("100"));
    Player.Tap("GeneralPopup/No");

    // Rebound to other products, the cells keep nothing of the discount.
    Player.Tap("RuneTab");
    Player.Tap("SoulTab");
    EXPECT_EQ(PriceOn(kSoulOne), "100");
    EXPECT_FALSE(Player.IsVisible(CellOf(kSoulOne) + "/BlackFriday"));
}

// The buy button wears its free face or its priced one.
TEST_F(Summoning, TheBuyButtonsFaceIsTheSpriteOfItsPaymentKind)
{
    OpenStore();
    const auto& list = *Store().Owner().FindDeep("Products")->Get<SummonStoreScrollView>();
    for (const auto& [listedId, face] :
         {std::pair{kSoulFree, "summon_button_free"}, std::pair{kSoulOne, "summon_button_paid"},
          std::pair{kSoulTen, "summon_button_paid"}})
    {
        // Called for its exception alone: if no row sells the product, the test ends here with the
        // ID in the message.
        CellOf(listedId);
        // Cell objects are not the same as rows, so one counts only if it is active and its index
        // lies within the data. Those checks stand before the lookup and guard it. std::ssize
        // gives a signed length, so that a DataIndex of -1 is compared correctly.
        const auto shown = std::ranges::find_if(list.CellObjects(), [&](const auto& cell) {
            return cell->Owner().IsActiveInScene() && cell->DataIndex >= 0 &&
                   cell->DataIndex < std::ssize(list.CellData()) &&
                   list.CellData()[static_cast<size_t>(cell->DataIndex)]->ID == listedId;
        });
        ASSERT_NE(shown, list.CellObjects().end()) << listedId;
        const Image& button = *(*shown)->Owner().FindDeep("Buy")->Get<Image>();
        ASSERT_TRUE(button.GetSprite()) << listedId;
        EXPECT_EQ(button.GetSprite()->Name, face) << listedId;
        // A white tint leaves the sprite's own colours as they are, so the face alone tells free
        // from paid.
        EXPECT_EQ(button.GetColor(), Color::White()) << listedId;
    }
}

// A ten paid with tickets hands the reveal the discount of the product that its cell lists.
TEST_F(VeteranSummoning, TheRevealOfTenKeepsTheDiscountOfItsCell)
{
    EventManager::Instance().Initialize({{.contents = "BUY_ITEM_SOUL_MULTIPLE",
                                          .type = EventDiscount::Type::BlackFriday,
                                          .discountType = EventDiscount::DiscountType::Static,
                                          .changedPrice = 1200,
                                          .originPrice = 1500,
                                          .beginDate = DateTime::UtcNow(),
                                          .endDate = DateTime::UtcNow().AddSeconds(600)}});
    OpenStore();
    ASSERT_GE(Held().SoulTickets, 10);
    // With ten tickets held, the button shows their count and not the discounted 1,200.
    EXPECT_EQ(PriceOn(kSoulTen), "10") << "tickets pay";
    Buy(kSoulTen);
    // The panel's discount is read only once the reveal is up, because before that it needn't
    // belong to this purchase.
    Player.WaitUntil([&] { return Multi().IsCanvasActive(); }, "the reveal");
    EXPECT_EQ(Multi().Discount().type, EventDiscount::Type::BlackFriday);
    EXPECT_EQ(Multi().Discount().changedPrice, 1200);
    Player.RunSeconds(4);
    OpenEveryCard();
    Player.Tap("MultipleRandomGachaPanel/Confirm");
    EXPECT_EQ(Held(), Loaded());
}

// The button groups the digits; the question names the plain number.
TEST_F(Summoning, TheConfirmationNamesThePlainPrice)
{
    EventManager::Instance().Initialize({{.contents = "BUY_ITEM_SOUL_MULTIPLE",
                                          .type = EventDiscount::Type::BlackFriday,
                                          .discountType = EventDiscount::DiscountType::Static,
                                          .changedPrice = 1200,
                                          .originPrice = 1500,
                                          .beginDate = DateTime::UtcNow(),
                                          .endDate = DateTime::UtcNow().AddSeconds(600)}});
    OpenStore();
    EXPECT_EQ(PriceOn(kSoulTen), "1,200");
    Player.Tap(CellOf(kSoulTen) + "/Buy");
    Shot("confirm-ten");
    const std::string question = Player.Read("GeneralPopup");
    EXPECT_THAT(question, testing::HasSubstr("1200"));
    // The text "1,200" doesn't contain "1200", so the check above already fails on a grouped price
    // alone. This one also catches a question that names the price in both ways.
    EXPECT_THAT(question, testing::Not(testing::HasSubstr("1,200")));
    Player.Tap("GeneralPopup/No");
}

TEST_F(Summoning, AWishIsSavedAndAFailedUpdateLeavesThePreviousOne)
{
    OpenStore();
    Player.Tap("Wish1");
    Player.Wait("PopupGachaWish/Souls");
    Shot("wish-popup");
    Player.Tap("PopupGachaWish/Souls/GachaWishSoulListCell[1]");
    Player.Tap("PopupGachaWish/Confirm");
    Player.RunSeconds(1);
    // The wish list counts from zero while the buttons count from one, so Wish1 is entry 0. A
    // value of 0 there means that nothing is wished for.
    const int wished = Store().WishSoulIDList()->at(0);
    EXPECT_NE(wished, 0);
    Shot("wish-chosen");

    Game.Server().Stage("/user/wishUpdate", {.What = Fault::Refuse, .Text = "InvalidSkinId"});
    Player.Tap("Wish1");
    // A different soul from the first time. Picking the same one again would let the comparison
    // below pass even if the refused wish had replaced the old one.
    Player.Tap("PopupGachaWish/Souls/GachaWishSoulListCell[0]");
    Player.Tap("PopupGachaWish/Confirm");
    Accept();
    Player.RunSeconds(1);
    EXPECT_EQ(Store().WishSoulIDList()->at(0), wished);
    EXPECT_TRUE(Player.IsVisible("Wish1/Soul/Card"));

    Player.Tap("Rates");
    Shot("rates");
    EXPECT_EQ(Player.Read("PopupProbabilityInfo/Soul1/Rate"), "5%");
    // Rows count from 1 and the first one that isn't visible ends the loop, so the number of runes
    // isn't fixed here.
    for (int row = 1; Player.IsVisible(fmt::format("PopupProbabilityInfo/Rune{}", row)); ++row)
        EXPECT_TRUE(Player.IsVisible(fmt::format("PopupProbabilityInfo/Rune{}/Stars", row))) << row;
}

TEST_F(Summoning, TwoHighWishesLeaveNoRoomForAThird)
{
    // Collects the classes that have a summonable soul of grade 3 or above, since only those can
    // offer a high wish. The test taps the first three of them, so it doesn't depend on which
    // classes the tables fill.
    std::vector<int> classes;
    for (int job = 1; job <= 6; ++job)
    {
        if (std::ranges::any_of(DataManager::Souls(), [&](const auto& entry) {
                const auto& soul = entry.second;
                return static_cast<int>(soul->eClassType) == job && soul->iDefaultGrade >= 3 && soul->GachaRate > 0;
            }))
            classes.push_back(job);
    }
    ASSERT_GE(classes.size(), 3);
    OpenStore();
    for (int wish = 0; wish < 3; ++wish)
    {
        Player.Tap(fmt::format("Wish{}", classes[wish]));
        Player.Tap("PopupGachaWish/Souls/GachaWishSoulListCell[1]");
        // The first two wishes are confirmed and saved. The third stops at the choice of a soul,
        // as the notice about the limit is expected right there and not at Confirm.
        if (wish < 2)
        {
            Player.Tap("PopupGachaWish/Confirm");
            Player.RunSeconds(1);
        }
    }
    EXPECT_EQ(Player.Read("GeneralPopup/Contents"), StringTable::GetString(700270));
    Shot("wish-limit");
    Accept();
    EXPECT_FALSE(Player.IsVisible("PopupGachaWish/Souls/GachaWishSoulListCell[1]/Selected"));
    Player.Back();
    Player.RunSeconds(1);
    // The classes count from 1 and the list from 0: class 3 has its wish at index 2. The third
    // wish must stay empty while the second is kept.
    EXPECT_EQ(Store().WishSoulIDList()->at(classes[2] - 1), 0);
    EXPECT_NE(Store().WishSoulIDList()->at(classes[1] - 1), 0);
}

TEST_F(Summoning, TheEventTabTellsOfSummonEventsAndTheirSouls)
{
    // As the lobby's banner opens it: no tab has named its tickets yet.
    EnterLobby();
    Store().Open(SummonStorePanel::SummonTabType::Event);
    Player.Wait("EventButtons");
    EXPECT_TRUE(Player.IsVisible("EventPicture"));
    // Hidden here and shown by the soul tab just below, so the tickets have to follow the tab even
    // when the store starts on this one.
    EXPECT_FALSE(Player.IsVisible("Tickets"));
    Player.Tap("SoulTab");
    EXPECT_TRUE(Player.IsVisible("Tickets/TicketIcon"));
    Player.Tap("EventTab");
    Shot("store-event");
    Player.Tap("EventSouls");
    Player.Wait("GachaListPopup/Souls");
    Shot("gacha-list");
    Player.Back();
    Player.Tap("EventInfo");
    Shot("summon-event-info");
    Player.Tap("PopupSummonEventInfo/Confirm");
    // The tabs share one panel, so what belongs to the event has to be put away when another tab
    // opens.
    Player.Tap("AdsTab");
    EXPECT_FALSE(Player.IsVisible("EventButtons"));
    EXPECT_FALSE(Player.IsVisible("EventPicture"));
    Shot("store-ads");
}

TEST_F(Summoning, AMailsSummonIsTurnedCardByCardWithoutARetry)
{
    EnterLobby();
    std::vector<int> souls;
    for (const auto& [id, soul] : DataManager::Souls())
    {
        // Ten different IDs, as the map holds each once, so every card of the reveal has its own
        // soul.
        if (souls.size() < 10)
            souls.push_back(id);
    }
    std::string pieces;
    for (const int soul : souls)
        pieces += fmt::format(R"({}{{"skinId": {}, "count": 5, "getCount": 5}})", pieces.empty() ? "" : ",", soul);
    // Staged before the panel opens with the mail, because that is when the reward is asked for.
    // The mail itself is made up here, so the answer has to be too.
    Game.Server().Stage("/mail/recv", {Fault::Answer, fmt::format(R"({{"cardPieces": [{}]}})", pieces)});
    const auto mail = MakeShared<MailData>();
    mail->ID = 1;
    // The returned handle is done only when the player leaves the panel, which the last check
    // uses.
    const auto closed = Multi().Open(mail);
    Player.RunSeconds(3);
    // A mail's reveal has no button for all cards at once, so the loop taps them one by one. Each
    // must react to its own tap for IsEveryCardOpen to hold.
    EXPECT_FALSE(Player.IsVisible("MultipleRandomGachaPanel/OpenAll"));
    for (int card = 1; card <= 10; ++card)
        Player.Tap(fmt::format("MultipleRandomGachaPanel/Card{}", card));
    Player.RunSeconds(2);
    Shot("mail-open");
    EXPECT_TRUE(Multi().IsEveryCardOpen());
    EXPECT_TRUE(mail->RewardReceived);
    EXPECT_FALSE(Player.IsVisible("MultipleRandomGachaPanel/Retry"));
    // The pieces in the staged answer have to arrive in the client's own data, not just on the
    // cards: the first soul was sent with a count of 5.
    EXPECT_EQ(User().OwnedCardPieces.at(souls.front()), 5);
    Player.Tap("MultipleRandomGachaPanel/Confirm");
    EXPECT_TRUE(closed.IsDone());
}
} // namespace

// The summon lesson of a new player, over the lobby.
class SummonLesson : public LobbyFixture
{
};

// A lesson's step goes on a frame after its tap. If a connection question comes up between the two, the store that
// the step opens must not cover the question: the ten-soul reveal that the lesson opens next would queue its draw
// behind the unanswered request and, keeping the player until its cards are shown, never let go.
TEST_F(SummonLesson, OpensTheStoreOnlyOnceAConnectionQuestionIsAnswered)
{
    EnterLobby();
    // The lesson is followed by the words on the screen. Each tap waits until its line is there,
    // so it can't fall into an earlier step.
    Player.Wait(Driver::Text("another companion."), 30);
    Player.RunSeconds(0.3f);
    Player.Tap(Vec2(640, 200));
    Player.Wait(Driver::Text("Tap Summon."));
    Player.RunSeconds(1);

    // The 503 is staged before the sync goes out, so that this request fails and raises the
    // connection question while the lesson is waiting for its tap.
    Game.Server().Stage("/user/sync", {.What = Fault::HttpError, .Status = 503});
    const auto sync = NetworkManager::Instance().SendRequest(NetworkMessages::UserSyncRequest{}, {.Background = true});
    Player.Wait("GeneralPopup/No");
    // The lesson's tap, which the question beat to the screen by a frame.
    TutorialManager::Instance()->ToNextStep();
    // The step is called directly, since a real tap would land on the question. The second that
    // runs here gives a store that wrongly opens the time to appear, without which its absence
    // would prove little.
    Player.RunSeconds(1);
    EXPECT_FALSE(Player.IsVisible("Products"));
    EXPECT_TRUE(Player.IsVisible("GeneralPopup/Yes")) << "the question stays in sight";

    // Yes sends the failed request again. Only when that has succeeded may the lesson's step open
    // the store, which the wait for the next line confirms.
    Player.Tap("GeneralPopup/Yes");
    Player.WaitUntil([&] { return sync.IsDone(); }, "the retried sync");
    EXPECT_TRUE(sync.IsSucceeded());
    Player.Wait(Driver::Text("Tap here to summon."));
    Player.RunSeconds(1);
    Player.Tap("click");
    Player.Wait(Driver::Text("New souls have answered your call!"), 20);
    Shot("summon-lesson-after-a-question");
    EXPECT_TRUE(Player.IsVisible("MultipleRandomGachaPanel/Stage"));
    ExpectStateMatchesServer(Player);
}
