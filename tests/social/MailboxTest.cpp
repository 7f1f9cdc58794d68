/*
 * Drives the mailbox window by taps against a development server and checks what the player sees
 * and what the client's state holds. The helpers read the window's own list data, so a test picks
 * a mail by its contents and then turns its row into the place of a cell on the screen. Opening
 * the window, changing tabs and collecting a reward all end in WaitLoaded, because rows and counts
 * may be read only once loading is over. The first test differs: it calls the cell's static text
 * functions and never opens the window.
 */
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "engine/platform/DeviceLocale.h"
#include "items/ItemOpeners.h"
#include "items/choice/ItemChoicePanels.h"
#include "social/SocialOpeners.h"
#include "social/mail/MailBoxPopup.h"
#include "social/mail/MailListCell.h"
#include "souls/SoulOpeners.h"
#include "souls/choice/MainSoulChoicePanel.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

using Enumerations::RewardType;
using Enumerations::UsableItemType;

namespace
{
// The tests that open the window rely on this account's mail: a gold mail under Currency, and a
// ticket of each of the three kinds claimed below.
class Mailbox : public LobbyFixture
{
protected:
    Mailbox() : LobbyFixture("veteran") {}

    // Dereferences the opener's result without a check, so it may be called only while the popup
    // exists. It is looked up on each call, so nothing here holds on to the window after it has
    // closed and been opened again.
    static MailBoxPopup& Window() { return *SocialOpeners::MailBoxPopup(); }
    // Returns a reference to the scroll view's own data, in data order and not in the order of the
    // cells on the screen. A test that compares lists across a reload has to copy it first.
    static const std::vector<Shared<MailData>>& Listed()
    {
        return Window().Owner().FindDeep("List")->Get<MailScrollView>()->CellData();
    }

    // The lobby has to be entered first, because the button named Mail is tapped there.
    void OpenFromLobby()
    {
        EnterLobby();
        Player.Tap("Mail");
        WaitLoaded();
    }

    void WaitLoaded()
    {
        // The flag is read through Window() on each check, so the popup must already be open when
        // the wait starts. The two frames afterwards give the list time to settle before a test
        // reads or taps its cells.
        Player.WaitUntil([] { return !Window().IsLoading(); }, "the mail");
        Player.RunFrames(2);
    }

    // The name is that of the child under Kinds: "Currency" taps Kinds/Currency, the tab that
    // CurrentTab reports as 1.
    void ShowTab(const char* tab)
    {
        Player.Tap(std::string("Kinds/") + tab);
        WaitLoaded();
    }

    // Callers wait for the Collect button before they call this. The popup must be gone before the
    // mail is waited for, or the next tap could meet a popup that is still closing.
    void Collect()
    {
        Player.Tap("RewardPopup/Collect");
        Player.WaitUntilGone("RewardPopup/Collect");
        WaitLoaded();
    }

    // The row of the first listed mail whose ticket is of that kind.
    int TicketRow(UsableItemType kind)
    {
        // Searches only the tab on show, so the tickets must be the open tab. A reward that is no
        // usable item gives an empty ticket and is passed over.
        const auto& listed = Listed();
        for (int row = 0; row < std::ssize(listed); ++row)
            if (const auto ticket = DataManager::Items()[listed[row]->RewardProtoID].As<ProtoData::UsableItemProto>();
                ticket && ticket->eSubType == kind)
                return row;
        // ADD_FAILURE is used because a fatal assertion cannot stand in a function that returns a
        // value. The test is already marked as failed, and row 0 only lets it run on.
        ADD_FAILURE() << "no ticket of the kind " << EnumName(kind);
        return 0;
    }

    // Scrolls the row into view first.
    void Claim(int row)
    {
        const Ref<Object> list = Window().Owner().FindDeep("List");
        // The row is found by the text that its cell shows, which comes from the same function
        // that the cell tests check. A row outside the list makes at() throw instead of reading
        // past the end.
        Player.ScrollTo("List", Driver::Text(MailListCell::TitleAndText(*Listed().at(row)).second));
        Player.RunFrames(2);
        // Cells are named in the order in which they stand, which recycling changes.
        const auto cells = list->GetAllInChildren<MailListCell>();
        // DataIndex tells which mail a cell shows at the moment. The assertion below fails when
        // scrolling has left the wanted row without a cell; being fatal, it ends Claim but not the
        // test that called it.
        const auto cell = std::ranges::find(cells, row, [](const auto& each) { return each->DataIndex; });
        ASSERT_NE(cell, cells.end());
        const Object& parent = *(*cell)->Owner().Parent();
        int place = 0;
        // Counts the siblings before the cell. If row 7 is shown by the third child, the loop
        // stops at 2 and the tap goes to List/MailListCell[2]/Claim. The loop ends because the
        // cell is a child of this parent.
        while (&parent.Child(place) != &(*cell)->Owner())
            ++place;
        Player.Tap(fmt::format("List/MailListCell[{}]/Claim", place));
    }
};
} // namespace

TEST_F(Mailbox, CellsWordPredefinedTitlesAndFallBackToWhatCame)
{
    struct Case
    {
        MailData Mail;
        std::string Title;
        std::string Text;
    };
    // Each mail carries gold as its reward. The last case needs it: its content is empty, so the
    // expected text is the name of the gold item.
    const auto mail = [](std::string title, std::string content, std::string sender = {}) {
        MailData data{.Title = std::move(title), .Content = std::move(content), .SenderName = std::move(sender)};
        data.RewardType = RewardType::GOLD;
        data.RewardProtoID = ProtoData::SystemItemProto::GOLD;
        return data;
    };
    // Content such as "$CLAN_RAID_FINISH_DESC/3/25/Kira" is split at the slashes into Number 3,
    // PCT 25 and UserName Kira. With "/3" alone the arguments are too few, and the raw content is
    // shown after "ERR: ". An unknown key stays as it came, dollar sign included.
    const Case cases[] = {
        {mail("Welcome", "$QUEST_REWARD_TITLE"), "Welcome", "$QUEST_REWARD_TITLE"},
        {mail("$NO_SUCH_KEY", "raw"), "$NO_SUCH_KEY", "raw"},
        {mail("$FRIEND_POINT_MAIL_TITLE", "$FRIEND_POINT_MAIL_CONTENT", "Kira"), StringTable::GetString(700021),
         StringTable::GetFormatString(700023, {{"UserName", "Kira"}})},
        {mail("$CLAN_RAID_FINISH_TITLE", "$CLAN_RAID_FINISH_DESC/3/25/Kira"), StringTable::GetString(700155),
         StringTable::GetFormatString(700155, {{"Number", "3"}, {"PCT", "25"}, {"UserName", "Kira"}})},
        {mail("$CLAN_RAID_FINISH_TITLE", "$CLAN_RAID_FINISH_DESC/3"), StringTable::GetString(700155),
         "ERR: $CLAN_RAID_FINISH_DESC/3"},
        // The development server names its titles by string id.
        {mail("$700137", ""), StringTable::GetString(700137),
         StringTable::GetString(DataManager::Items()[ProtoData::SystemItemProto::GOLD]->iName)},
    };
    for (const Case& test : cases)
    {
        const auto [title, text] = MailListCell::TitleAndText(test.Mail);
        EXPECT_EQ(title, test.Title) << test.Mail.Title;
        EXPECT_EQ(text, test.Text) << test.Mail.Title;
    }

    // Received two hours ago: on the same UTC day the time, across UTC midnight the date in the device's short form.
    struct When
    {
        DateTime Now;
        bool ShowsTime;
    };
    // Noon less two hours is 10:00 on the same day, so the time is shown. One o'clock less two
    // hours is 23:00 on 9 May, so the date is shown.
    for (const When test : {When{DateTime(2024, 5, 10, 12, 0, 0), true}, When{DateTime(2024, 5, 10, 1, 0, 0), false}})
    {
        const DateTime received = test.Now - TimeSpan::FromHours(2);
        // The day is compared in UTC but the text is in local time, so the expected text is built
        // from the local time too and the test holds in other time zones.
        const DateTime local = received.ToLocal();
        EXPECT_EQ(MailListCell::ReceivedWhen(received, test.Now),
                  test.ShowsTime ? local.ToString("HH:mm:ss")
                                 : DeviceLocale::ShortDate(local.Year(), local.Month(), local.Day()))
            << test.Now.ToString("HH:mm");
    }
}

TEST_F(Mailbox, TheCalendarsGiftsArriveAndAreReceivedOneByOneAndAllAtOnce)
{
    OpenFromLobby();
    // Tickets wait, so the mailbox opens on them.
    EXPECT_EQ(Window().CurrentTab(), 0);
    EXPECT_TRUE(Player.IsVisible("Kinds/Tickets/New"));
    Shots("mailbox-tickets");

    // The calendar's and the welcome week's gifts lie among the items and currencies.
    const auto titled = [](int id) {
        // Counts over all loaded mails, not over Listed(), because these gifts do not lie on the
        // ticket tab that is open now. The expected title is the id after a dollar sign, as in
        // "$1030050".
        return std::ranges::count_if(Window().LoadedMails(),
                                     [&](const auto& mail) { return mail->Title == "$" + std::to_string(id); });
    };
    EXPECT_EQ(titled(1030050), 1) << "the calendar";
    EXPECT_EQ(titled(1030051), 1) << "the welcome week";

    ShowTab("Currency");
    Shots("mailbox-currency");
    const auto gold = std::ranges::find(Listed(), ProtoData::SystemItemProto::GOLD, &MailData::RewardProtoID);
    ASSERT_NE(gold, Listed().end());
    // Gold, reward count and number of mails are copied before the claim. Once the list is
    // refilled, the iterator must no longer be used.
    const int before = DataManager::UserData()->Gold;
    const int count = (*gold)->RewardCount;
    const size_t held = Window().LoadedMails().size();
    Claim(static_cast<int>(gold - Listed().begin()));
    Player.Wait("RewardPopup/Collect");
    Shots("mailbox-received");
    Collect();
    EXPECT_EQ(DataManager::UserData()->Gold, before + count);
    EXPECT_EQ(Window().LoadedMails().size(), held - 1);
    // With 12 mails held before the claim, the label would read 11/100.
    EXPECT_EQ(Player.Read("MailCount"), fmt::format("{}/100", held - 1));

    Player.Tap("ClaimAll");
    Player.Wait("RewardPopup/Collect");
    Collect();
    // The tab that emptied gives way to one that still holds mail.
    EXPECT_TRUE(std::ranges::none_of(Window().LoadedMails(), [](const auto& mail) {
        return MailBoxPopup::ShouldShown(1, mail->RewardType, mail->RewardProtoID) ||
               MailBoxPopup::ShouldShown(2, mail->RewardType, mail->RewardProtoID);
    }));
    EXPECT_FALSE(Listed().empty());

    ShowTab("Log");
    Shots("mailbox-log");
    EXPECT_TRUE(std::ranges::all_of(Listed(), [](const auto& mail) { return mail->RewardReceived; }));
    // A received mail cannot be claimed again, so its row shows no Claim button but still says
    // when it came.
    EXPECT_FALSE(Player.IsVisible("List/MailListCell[0]/Claim"));
    EXPECT_NE(Player.Read("List/MailListCell[0]/When"), "");
    ExpectStateMatchesServer(Player);
}

TEST_F(Mailbox, EachSelectionTicketOpensItsChoiceAndGrantsThePick)
{
    OpenFromLobby();

    // A rune of the ticket's level.
    Claim(TicketRow(UsableItemType::RUNESELECTTICKET));
    Player.Wait("MainRuneChoicePanel/Picked/Choose");
    auto& runes = *ItemOpeners::MainRuneChoicePanel();
    Player.Tap("MainRuneChoicePanel/Kinds/Defence");
    // Read after the tap on Defence, which can change the pick, and before Choose, so that the
    // count is compared for the very rune that is granted.
    const int rune = runes.PickedId();
    Shots("choice-rune");
    const int runesOwned = DataManager::UserData()->GetItemCount(rune);
    Player.Tap("MainRuneChoicePanel/Picked/Choose");
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("RuneResult/Done");
    Shots("choice-rune-result");
    Player.Tap("RuneResult/Done");
    WaitLoaded();
    EXPECT_EQ(DataManager::UserData()->GetItemCount(rune), runesOwned + 1);

    // A soul of the ticket's grade.
    Claim(TicketRow(UsableItemType::SOULSELECTTICKET));
    Player.Wait("MainSoulChoicePanel/Info/Choose");
    auto& souls = *SoulOpeners::MainSoulChoicePanel();
    // Guards the dereferences below. The id is then copied, since it is still needed after the
    // panel has gone.
    ASSERT_TRUE(souls.Picked());
    const int soul = souls.Picked()->ID;
    Shots("choice-soul");
    // The details are the library's, over the choice.
    Player.Tap("MainSoulChoicePanel/Info/Details");
    Player.Wait("PopupLibraryDetail/PageTabs/Info");
    EXPECT_EQ(Player.Read("PopupLibraryDetail/Header/Name"), StringTable::GetString(souls.Picked()->iName));
    Shots("choice-soul-details");
    Player.Tap("PopupLibraryDetail/Close");
    Player.WaitUntilGone("PopupLibraryDetail/PageTabs");
    // Whether the soul is already owned decides the outcome: an owned soul turns into pieces, a
    // new one joins the available souls. Both values must be taken before the choice is confirmed.
    const bool owned = DataManager::UserData()->AvailableSouls.contains(soul);
    const int pieces = ValueOr(DataManager::UserData()->OwnedCardPieces, soul);
    Player.Tap("MainSoulChoicePanel/Info/Choose");
    Player.Wait("SoulConfirm/Yes");
    Shots("choice-soul-confirm");
    Player.Tap("SoulConfirm/Yes");
    if (owned)
    {
        Player.Wait("SoulResult/Done");
        Shots("choice-soul-result");
        Player.Tap("SoulResult/Done");
        EXPECT_GT(ValueOr(DataManager::UserData()->OwnedCardPieces, soul), pieces);
    }
    else
    {
        Player.Wait("PopupSoulCollectComplete");
        Player.Tap("PopupSoulCollectComplete/Close");
        EXPECT_TRUE(DataManager::UserData()->AvailableSouls.contains(soul));
    }
    // The choice returns to the lobby.
    Player.WaitUntilGone("MainSoulChoicePanel/Info/Choose");

    // An item out of the ticket's list.
    Player.Tap("Mail");
    WaitLoaded();
    // The window has been opened again, so the ticket's row is looked up afresh.
    Claim(TicketRow(UsableItemType::SKILLBOOKSELECT));
    Player.Wait("MainItemChoicePanel/Picked/Choose");
    const int book = ItemOpeners::ItemChoicePanel()->PickedId();
    Shots("choice-item");
    const int booksOwned = DataManager::UserData()->GetItemCount(book);
    Player.Tap("MainItemChoicePanel/Picked/Choose");
    Player.Tap("GeneralPopup/Yes");
    Player.Wait("RewardPopup/Collect");
    Collect();
    // Any growth is enough here, while the rune above had to grow by exactly one.
    EXPECT_GT(DataManager::UserData()->GetItemCount(book), booksOwned);
    ExpectStateMatchesServer(Player);
}

TEST_F(Mailbox, AFullBagStopsAReceiveWithTheFullBagPopup)
{
    OpenFromLobby();
    // The bag fills with copies of a piece of equipment, as the client counts it.
    UserData& user = *DataManager::UserData();
    const auto equipment = std::ranges::find_if(user.Items, [](const auto& entry) {
        return entry.second->Proto()->eType == Enumerations::ItemType::EQUIPMENT;
    });
    ASSERT_NE(equipment, user.Items.end());
    // A copy by value, because the loop below adds to the container that holds the original.
    const ItemData copy = *equipment->second;
    // Runs until the client itself calls the bag full. The new ids start at 2^60 + 1 to stay clear
    // of the real ones, and each key equals its item's ID. Only the client's state is filled, so
    // this test does not compare it with the server's at the end.
    for (uint64_t id = 1; !user.IsInventoryMax(); ++id)
    {
        auto stack = std::make_shared<ItemData>(copy);
        stack->ID = (uint64_t{1} << 60) + id;
        user.Items[stack->ID] = stack;
    }
    const size_t held = Window().LoadedMails().size();
    Claim(TicketRow(UsableItemType::RUNESELECTTICKET));
    Player.Wait("PopupInventoryFull");
    Shots("mailbox-full-bag");
    // The claim stops before the choice opens, and the mail stays in the box with its ticket
    // unspent.
    EXPECT_FALSE(Player.IsVisible("MainRuneChoicePanel"));
    EXPECT_EQ(Window().LoadedMails().size(), held);
}

TEST_F(Mailbox, AReloadKeepsAFailedListHiddenAndLeavesTheLogForMarkedMail)
{
    OpenFromLobby();
    ShowTab("Currency");
    const std::vector<Shared<MailData>> before = Listed();
    ASSERT_FALSE(before.empty());

    // A failed load hides the list and both counts; the tab is still filled from the mails held before.
    Game.Server().Stage("/user/load_mail", {.What = DevServer::Fault::Refuse, .Text = "NotEnoughGold"});
    Player.Tap("Refresh");
    Player.Wait("GeneralPopup/Contents");
    // The popup may carry either button, so the one that is visible is tapped.
    Player.Tap(Player.IsVisible("GeneralPopup/PlainYes") ? "GeneralPopup/PlainYes" : "GeneralPopup/Yes");
    WaitLoaded();
    EXPECT_EQ(Window().CurrentTab(), 1);
    EXPECT_EQ(Listed(), before);
    // Listed() reads the list's data and IsVisible the screen, so a list can be filled and hidden
    // at once.
    for (const char* hidden : {"List", "MailCount/Label", "BagCount/Label"})
        EXPECT_FALSE(Player.IsVisible(std::string("MailBoxPopup/") + hidden)) << hidden;

    // On the log, a load that finds no mail of the items tab's kinds moves to the first marked tab.
    struct Case
    {
        const char* What;
        std::string Mails;
        int Tab;
    };
    // Builds one unreceived mail as the server would send it. The doubled braces are fmt's escapes
    // for single ones.
    const auto mail = [](int id, const char* kind, int proto) {
        return fmt::format(R"({{"id": {}, "sender": 0, "title": "Welcome", "content": "", "isRecv": 0, "isRead": 0,
            "isDeleted": 0, "rewardType": "{}", "rewardProtoId": {}, "rewardId": 0, "rewardCount": 5, "bonusId": 0,
            "createdAt": "2024-05-10 12:00:00", "senderName": ""}})",
                           id, kind, proto);
    };
    // Gold belongs to tab 1, so the window moves there. With no mail at all there is no marked tab
    // to move to, and it stays on the log, tab 3.
    const Case cases[] = {
        {"currency only", mail(91, "GOLD", ProtoData::SystemItemProto::GOLD), 1},
        {"none at all", "", 3},
    };
    for (const Case& test : cases)
    {
        ShowTab("Log");
        // Staged after the change to the log, so that the refresh is the load that meets it. The
        // log is chosen anew for each case because the first one ends on another tab.
        Game.Server().Stage("/user/load_mail",
                            {.What = DevServer::Fault::Answer, .Text = R"({"mails": [)" + test.Mails + "]}"});
        Player.Tap("Refresh");
        WaitLoaded();
        EXPECT_EQ(Window().CurrentTab(), test.Tab) << test.What;
        EXPECT_TRUE(Player.IsVisible("MailBoxPopup/List")) << test.What;
    }
}
