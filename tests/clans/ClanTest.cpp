/*
 * Tests the clan features from both ends: some tests send requests straight to the server and
 * check its answers and refusals, others tap through the game's windows, and several do both and
 * compare the two sides. The fixture Clans supplies logins, the founding of a clan and the way
 * into its windows; ClansForNewcomers swaps the account, and ClanRaidsAndWars adds a fixed
 * calendar and raid fights. The auth token is shared state: As replaces it, so a later Send acts
 * for the account logged in last, and the order of the As calls decides who does what. The wall
 * clock is shared as well, so a test that moves it has to put it back, by its fixture or by its
 * own last lines.
 */
#include "clans/ClanOpeners.h"
#include "clans/ClanRankingListCell.h"
#include "clans/ClanTabCreate.h"
#include "clans/ClanTabInfo.h"
#include "clans/ClanTabStore.h"
#include "clans/MainClanPanel.h"
#include "clans/PopupClanInfoListCell.h"
#include "clans/PopupClanUserInfo.h"
#include "clans/raid/MainClanRaidPanel.h"
#include "clans/raid/PopupClanRaidTotalRanking.h"
#include "clans/war/ClanBattleList.h"
#include "clans/war/ClanWarPanel.h"
#include "clans/war/ClanWarPersonalList.h"
#include "clans/war/ClanWarRoster.h"
#include "clans/war/MainClanBattlePanel.h"
#include "clans/war/OlderClanBattle.h"
#include "clans/war/PopupClanWarSetting.h"
#include "core/state/ClanData.h"
#include "core/state/ClanWarData.h"
#include "core/state/DataManager.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/drive/ScreenReader.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "net/NetworkManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ClanMessages.h"
#include "net/messages/ClanRaidMessages.h"
#include "net/messages/ClanWarMessages.h"
#include "net/messages/SoulMessages.h"
#include "net/messages/StoreMessages.h"
#include "net/messages/UserMessages.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/Navigation.h"

#include <map>

using namespace NetworkMessages;

namespace
{
class Clans : public LobbyFixture
{
protected:
    // The name goes on to LobbyFixture, so a derived fixture can run the same helpers on another
    // account, as ClansForNewcomers does with "new".
    explicit Clans(std::string account = "veteran") : LobbyFixture(std::move(account)) {}

    // Logs in on another device, which makes another account; each login is a session of its own.
    uint64_t As(const std::string& device)
    {
        // The token has to be set between the two requests, since the load must already run in the
        // new session. A device used before leads back to its account, so As("master") later in a
        // test resumes the same player with the same ID. No result is applied here: the helper
        // changes the session, not the records in DataManager.
        const auto login = Send(LoginRequest{.DeviceID = device});
        NetworkManager::SetAuthToken(login.Result().AuthToken);
        const auto load = Send(LoadRequest{});
        return load.Result().ID;
    }

    uint64_t Found(const std::string& name)
    {
        // JoinType 2 makes the clan ask for approval, so a join request to it stays pending until
        // the master answers. A test that needs members at once founds with JoinType 1 instead, as
        // FoundWithMember does. The check is an EXPECT because an ASSERT returns no value and so
        // can't stand in a function that returns one.
        const auto created = Send(CreateClanRequest{.ClanName = name, .EmblemId = 2, .JoinType = 2});
        EXPECT_TRUE(created.IsSucceeded());
        return static_cast<uint64_t>(created.Result().ClanId);
    }

    // From the lobby, with the emblem of the list's fifth cell; ends in the new clan's own page.
    void FoundByTaps(const std::string& name)
    {
        // The account must have no clan yet, or the window would open with MemberTabs and the wait
        // for OtherTabs would fail. The name check has to come before Create, whose button stays
        // closed until a name has passed. Cell [4] yields emblem 4, since cells count from 0 as
        // the emblem IDs here do.
        Player.Tap("Clan");
        Player.Wait("MainClanPanel/Bars/OtherTabs");
        Player.Tap("Emblems/List/ClanEmblemListCell[4]");
        Player.Tap("Form/Name/Input");
        Player.Type(name);
        Player.Tap("Form/Name/Check");
        Player.Tap("\"OK\"");
        Player.Tap("Form/Cost/Create");
        Player.Tap("\"OK\"");
        Player.Wait("MainClanPanel/Bars/MemberTabs");
        Player.Tap("\"OK\"");
    }

    // A clan founded just now, below the first tier, and its war window opened from the lobby by taps.
    void OpenWarOfNewClan()
    {
        // The answer is applied before the lobby opens, so that the client already knows its clan
        // and the window comes up with the member tabs instead of the founding form.
        Send(CreateClanRequest{.ClanName = "Brightwick", .EmblemId = 3, .JoinType = 2}).Result().Apply();
        EnterLobby();
        Player.Tap("Clan");
        Player.Wait("MainClanPanel/Bars/MemberTabs");
        // Closes however many notices greet the new member, none included. Half a second passes
        // before the first look and again after each tap, so that a notice which is slow to
        // appear, or which follows another, is still caught before the tabs beneath are tapped.
        for (Player.RunSeconds(0.5f); Player.IsVisible("\"OK\""); Player.RunSeconds(0.5f))
            Player.Tap("\"OK\"");
        Player.Tap("MemberTabs/Info");
        Player.Tap("Actions/War");
        Player.Wait("ClanWarPanel/Main/Side/Clan");
    }
};
} // namespace

// Walks one clan through its whole order of grades with two players: applicant, general, deputy,
// master, expelled and applicant again. Each step builds on the membership that the one before it
// left, so the blocks can't be reordered.
TEST_F(Clans, GradesDecideWhoMayDoWhatAndARefusalChangesNothing)
{
    // Only the two player IDs and the clan's ID are kept; the requests below name their target by
    // these, while the sender is whoever As logged in last.
    const uint64_t master = As("master");
    const uint64_t clan = Found("Ashgrove");
    const uint64_t member = As("member");
    // A player who has not fought in the arena holds its first grade, below the gold tier that this clan asks for.
    constexpr uint64_t kGoldAndUp = 3;
    EXPECT_EQ(ErrorOf(ClanJoinRequest{.ClanId = kGoldAndUp}), "Invalid join grade");
    EXPECT_EQ(Send(ClanJoinRequest{.ClanId = clan}).Result().JoinResult, Enumerations::ClanJoinState::Pending);
    // The first request is still pending, so a second one to the same clan is refused rather than
    // queued twice.
    EXPECT_EQ(ErrorOf(ClanJoinRequest{.ClanId = clan}), "Already join request");
    // An applicant is no member, and may not answer requests.
    EXPECT_EQ(ErrorOf(ClanJoinAcceptRequest{.TargetUserId = member, .Accept = 1}), "InvalidClanMember");

    // The same request that the applicant was refused now passes, which shows that the sender's
    // standing decided and not the contents of the request.
    As("master");
    EXPECT_EQ(ErrorOf(ClanJoinAcceptRequest{.TargetUserId = member, .Accept = 1}), "");
    As("member");
    // All six requests are sent while the vector is being built, so they have run before the first
    // comparison. The label tells which one failed, since the expected error is the same for each.
    for (const auto& [what, error] : std::vector<std::pair<std::string, std::string>>{
             {"expel", ErrorOf(ClanWithdrawUserRequest{.TargetUserId = master})},
             {"appoint", ErrorOf(ClanSubmasterRequest{.TargetUserId = member, .Action = 1, .Order = 1})},
             {"hand over", ErrorOf(ClanMasterTransferRequest{.TargetUserId = member})},
             {"edit", ErrorOf(ClanModifyInfoRequest{.EmblemId = 5, .JoinType = 1})},
             {"disband", ErrorOf(ClanDeleteRequest{})},
             {"applicants", ErrorOf(ClanJoinWaitListRequest{})}})
        EXPECT_EQ(error, "InvalidGrade") << what;
    // Reads the clan back after the refusals. The edit asked for emblem 5, so the 2 from the
    // founding proves that it left no trace; the unchanged master and the General grade prove the
    // same of the handover and the appointment.
    const auto info = Send(ClanInfoRequest{});
    EXPECT_EQ(info.Result().ClanInfo->EmblemID, 2);
    // Each member shows the arena grade that the arena keeps for him.
    const int arenaGrade = Send(ArenaInfoRequest{}).Result().Info->Grade;
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(info.Result().ClanUsers.empty());
    for (const auto& user : info.Result().ClanUsers)
        EXPECT_EQ(user->ArenaGrade, arenaGrade) << user->ID;
    EXPECT_EQ(info.Result().ClanInfo->MasterID, master);
    EXPECT_EQ(info.Result().ClanInfo->UserGrade, Enumerations::ClanMemberGradeType::General);

    // Once the member is deputy, a second appointment is refused even for another Order. A master
    // can neither disband the clan while another member is in it nor simply leave; handing the
    // clan over is what then succeeds and makes him an ordinary member.
    As("master");
    EXPECT_EQ(ErrorOf(ClanSubmasterRequest{.TargetUserId = member, .Action = 1, .Order = 1}), "");
    EXPECT_EQ(ErrorOf(ClanSubmasterRequest{.TargetUserId = member, .Action = 1, .Order = 2}), "InvalidGrade");
    EXPECT_EQ(ErrorOf(ClanDeleteRequest{}), "CheckClanMember");
    EXPECT_EQ(ErrorOf(ClanWithdrawRequest{}), "MasterWithdraw");
    EXPECT_EQ(ErrorOf(ClanMasterTransferRequest{.TargetUserId = member}), "");
    // The old master is a member now; the new one may expel him.
    EXPECT_EQ(ErrorOf(ClanWithdrawUserRequest{.TargetUserId = member}), "InvalidGrade");
    As("member");
    // Three things have happened to this player since he applied: he was accepted, appointed and
    // given the clan. ElementsAre demands exactly three events in that order, so a missing,
    // doubled or misplaced one fails.
    const auto events = Send(ClanCheckEventRequest{});
    std::vector<int> kinds;
    for (const ClanEventInfo& event : events.Result().Events)
        kinds.push_back(event.Event);
    EXPECT_THAT(kinds, testing::ElementsAre(2, 4, 6));
    EXPECT_TRUE(Send(ClanCheckEventRequest{}).Result().Events.empty()) << "each event is delivered once";
    // The mirror of the refusal above: with the grades exchanged, the expulsion that failed for
    // the former master works against him. His clan ID then reads 0, which is how the answer says
    // that a player has no clan.
    EXPECT_EQ(ErrorOf(ClanWithdrawUserRequest{.TargetUserId = master}), "");
    As("master");
    EXPECT_EQ(Send(ClanInfoRequest{}).Result().ClanId, 0u);
    // Joining again, the old master hears of the new membership only: the expulsion would undo it on the client.
    ASSERT_EQ(ErrorOf(ClanJoinRequest{.ClanId = clan}), "");
    As("member");
    EXPECT_EQ(ErrorOf(ClanJoinAcceptRequest{.TargetUserId = master, .Accept = 1}), "");
    As("master");
    // The list still holds the other player's three events and must be emptied before it collects
    // those of the old master.
    kinds.clear();
    const auto rejoined = Send(ClanCheckEventRequest{});
    for (const ClanEventInfo& event : rejoined.Result().Events)
        kinds.push_back(event.Event);
    EXPECT_THAT(kinds, testing::ElementsAre(2));
}

// Below the level at which clans open, the server refuses to found or join one, whatever the client asks.
class ClansForNewcomers : public Clans
{
protected:
    // Only the account differs from Clans; the test logs in no other device, so it acts as this
    // one throughout.
    ClansForNewcomers() : Clans("new") {}
};

TEST_F(ClansForNewcomers, ANewcomerMayNeitherFoundNorJoinAClan)
{
    // Guards the meaning of the test: with an account at or above the unlock level, the two
    // refusals below would say nothing about the level.
    ASSERT_LT(DataManager::UserData()->AccountLevel, DataManager::GameSettings().ContentsUnlockLevel_Clan);
    EXPECT_EQ(ErrorOf(CreateClanRequest{.ClanName = "Earlybird", .EmblemId = 1, .JoinType = 1}), "LowLevel");
    constexpr uint64_t kOpenToAll = 1;
    // The clan chosen is open to everyone, so neither a grade nor a pending approval can be the
    // cause of the refusal, and the level alone remains.
    EXPECT_EQ(ErrorOf(ClanJoinRequest{.ClanId = kOpenToAll}), "LowLevel");
    EXPECT_EQ(Send(ClanInfoRequest{}).Result().ClanId, 0u);
}

// Buys one item to its limit by requests alone and then loads the account again, so that the
// balance and the remaining count are checked in what the server keeps and not just in the answer
// to the purchase.
TEST_F(Clans, ClanGoodsSellForClanPointsUntilTheLimitIsReached)
{
    As("shopper");
    Found("Tallowmere");
    constexpr int kWeeklyOnce = 114;
    const auto first = Send(ShopBuyRequest{.ItemID = kWeeklyOnce});
    ASSERT_TRUE(first.IsSucceeded());
    // The answer carries the points as an optional value. If it is absent, -1 takes its place and
    // the comparison with the loaded balance fails instead of reading an empty optional.
    const int left = first.Result().ClanPoint.value_or(-1);
    // The count is what may still be bought, not what has been: one purchase of an item limited to
    // one leaves 0, and the next is refused.
    EXPECT_EQ(first.Result().Stores->at(kWeeklyOnce).PurchaseLimitCount, 0);
    EXPECT_EQ(ErrorOf(ShopBuyRequest{.ItemID = kWeeklyOnce}), "NotEnoughReceiveCount");
    const auto load = Send(LoadRequest{});
    EXPECT_EQ(load.Result().clanPoint, left);
    EXPECT_EQ(load.Result().StoreProducts.at(kWeeklyOnce).PurchaseLimitCount, 0);
}

// Does by taps what the test before did by requests, then compares the client's state with the
// server's, so a purchase that only one side recorded would show.
TEST_F(Clans, AClanIsFoundedWithAnEmblemByTapsAndTheStoreSellsOut)
{
    EnterLobby();
    FoundByTaps("Moonlit");
    EXPECT_EQ(DataManager::UserData()->MyClan->EmblemID, 4);
    EXPECT_TRUE(MainClanPanel::IsClanMember());
    Shot("clan-info");
    Player.Tap("MemberTabs/Shop");
    // The voucher sells once a week; once sold it leaves the list.
    Player.Tap("Goods/ClanStoreListCell[3]/Exchange");
    // The purchase is confirmed first, and the second that follows gives the answer time to arrive
    // and the list time to rebuild before it is inspected.
    Player.Tap("\"OK\"");
    Player.RunSeconds(1);
    Shot("clan-shop");
    // The number in brackets is a place in the list, so the voucher's place must stay empty; a row
    // moving up into it would fail this check.
    EXPECT_FALSE(Player.IsVisible("Goods/ClanStoreListCell[3]"));
    ExpectStateMatchesServer(Player);
}

// The store offers the clan-point goods that are still on sale, not locked and not sold out; other goods never.
TEST_F(Clans, TheStoreListsOnlyGoodsOnOfferForClanPoints)
{
    Found("Tallowmere");
    EnterLobby();
    Player.Tap("Clan");
    Player.Wait("MainClanPanel/Bars/MemberTabs");
    Player.Tap("MemberTabs/Shop");
    // Reads the list's data afresh at every call, in display order, so the same lambda serves for
    // the state before and after the refresh.
    const auto shown = [&] {
        std::vector<int> ids;
        for (const auto& row : The<ClanStoreScrollView>("Goods").CellData())
            ids.push_back(row->ID);
        return ids;
    };
    const std::vector<int> before = shown();
    // Three rows are spoiled below, one for each reason to leave the list, so fewer would put the
    // indexing out of range.
    ASSERT_GE(before.size(), 3u);
    // Each of the three entries breaks a single condition and keeps the others: one ended a minute
    // ago, one is locked, one has nothing left to buy. If the filter forgot a condition, exactly
    // that row would remain and the comparison would name its ID.
    auto& products = DataManager::UserData()->StoreProducts;
    products.at(before[0]).Allow_End = DateTime::UtcNow() - TimeSpan::FromMinutes(1);
    products.at(before[1]).IsBlock = Enumerations::LockingType::LOCK;
    products.at(before[2]).PurchaseLimitCount = 0;
    // Picks the first product with another kind of payment; 0 means that none has been found yet,
    // and it keeps later matches from replacing the first.
    int other = 0;
    for (const auto& [id, row] : DataManager::Stores())
        if (row->Payment_Type != Enumerations::StorePaymentType::ClanPoint && other == 0)
            other = id;
    // The foreign product is put on offer in every other respect: five left, a day to go,
    // unlocked. So nothing but its kind of payment can keep it out of the list.
    products.insert_or_assign(other, StoreProductData{.PurchaseLimitCount = 5,
                                                      .Allow_End = DateTime::UtcNow() + TimeSpan::FromDays(1),
                                                      .IsBlock = Enumerations::LockingType::UNLOCK});
    // The records were changed directly, without an answer from the server that would make the
    // page redraw, so the refresh is called by hand.
    static_cast<ClanTabStore&>(*ClanOpeners::ClanPanel()->Page(MainClanPanel::ClanTabType::Store)).RefreshItems();
    // The rows left must be the old ones from the fourth on, in their old order. With before = {a,
    // b, c, d, e}, only {d, e} passes.
    EXPECT_EQ(shown(), std::vector<int>(before.begin() + 3, before.end()));
}

// The popup starts from the clan's emblem, so applying without a choice keeps it on both sides; and the info tab
// reads the clan record of the window alone, which is all that a player who joined during this run has.
TEST_F(Clans, TheEmblemPopupStartsFromTheClansEmblemAndTheInfoTabNeedsNoLoadedClan)
{
    // Apply fills the player's records from the answer; clearing Clan afterwards leaves MyClan as
    // the only clan record, which is the state that the comment above describes. Both must happen
    // before the lobby opens.
    const auto created = Send(CreateClanRequest{.ClanName = "Brightwick", .EmblemId = 2, .JoinType = 2});
    created.Result().Apply();
    const auto clan = static_cast<uint64_t>(created.Result().ClanId);
    DataManager::UserData()->Clan = nullptr;
    EnterLobby();
    Player.Tap("Clan");
    Player.Wait("MainClanPanel/Bars/MemberTabs");
    EXPECT_EQ(Player.Read("Clan/Name"), "Brightwick");
    Player.Tap("EmblemArea/ChangeEmblem");
    Player.Wait("EmblemPopup/Apply");
    Shot("clan-emblem");
    // Nothing is picked in the popup, so the emblem it sends is the one it started from. A popup
    // that began at its first cell would change the emblem here, on the server and in MyClan.
    Player.Tap("EmblemPopup/Apply");
    Player.Tap("\"OK\"");
    EXPECT_EQ(Send(ClanInfoRequest{}).Result().ClanInfo->EmblemID, 2);
    EXPECT_EQ(DataManager::UserData()->MyClan->EmblemID, 2);

    // Now with a choice, so that the first half can't pass merely because applying does nothing.
    // Cell [7] stands for emblem 7, and the clan's ID must survive the change of its record.
    Player.Tap("EmblemArea/ChangeEmblem");
    Player.Tap("EmblemPopup/List/ClanEmblemListCell[7]");
    Player.Tap("EmblemPopup/Apply");
    Player.Tap("\"OK\"");
    EXPECT_EQ(Send(ClanInfoRequest{}).Result().ClanInfo->EmblemID, 7);
    EXPECT_EQ(DataManager::UserData()->MyClan->EmblemID, 7);
    EXPECT_EQ(DataManager::UserData()->MyClan->ID, clan);
    ExpectStateMatchesServer(Player);
}

// The check sends the name that it was given, not the one typed before; a taken name is refused with its own text
// and leaves founding closed.
// Every player reads a clan's texts, whatever client wrote them.
TEST_F(Clans, TheIntroductionAndNoticeHaveTheirOffensiveWordsMaskedAsTheChatsLinesDo)
{
    // Founding and editing take the texts by two different requests, so each is tried with its own
    // offensive words and read back by ClanInfoRequest, the way other players would receive them.
    As("foul-master");
    const auto created = Send(CreateClanRequest{.ClanName = "Foulmouths",
                                                .EmblemId = 2,
                                                .Introduction = "A shit clan",
                                                .Notice = "No bitching",
                                                .JoinType = 2});
    ASSERT_TRUE(created.IsSucceeded());
    const auto info = Send(ClanInfoRequest{}).Result();
    // The record is a pointer that the next lines follow, so a missing one has to end the test
    // here.
    ASSERT_TRUE(info.ClanInfo);
    // The mask puts one star for each masked letter and keeps the rest: four stars for a word of
    // four letters, and five stars before "ing", where only the start of the longer word is
    // masked.
    EXPECT_EQ(info.ClanInfo->Introduction, "A **** clan");
    EXPECT_EQ(info.ClanInfo->Notice, "No *****ing");

    // The introduction is harmless this time and must come back untouched, while the notice beside
    // it is masked, so the two texts are handled separately.
    ASSERT_TRUE(
        Send(ClanModifyInfoRequest{.EmblemId = 2, .Introduction = "Kind words", .Notice = "fuck off", .JoinType = 2})
            .IsSucceeded());
    const auto modified = Send(ClanInfoRequest{}).Result();
    EXPECT_EQ(modified.ClanInfo->Introduction, "Kind words");
    EXPECT_EQ(modified.ClanInfo->Notice, "**** off");
}

// The ranking's clan page shows the clan that the player belongs to now: one founded in this run is the player's own
// and stands on the board, unranked while it has no points, and one left is no longer shown as the player's.
TEST_F(Clans, TheRankingShowsTheClanFoundedAndForgetsTheClanLeft)
{
    // The rival founds first, from another session, so that the board holds a second clan without
    // points to compare with. The session must be back on the player's own device before the lobby
    // opens, because the taps act for whoever is logged in.
    As("rival");
    Found("Emberfold");
    As("test-device");
    EnterLobby();
    FoundByTaps("Ashgrove");
    Player.Tap("MainClanPanel/TopBar/Back");
    Player.WaitUntilGone("MainClanPanel/Bars");

    // Used twice, after founding and after disbanding: the page is expected to show the player's
    // clan as it stands when it is opened. The half second at the end lets the board come to rest,
    // since the positions of its rows are measured next.
    const auto openClanPage = [&] {
        Player.Tap("Ranks");
        Player.Tap("PopupTotalRanking/Tabs/ClanTab");
        Player.Wait("ClanPage/List/TotalRankingClanCell[0]");
        Player.RunSeconds(0.5f);
    };
    openClanPage();
    Shot("ranking-own-clan");
    EXPECT_TRUE(Player.IsVisible("ClanPage/MyClan"));
    EXPECT_FALSE(Player.IsVisible("ClanPage/NoClan"));
    EXPECT_EQ(Player.Read("ClanPage/MyClan/Name"), "Ashgrove");
    EXPECT_EQ(Player.Read("ClanPage/MyClan/Master"), DataManager::UserData()->UserName);
    EXPECT_EQ(Player.Read("ClanPage/MyClan/Rank"), "-");
    // Each of the own clan's figures is named: its master, and the points of the last season and of this one.
    for (const auto& [word, id] : {std::pair("MasterWord", 1020108), {"BeforeWord", 1020107}, {"CurrentWord", 1020106}})
        EXPECT_EQ(Player.Read(fmt::format("ClanPage/MyClan/{}", word)), StringTable::GetString(id)) << word;
    // Screen coordinates grow downwards here, so the board's Max.y is its lower edge and the own
    // row's Min.y its upper one; the first may touch the second but not pass it.
    EXPECT_LE(The<UiRect>("ClanPage/Board/List").ScreenRect().Max.y, The<UiRect>("ClanPage/MyClan").ScreenRect().Min.y)
        << "the board scrolls below the own clan's row, not under it";
    // The board turns to the player's clan, which was founded last, after the rival's, and rests at its end with
    // whole rows: none shows only a strip under the own clan's row.
    const Rect board = The<UiRect>("ClanPage/Board/List").ScreenRect();
    for (const Ref<Recycling::RecyclingCell>& cell :
         The<Recycling::RecyclingListBase>("ClanPage/Board/List").CellObjects())
    {
        // The list reuses its cells, and an inactive one keeps a place that shows nothing, so it
        // is left out of the measurement.
        if (!cell->Owner().IsActiveInScene())
            continue;
        const Rect place = cell->GetRect().ScreenRect();
        // The overlap with the board is the part of the row in sight. It may be nothing or the
        // whole height, give or take half a pixel: a row 60 high passes with 60 or 0 showing and
        // fails with 20.
        const float shown = place.Intersection(board).Height();
        EXPECT_TRUE(shown <= 0.5f || shown >= place.Height() - 0.5f)
            << cell->DataIndex << " shows " << shown << " of " << place.Height() << " on a board of " << board.Height();
    }
    std::map<std::string, std::string> listed;
    // The count has no upper bound; the first index without a visible cell ends it. The names are
    // gathered into a map because the order among clans without points doesn't matter here, and
    // the superset check below tolerates further clans.
    for (int index = 0;; ++index)
    {
        const std::string cell = fmt::format("ClanPage/List/TotalRankingClanCell[{}]", index);
        if (!Player.IsVisible(cell))
            break;
        listed[Player.Read(cell + "/Name")] = Player.Read(cell + "/Rank");
    }
    // Clans without points this season are listed without a place or a medal.
    EXPECT_THAT(listed, testing::IsSupersetOf({std::pair<const std::string, std::string>("Ashgrove", "-"),
                                               std::pair<const std::string, std::string>("Emberfold", "-")}));
    Player.Tap("PopupTotalRanking/Close");
    Player.WaitUntilGone("PopupTotalRanking/Tabs");

    // The clan is disbanded by request, not by taps, so the client learns of it only through
    // Apply. Without that call the reopened page would still find the old clan in the player's
    // records.
    const auto disbanded = Send(ClanDeleteRequest{});
    ASSERT_TRUE(disbanded.IsSucceeded());
    disbanded.Result().Apply();
    openClanPage();
    EXPECT_FALSE(Player.IsVisible("ClanPage/MyClan"));
    EXPECT_TRUE(Player.IsVisible("ClanPage/NoClan/Join"));
}

// Types one name and checks another by calling the page's method directly, so the form's text and
// the argument differ and the answer reveals which of them was sent.
TEST_F(Clans, TheNameCheckSendsTheNameItValidates)
{
    EnterLobby();
    Player.Tap("Clan");
    Player.Wait("MainClanPanel/Bars/OtherTabs");
    Player.Tap("Form/Name/Input");
    Player.Type("Moonlit");
    Player.Tap("Form/Cost/Price");
    // The form holds "Moonlit", which is free, while the argument is a taken name. Had the form's
    // text been sent, the text for a free name would appear and the wait for string 239 would run
    // out.
    auto& page = static_cast<ClanTabCreate&>(*ClanOpeners::ClanPanel()->Page(MainClanPanel::ClanTabType::Create));
    page.OnClickCheckOverlapOf("Tidebreakers");
    Player.Wait(Driver::Text(StringTable::GetString(239)));
    Shot("clan-name-taken");
    Player.Tap("\"OK\"");
    EXPECT_FALSE(The<Button>("Form/Cost/Create").Interactable);

    // The same call with a free name opens founding, so the closed button before was the result of
    // the refusal and not of a form that was still incomplete.
    page.OnClickCheckOverlapOf("Moonlit");
    Player.Wait(Driver::Text(StringTable::GetString(240)));
    Player.Tap("\"OK\"");
    EXPECT_TRUE(The<Button>("Form/Cost/Create").Interactable);
}

// The acceptance is told on the next opening of the clan window, and names the clan that accepted.
TEST_F(Clans, TheAcceptanceNoticeNamesTheClan)
{
    // Two sessions alternate because each step belongs to another player: the founder needs the
    // applicant's ID, which As returns, and the applicant needs the clan's ID. The last switch
    // back must precede the lobby, so that the notice is waiting for the player who opens the
    // window.
    const uint64_t me = As("test-device");
    As("founder");
    const uint64_t clan = Found("Ashgrove");
    As("test-device");
    ASSERT_EQ(Send(ClanJoinRequest{.ClanId = clan}).Result().JoinResult, Enumerations::ClanJoinState::Pending);
    As("founder");
    ASSERT_TRUE(Send(ClanJoinAcceptRequest{.TargetUserId = me, .Accept = 1}).IsSucceeded());
    As("test-device");

    EnterLobby();
    Player.Tap("Clan");
    Player.Wait("MainClanPanel/Bars/MemberTabs");
    // The expected text is built with the clan's name filled in, so a notice with an empty or
    // wrong name would never match.
    Player.Wait(Driver::Text(StringTable::GetFormatString(700172, {{"ClanName", "Ashgrove"}})));
    Shot("clan-accepted");
    Player.Tap("\"OK\"");
    // The points come from a window opened by a player who joined outside it, so the figure shown
    // is held against the client's own record and, in the next line, the client against the
    // server.
    EXPECT_EQ(Player.Read("Points/Value"), ToText(DataManager::UserData()->MyClan->UserClanPoint));
    ExpectStateMatchesServer(Player);
}

// A master with a deputy and an applicant sees every member page and popup; nothing of them clips or overlaps.
TEST_F(Clans, EveryMemberPageAndPopupHoldsAtThreeSizes)
{
    // The cast is prepared by requests before the lobby opens, so that the pages have something to
    // show: the deputy is accepted and appointed, the hopeful is left pending for the list of
    // applicants.
    const uint64_t me = As("test-device");
    const auto created = Send(CreateClanRequest{.ClanName = "Brightwick", .EmblemId = 3, .JoinType = 2});
    created.Result().Apply();
    const uint64_t clan = static_cast<uint64_t>(created.Result().ClanId);
    const uint64_t deputy = As("deputy");
    // The answer is not checked at this point; the acceptance asserted below can succeed only if
    // the deputy's request reached the clan.
    Send(ClanJoinRequest{.ClanId = clan});
    As("hopeful");
    Send(ClanJoinRequest{.ClanId = clan});
    // Confirms that logging in again on the first device resumes the master's account. With
    // another ID, the acceptance and the appointment would be sent by someone without the right to
    // them.
    ASSERT_EQ(As("test-device"), me);
    ASSERT_TRUE(Send(ClanJoinAcceptRequest{.TargetUserId = deputy, .Accept = 1}).IsSucceeded());
    ASSERT_TRUE(Send(ClanSubmasterRequest{.TargetUserId = deputy, .Action = 1, .Order = 1}).IsSucceeded());

    EnterLobby();
    Player.Tap("Clan");
    Player.Wait("MainClanPanel/Bars/MemberTabs");
    Shots("clan-info");
    Player.Tap("Actions/CheckIn");
    Player.Wait("AttendancePopup/Tiers");
    Player.RunSeconds(1);
    Shots("clan-attendance");
    Player.Tap("AttendancePopup/Close");
    Player.Tap("EmblemArea/ChangeEmblem");
    Shots("clan-emblem");
    Player.Tap("EmblemPopup/Close");
    // The tab's name serves both as the path to tap and as part of the pictures' names. The second
    // after each tap lets the page receive its data before it is pictured.
    for (const char* tab : {"Members", "Management", "Achievements", "Shop"})
    {
        Player.Tap(std::string("MemberTabs/") + tab);
        Player.RunSeconds(1);
        Shots(std::string("clan-") + tab);
    }
    ExpectStateMatchesServer(Player);
}

// Today's check-in shows on its button, and the shop's lifetime total never falls below the points at hand.
TEST_F(Clans, ACheckInShowsOnItsButtonAndTheShopsTotalCoversThePointsAtHand)
{
    Found("Tallowmere");
    EnterLobby();
    Player.Tap("Clan");
    Player.Wait("MainClanPanel/Bars/MemberTabs");
    // The two objects take turns: before the check-in only CheckIn is visible, afterwards only
    // CheckedIn. Both are tested each time, so showing both or neither fails.
    EXPECT_TRUE(Player.IsVisible("Actions/CheckIn"));
    EXPECT_FALSE(Player.IsVisible("Actions/CheckedIn"));
    Player.Tap("Actions/CheckIn");
    Player.Wait("AttendancePopup/Tiers");
    Player.RunSeconds(1);
    Player.Tap("AttendancePopup/Close");
    Player.RunFrames();
    EXPECT_FALSE(Player.IsVisible("Actions/CheckIn"));
    EXPECT_TRUE(Player.IsVisible("Actions/CheckedIn"));
    // The page writes the player's clan points in plain digits.
    ASSERT_GT(DataManager::UserData()->MyClan->UserClanPoint, 50'000);
    // The value is known to be over 50,000, so digit grouping would show: 50001 must not appear as
    // "50,001".
    EXPECT_EQ(Player.Read("Points/Value"), ToText(DataManager::UserData()->MyClan->UserClanPoint));

    // None of the points was spent: the total of those earned is the points at hand, in the game and on a new load.
    Player.Tap("MemberTabs/Shop");
    Player.RunFrames();
    // Total counts what was ever earned and the other value what is left, so the two agree as long
    // as nothing has been spent. The load that follows checks the same equality in the server's
    // numbers, after making sure that they aren't both 0.
    EXPECT_EQ(Player.Read("Total/Value"), Player.Read("Raid/Value"));
    const auto load = Send(LoadRequest{});
    EXPECT_GT(load.Result().clanPoint, 0);
    EXPECT_EQ(load.Result().TotalClanRaidPoint, load.Result().clanPoint);
    ExpectStateMatchesServer(Player);
}

// Someone without a clan sees the founding form, the search with its profile popup, and the sent request.
TEST_F(Clans, EveryPageOfThoseWithoutAClanHoldsAtThreeSizes)
{
    EnterLobby();
    Player.Tap("Clan");
    Player.Wait("MainClanPanel/Bars/OtherTabs");
    Shots("clan-found");
    Player.Tap("OtherTabs/Search");
    // The search list is filled after its tab opens, so the test waits for a first row before it
    // uses the second one.
    Player.Wait("ListArea/List/ClanSearchListCell[0]");
    Shots("clan-search");
    Player.Tap("ListArea/List/ClanSearchListCell[1]/Profile");
    Player.Wait("ProfilePopup/Top");
    Shots("clan-profile");
    Player.Tap("ProfilePopup/Close");
    // EmberHollow asks for approval.
    Player.Tap("ListArea/List/ClanSearchListCell[1]/Join");
    // Joining asks for confirmation and then reports that the request was sent. Both popups must
    // be closed before the Requests tab underneath can be reached.
    Player.Tap("GeneralPopup/Yes");
    Player.Tap("\"OK\"");
    Player.Tap("OtherTabs/Requests");
    Player.Wait("ListArea/List/ClanWaitJoinCell[0]");
    Shots("clan-requests");
    Player.Back();
    Player.WaitUntilGone("MainClanPanel/Bars");
    ExpectStateMatchesServer(Player);
}

// Another member's team is only looked at, so its empty places are no places to fill; a battle of the player's history
// is marked a win, or a loss for a lost or drawn one, and an unknown result is left unmarked.
TEST_F(Clans, TheWarsMemberAndHistoryRowsShowOnlyWhatTheirRecordsHold)
{
    // The two cells are shown on their own, without the war window, so records can be handed to
    // them that a server would not readily produce, such as an unknown battle result.
    Show(R"(<Column gap="8" padding="20"><ClanTeamSettingListCell name="Row"/>
            <ClanPersonalRecodeListCell name="Battle"/></Column>)");
    auto member = MakeShared<ClanWarUserData>();
    member->name = "Bryn";
    // Takes the first soul that the account owns; the test for an empty list stops it from adding
    // more. The team thus has one filled place and four empty ones, which are the places where a
    // Plus could wrongly appear.
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul() && member->listSoulData.empty())
            member->listSoulData.push_back({.ProtoId = id, .Level = 30, .Grade = 3});
    The<ClanTeamSettingListCell>("Row").UpdateContent(member);
    Player.RunFrames();
    EXPECT_TRUE(Player.IsVisible("Row/Team/Place1/Soul"));
    for (int place = 1; place <= 5; ++place)
        EXPECT_FALSE(Player.IsVisible(fmt::format("Row/Team/Place{}/Plus", place))) << place;

    // Each case gives a result and the marks expected for it: 1 is a win, 2 and 0 both count as a
    // loss, 3 and -1 show neither mark. A single cell is reused throughout, so a mark left over
    // from the case before would be noticed as well, for instance Win still visible at result 2.
    for (const auto& [result, win, loss] : std::vector<std::tuple<int, bool, bool>>{
             {1, true, false}, {2, false, true}, {0, false, true}, {3, false, false}, {-1, false, false}})
    {
        auto battle = MakeShared<ClanWarPersonalData>();
        battle->UserName = "Arlo";
        battle->OtherName = "Bryn";
        battle->BattleResult = result;
        The<ClanPersonalRecodeListCell>("Battle").UpdateContent(battle);
        Player.RunFrames();
        EXPECT_EQ(Player.IsVisible("Battle/Win"), win) << result;
        EXPECT_EQ(Player.IsVisible("Battle/Lose"), loss) << result;
    }
}

// The clan war's views: a ranking row by rank and tier (a dash for an unranked clan), a member's team, and a member row
// of the older records.
TEST_F(Clans, TheWarsRankingRowTeamPopupAndOlderMemberRowShowTheirData)
{
    Show(R"(<Column gap="8" padding="20"><ClanRankingListCell name="Ranked"/><PopupClanInfoListCell name="Older"/>
            </Column>)");
    auto& row = The<ClanRankingListCell>("Ranked");
    struct Case
    {
        int Rank, Tier;
        std::string Text;
        int Medal;
    };
    // The cases give rank, tier, expected number and expected medal. Ranks 1 to 3 show a medal in
    // place of the number, rank 4 shows "4", and ranks of 0 or below show "0". The last case
    // proves that the tier goes first: rank 2 would earn a medal, but with tier 0 the row shows a
    // dash and no medal.
    for (const Case& shown : std::vector<Case>{
             {0, 1, "0", 0}, {-3, 1, "0", 0}, {3, 1, "", 3}, {1, 8, "", 1}, {4, 8, "4", 0}, {2, 0, "-", 0}})
    {
        auto data = MakeShared<ClanRankListData>();
        data->Name = "Lanternwatch";
        data->ClanRank = shown.Rank;
        data->ClanTier = shown.Tier;
        data->ClanScore = 1250;
        data->WinCnt = 1200;
        data->LoseCnt = 3;
        row.UpdateContent(data);
        Player.RunFrames();
        const std::string what = fmt::format("rank {} tier {}", shown.Rank, shown.Tier);
        // An empty expected text means that the number must be hidden altogether, so it is read
        // only in the other cases.
        EXPECT_EQ(Player.IsVisible("Ranked/Rank/Number"), !shown.Text.empty()) << what;
        if (!shown.Text.empty())
            EXPECT_EQ(Player.Read("Ranked/Rank/Number"), shown.Text) << what;
        // All three medals are checked in every case, so the one from the previous record has to
        // disappear when the row is filled again.
        for (int medal = 1; medal <= 3; ++medal)
            EXPECT_EQ(Player.IsVisible(fmt::format("Ranked/Rank/Medal{}", medal)), medal == shown.Medal) << what;
    }
    // The row still holds the last case's data. The two figures are written differently: the 1200
    // wins are grouped as "1,200", while the 1250 points stay ungrouped and carry their unit.
    EXPECT_EQ(Player.Read("Ranked/Record/Wins"), "1,200");
    EXPECT_EQ(Player.Read("Ranked/Who/Points"), "1250 pts");

    auto member = MakeShared<ClanMemberData>();
    member->Name = "Arlo";
    member->Level = 42;
    member->Grade = Enumerations::ClanMemberGradeType::SubMaster;
    member->RaidPoint = 12500;
    member->LastUpdate = DateTime::UtcNow();
    The<PopupClanInfoListCell>("Older").UpdateContent(member);
    Player.RunFrames();
    EXPECT_EQ(Player.Read("Older/Who/Name"), "Lv.42 Arlo");
    EXPECT_EQ(Player.Read("Older/Grade"), StringTable::GetString(193));
    EXPECT_EQ(Player.Read("Older/RaidPoints"), "12,500");
    EXPECT_FALSE(Player.IsVisible("Older/Leader")) << "no soul of the leader's class";
    Shots("clan-war-rows");

    const Ref<PopupClanUserInfo> team = Make<PopupClanUserInfo>("PopupClanUserInfo");
    // Collects at most two owned souls, so that the popup's third place is certain to lie past the
    // end of the team.
    std::vector<ClanSoulData> souls;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
        if (soul->HasSoul() && souls.size() < 2)
            souls.push_back({.ProtoId = id, .Level = 30, .Grade = 3});
    team->Open("Bryn", 410, souls);
    Player.Wait("PopupClanUserInfo/Team");
    EXPECT_EQ(Player.Read("PopupClanUserInfo/Who/Name"), "Bryn");
    EXPECT_TRUE(Player.IsVisible("PopupClanUserInfo/Team/Soul2"));
    EXPECT_FALSE(Player.IsVisible("PopupClanUserInfo/Team/Soul3")) << "a place past the team";
    Shots("clan-war-team");
    team->Close();
    Player.WaitUntilGone("PopupClanUserInfo/Team");
}

namespace
{
// A Tuesday, a ready day of the sample settings; Thursday is a battle day and Sunday rests.
const DateTime kReadyDay(2027, 1, 5, 10, 0, 0);

// Holds the clock at a known ready day, because which war actions are allowed depends on the
// weekday. The destructor gives the real time back, so the tests derived from this one can advance
// the clock freely and even leave early at a failed ASSERT.
class ClanRaidsAndWars : public Clans
{
protected:
    ClanRaidsAndWars() { WallClock::Set(kReadyDay); }
    ~ClanRaidsAndWars() override { WallClock::Reset(); }

    // The master founds a clan that the member joins; each ends logged in as the member.
    std::pair<uint64_t, uint64_t> FoundWithMember()
    {
        // The clan is open to all (JoinType 1), so the join takes effect without an acceptance.
        // The session stays with the member; a test that begins with the master has to call
        // As("raider-master") itself. The pair is returned as master first, member second.
        const uint64_t master = As("raider-master");
        const auto created = Send(CreateClanRequest{.ClanName = "Raidhold", .EmblemId = 1, .JoinType = 1});
        EXPECT_TRUE(created.IsSucceeded());
        const uint64_t member = As("raider-member");
        EXPECT_TRUE(Send(ClanJoinRequest{.ClanId = static_cast<uint64_t>(created.Result().ClanId)}).IsSucceeded());
        return {master, member};
    }

    // Fetches the raid anew each time, as the player logged in at that moment sees it. A record
    // returned earlier is a snapshot and doesn't follow later fights. Null stands for a failed
    // request or a list without a boss, so callers that use the pointer need to be sure of it.
    Shared<RaidData> Boss()
    {
        const auto list = Send(ClanRaidInfoRequest{});
        EXPECT_TRUE(list.IsSucceeded());
        return list.IsSucceeded() ? MainClanRaidPanel::BossOf(list.Result().ClanRaidInfo) : nullptr;
    }

    // A fight that dealt that much damage; the answer of its end.
    NetworkRequest<RaidEndResultResponse> Fight(uint64_t raidId, int damage)
    {
        // Start hands out the token that the end must present. LetBattleRun has to stand between
        // the two requests, because an end reported at once is refused with "NotFoundBattle". The
        // team and the outcome are fixed; the damage is all that differs between fights.
        const auto start = Send(ClanRaidStartRequest{.TeamIndex = 1, .RaidID = raidId});
        EXPECT_TRUE(start.IsSucceeded());
        ClanRaidEndResultRequest end;
        end.BattleToken = start.Result().BattleToken;
        end.TotalDamage = damage;
        TestRequests::LetBattleRun();
        return Send(end);
    }
};
} // namespace

TEST_F(ClanRaidsAndWars, TheClansBossIsSharedEachFightTakesATicketAndTheRankingListsWhoFought)
{
    // The helper leaves the member logged in, so the session changes to the master, who is to
    // fight first.
    FoundWithMember();
    As("raider-master");
    const Shared<RaidData> boss = Boss();
    ASSERT_TRUE(boss);
    const int maxHp = boss->Proto()->MaxHp;
    // A boss not yet fought has its full health, taken from its prototype, and the player's best
    // damage is 0.
    EXPECT_EQ(boss->CurrentBossHp, maxHp);
    EXPECT_EQ(boss->MaxDamage, 0) << "no sweep before a fight";
    const auto first = Fight(boss->FindUserID, 1000);
    ASSERT_TRUE(first.IsSucceeded());
    EXPECT_EQ(first.Result().BossHp, maxHp - 1000);
    ASSERT_TRUE(first.Result().ClanRaidTicket);
    // The ticket limit comes from the game settings rather than a literal, so the expected counts
    // follow if the settings change.
    const int limit = DataManager::GameSettings().LimitClanRaidPoint;
    EXPECT_EQ(first.Result().ClanRaidTicket->Current, limit - 1);
    EXPECT_EQ(Boss()->MaxDamage, 1000);

    As("raider-member");
    EXPECT_EQ(Boss()->CurrentBossHp, maxHp - 1000) << "the other member sees the same boss";
    EXPECT_EQ(ErrorOf(ClanRaidSweepResultRequest{.ID = boss->FindUserID}), "InvalidParameter")
        << "a member who never fought it may not sweep it";
    // The health is shared and the damage adds up across members: 1000 from the master and 400
    // from the member leave maxHp - 1400. Each fight is paid for by the player who fights it.
    EXPECT_EQ(Fight(boss->FindUserID, 400).Result().BossHp, maxHp - 1400);
    const auto ranking = Send(ClanRaidMemberRankingRequest{.RaidId = boss->FindUserID});
    ASSERT_EQ(ranking.Result().List_RankData.size(), 2u);
    EXPECT_EQ(ranking.Result().List_RankData[0]->Rank, 1);
    EXPECT_GE(ranking.Result().List_RankData[0]->Point, ranking.Result().List_RankData[1]->Point);
    // MyRankData belongs to whoever asks, here the member, whose 400 points come after the
    // master's 1000.
    EXPECT_EQ(ranking.Result().MyRankData->Rank, 2);

    // Damage beyond the boss, a token used twice, another raid's id and no tickets left: all refused.
    const auto start = Send(ClanRaidStartRequest{.TeamIndex = 1, .RaidID = boss->FindUserID});
    // One request object is used for several attempts with the same token. Impossible damage is
    // refused first, then plausible damage that comes too early, and the boss keeps maxHp - 1400
    // after both. Neither refusal uses up the token, so the same request succeeds once the battle
    // has had time to run.
    ClanRaidEndResultRequest cheat;
    cheat.BattleToken = start.Result().BattleToken;
    cheat.TotalDamage = maxHp * 2;
    EXPECT_EQ(ErrorOf(cheat), "InvalidParameter");
    EXPECT_EQ(Boss()->CurrentBossHp, maxHp - 1400);
    cheat.TotalDamage = 10;
    EXPECT_EQ(ErrorOf(cheat), "NotFoundBattle") << "damage reported the moment the fight starts";
    EXPECT_EQ(Boss()->CurrentBossHp, maxHp - 1400);
    TestRequests::LetBattleRun();
    EXPECT_TRUE(Send(cheat).IsSucceeded());
    // The successful end consumed the token, so repeating the very same request finds no battle.
    EXPECT_EQ(ErrorOf(cheat), "NotFoundBattle");
    EXPECT_EQ(ErrorOf(ClanRaidStartRequest{.TeamIndex = 1, .RaidID = boss->FindUserID + 1}), "AlreadyRaidEnd");
    // The member has started two fights so far, the one for 400 and the one for 10, hence the
    // count from 2. With a limit of 5 the loop fights for tickets 2, 3 and 4, five in all, and the
    // next start is refused.
    for (int ticket = 2; ticket < limit; ++ticket)
        Fight(boss->FindUserID, 10);
    EXPECT_NE(ErrorOf(ClanRaidStartRequest{.TeamIndex = 1, .RaidID = boss->FindUserID}), "");

    // A ticket grows back within the hour.
    WallClock::Advance(TimeSpan::FromHours(1));
    EXPECT_TRUE(Send(ClanRaidStartRequest{.TeamIndex = 1, .RaidID = boss->FindUserID}).IsSucceeded());
}

// Calls the window's helper functions directly, without a server or a scene, because the order,
// the ranks and the time texts depend on their arguments alone.
TEST_F(ClanRaidsAndWars, TheTotalRankingNumbersMembersByPointsKeepingTheServersOrderForTies)
{
    // The IDs follow the order of insertion from 1, since the size is read after push_back. Points
    // of 5, 9, 5 and 0 thus belong to members 1, 2, 3 and 4.
    std::vector<Shared<ClanMemberData>> members;
    for (const int points : {5, 9, 5, 0})
    {
        members.push_back(MakeShared<ClanMemberData>());
        members.back()->RaidTotalPoint = points;
        members.back()->ID = members.size();
    }
    const auto ranked = PopupClanRaidTotalRanking::Ranked(members);
    std::vector<std::pair<uint64_t, int>> order;
    for (const auto& member : ranked)
        order.emplace_back(member->ID, member->Rank);
    // Member 2 leads with 9. Members 1 and 3 tie at 5 and keep the order in which they came, so
    // the sort has to be stable; they still get the separate ranks 2 and 3, and the member without
    // points is listed last.
    EXPECT_EQ(order, (std::vector<std::pair<uint64_t, int>>{{2, 1}, {1, 2}, {3, 3}, {4, 4}}));
    // Time that has run out is shown as zero instead of a negative span, and hours go on past a
    // day: 30 hours read "30", not one day and six hours.
    EXPECT_EQ(MainClanRaidPanel::RemainText(TimeSpan(-1, 0, 0)), "00:00:00");
    EXPECT_EQ(MainClanRaidPanel::RemainText(TimeSpan(30, 5, 9)), "30:05:09");
    // An empty list of raids gives a null boss, which is the case that Boss passes on to its
    // callers.
    EXPECT_EQ(MainClanRaidPanel::BossOf(OrderedMap<int, Shared<RaidData>>{}), nullptr);
}

// Follows one war through its week, with the clock moved from the ready day to a battle day and
// then past the battles. Each refusal is checked just before the step that removes its cause: no
// team, wrong grade, too few players, a player who isn't ready, no match.
TEST_F(ClanRaidsAndWars, TheWarAsksForReadyMembersARosterOfTheRightSizeAndAMatchBeforeAnAttack)
{
    const auto [master, member] = FoundWithMember();
    EXPECT_EQ(ErrorOf(RequestClanWarSetReady{.Ready = 1}), "NoSetsSouls") << "no clan war team yet";
    const int soul = DataManager::UserData()->AvailableSouls.begin()->first;
    // One soul is enough for a team; the zeros are its four empty places.
    EXPECT_TRUE(Send(RequestClanWarSetParty{.Cp = 100, .Party = {soul, 0, 0, 0, 0}}).IsSucceeded());
    EXPECT_EQ(Send(RequestClanWarSetReady{.Ready = 1}).Result().SetReady, 1);
    const std::vector<int64_t> both{static_cast<int64_t>(master), static_cast<int64_t>(member)};
    EXPECT_EQ(ErrorOf(RequestClanWarSetting_modifiy{.UserCount = 10, .IncludeUserIds = both}), "InvalidGrade")
        << "a general may not submit the roster";

    As("raider-master");
    // The master needs a team of his own before he can declare himself ready, just as the member
    // did.
    EXPECT_TRUE(Send(RequestClanWarSetParty{.Cp = 100, .Party = {soul, 0, 0, 0, 0}}).IsSucceeded());
    const std::vector<int64_t> masterOnly{static_cast<int64_t>(master)};
    // One ID is too few for this roster while two pass the count, although UserCount says 10 in
    // both requests, so it is the list that gets measured here.
    EXPECT_EQ(ErrorOf(RequestClanWarSetting_modifiy{.UserCount = 10, .IncludeUserIds = masterOnly}),
              "InvalidUserCount");
    EXPECT_EQ(ErrorOf(RequestClanWarSetting_modifiy{.UserCount = 10, .IncludeUserIds = both}), "NoInlcudeUser")
        << "the master is not ready yet";
    Send(RequestClanWarSetReady{.Ready = 1});
    // The same request as the one refused before. Only the master's readiness has changed in
    // between, which makes it the cause of that refusal.
    const auto roster = Send(RequestClanWarSetting_modifiy{.UserCount = 10, .IncludeUserIds = both});
    ASSERT_TRUE(roster.IsSucceeded());
    EXPECT_EQ(roster.Result().WarInclude, 1);
    EXPECT_EQ(ErrorOf(RequestClanWarSetReady{.Ready = 0}), "AlreadyWarInclude") << "the roster holds its members";
    EXPECT_EQ(ErrorOf(RequestClanWarStart{.TargetUserId = 1}), "NoMatchClan") << "a ready day has no battles";
    // A win count of -1 says that there is no match yet, as distinct from 0, a match without wins.
    EXPECT_EQ(Send(RequestClanWarBattleInfo{}).Result().ClanWinCount, -1);

    // From Tuesday to Thursday, the first day on which attacks are possible. The match needs no
    // request of its own here: the list of opponents is simply filled.
    WallClock::Advance(TimeSpan::FromDays(2));
    const auto opponents = Send(RequestClanOppenentUserList{});
    ASSERT_FALSE(opponents.Result().OpponentList.empty());
    const Shared<ClanWarOppenentData> target = opponents.Result().OpponentList.front();
    const int attacks = DataManager::GameSettings().ClanWarAttacks;
    EXPECT_EQ(Send(RequestClanWarBattleInfo{}).Result().UserAtkCount, attacks);
    // Beats one opponent as often as he may be attacked. In every round a wrong token and a
    // premature win are refused first, and the win count must then still equal the number of
    // rounds finished: 0 in the first, 1 in the second.
    for (int attack = 0; attack < target->DefCnt; ++attack)
    {
        const auto start = Send(RequestClanWarStart{.TargetUserId = target->UserId});
        ASSERT_TRUE(start.IsSucceeded());
        EXPECT_EQ(ErrorOf(RequestClanWarEnd{.BattleToken = start.Result().BattleToken + "x", .BattleResult = "win"}),
                  "NotFoundBattle");
        EXPECT_EQ(ErrorOf(RequestClanWarEnd{.BattleToken = start.Result().BattleToken, .BattleResult = "win"}),
                  "NotFoundBattle")
            << "a win the moment the battle starts";
        EXPECT_EQ(Send(RequestClanWarBattleInfo{}).Result().ClanWinCount, attack);
        TestRequests::LetBattleRun();
        EXPECT_TRUE(
            Send(RequestClanWarEnd{.BattleToken = start.Result().BattleToken, .BattleResult = "win"}).IsSucceeded());
    }
    EXPECT_EQ(ErrorOf(RequestClanWarStart{.TargetUserId = target->UserId}), "NotEnoughDefCount");
    const auto info = Send(RequestClanWarBattleInfo{}).Result();
    EXPECT_EQ(info.ClanWinCount, target->DefCnt);
    // Each started attack costs one, and the refused start after the loop costs nothing: with 5
    // attacks and a target that can be beaten 2 times, 3 remain.
    EXPECT_EQ(info.UserAtkCount, attacks - target->DefCnt);

    // Once the battle days are over, the war is in the records.
    WallClock::Advance(TimeSpan::FromDays(3));
    const auto history = Send(RequestClanWarHistory{});
    ASSERT_EQ(history.Result().BattleHistory.size(), 1u);
    // The score is the number of wins times the points for a win from the settings. With 2 wins at
    // 10 points each, the record would hold 20.
    EXPECT_EQ(history.Result().BattleHistory[0]->BattleScore,
              static_cast<uint64_t>(target->DefCnt * DataManager::GameSettings().ClanWarWinPoint));
    EXPECT_EQ(Send(RequestClanWarTeamList{}).Result().WarInclude, 0) << "a new week asks for a new roster";
}

TEST_F(Clans, TheOlderClanBattleHoursStayWithinOneAndTwo)
{
    // Whatever is typed ends up as 1 or 2: "5" is cut down to 2, "0" and "-3" are raised to 1, and
    // text that is no number becomes 1. The last case is too large for a 32-bit int and still
    // counts as too high, giving 2, rather than as unreadable or wrapped around.
    const std::pair<std::string_view, int> cases[] = {{"5", 2},  {"0", 1}, {"2", 2}, {"1", 1},
                                                      {"-3", 1}, {"x", 1}, {"", 1},  {"99999999999", 2}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(ClanBattleHours::Parse(typed), shown) << typed;
    // The same format as the raid's, fed with a span already past and one whose hours, minutes and
    // seconds all need a leading zero.
    EXPECT_EQ(MainClanBattlePanel::RemainText(TimeSpan(-1, 0, 0)), "00:00:00");
    EXPECT_EQ(MainClanBattlePanel::RemainText(TimeSpan(1, 2, 3)), "01:02:03");
}

// Fights the older kind of battle through its windows, from the match to the result, and opens
// them again to see that the member can't fight twice.
TEST_F(Clans, TheOlderClanBattleMatchesFightsOnceEachAndReportsItsEndByTaps)
{
    EnterLobby();
    const auto created = Send(CreateClanRequest{.ClanName = "Oldhold", .EmblemId = 2, .JoinType = 2});
    ASSERT_TRUE(created.IsSucceeded());
    created.Result().Apply();
    EXPECT_EQ(ErrorOf(ClanWarMatchRequest{.LimitTime = 3}), "InvalidParameter");
    ASSERT_TRUE(Send(ClanWarMatchRequest{.LimitTime = 1}).IsSucceeded());
    EXPECT_EQ(ErrorOf(ClanWarMatchRequest{.LimitTime = 1}), "ClanWarAlreadyStart");
    const int soul = DataManager::UserData()->AvailableSouls.begin()->first;
    // The team is stored on the server by the request and then written into the client's records
    // by hand, since the answer isn't applied here. Both sides must hold the same team, or the
    // comparison at the end would find a difference.
    ASSERT_TRUE(Send(SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", {soul, 0, 0, 0, 0}}}}).IsSucceeded());
    const auto team = MakeShared<PartyData>();
    team->SoulIDs = {soul, 0, 0, 0, 0};
    DataManager::UserData()->ArenaParties["1"] = team;

    // The check that no control calls opens the running battle.
    Player.Tap("Clan");
    Player.Wait("MainClanPanel/Bars/MemberTabs");
    ClanTabInfo& page = *ClanOpeners::ClanPanel()->Page(MainClanPanel::ClanTabType::Info)->Owner().Get<ClanTabInfo>();
    // The check is a coroutine, so it is started on the page and its outcome awaited as the window
    // that it opens.
    page.Start(page.CoCheckClanBattle());
    Player.Wait("MainClanBattlePanel/Body/Battle/Footer/Battle");
    Player.RunSeconds(0.5f);
    Shots("clanbattle-window");
    Player.Tap("MainClanBattlePanel/Body/Battle/Footer/Battle");
    Player.Wait("PopupClanwarResult/Buttons/Clan", 400);
    // The battle is really played, and its outcome isn't fixed in advance. Either mark is
    // accepted, as the test is about the report and not about who wins.
    Player.WaitUntil(
        [&] { return Player.IsVisible("PopupClanwarResult/Win") || Player.IsVisible("PopupClanwarResult/Lose"); },
        "the reported result");
    Shots("clanbattle-result");
    Player.Tap("PopupClanwarResult/Buttons/Lobby");
    Player.Wait("Clan", 60);

    const auto info = Send(ClanWarInfoRequest{});
    ASSERT_EQ(info.Result().WarList.size(), 1u) << "the battle was reported";
    Player.Tap("Clan");
    Player.Wait("MainClanPanel/Bars/MemberTabs");
    // The page is looked up again because the battle led out of the clan window and it has been
    // opened anew; the earlier reference must not be relied on.
    ClanTabInfo& again = *ClanOpeners::ClanPanel()->Page(MainClanPanel::ClanTabType::Info)->Owner().Get<ClanTabInfo>();
    again.Start(again.CoCheckClanBattle());
    Player.Wait("MainClanBattlePanel/Body/Battle/List/Battles/ClanBattleListCell");
    Player.RunSeconds(0.5f);
    EXPECT_FALSE(The<Button>("Body/Battle/Footer/Battle").Interactable) << "one battle for each member";
    Shots("clanbattle-fought");
    Player.Tap("MainClanBattlePanel/TopBar/Back");
    EXPECT_FALSE(info.Result().IsStart) << "one battle for each member";
    // The disabled button is only the client's side of the rule. The request is sent as well, to
    // see that the server keeps it too.
    EXPECT_EQ(ErrorOf(ClanWarStartRequest{}), "NotEnoughAtk");
    // Two hours lie beyond the limit of 1 with which the match was made, so the next request for
    // its state finds the time used up.
    WallClock::Set(DateTime::UtcNow() + TimeSpan::FromHours(2));
    EXPECT_GE(static_cast<int>(Send(ClanWarInfoRequest{}).Result().WarStatus), 3) << "settled once the time is up";
    // The real time is restored before the last comparison, so that the loads it makes aren't
    // answered for a time two hours ahead.
    WallClock::Reset();
    ExpectStateMatchesServer(Player);
}

// Sends the end of a battle by hand in three forms, with the same token: too early, with replay
// data that isn't the battle's own, and properly. Only the last may be recorded.
TEST_F(Clans, TheOlderClanBattleBelievesNoWinBeforeItsBattleNorOneNamingAnotherPlayersReplay)
{
    As("old-master");
    ASSERT_TRUE(Send(CreateClanRequest{.ClanName = "Oldkeep", .EmblemId = 2, .JoinType = 2}).IsSucceeded());
    ASSERT_TRUE(Send(ClanWarMatchRequest{.LimitTime = 1}).IsSucceeded());
    const int soul = DataManager::UserData()->AvailableSouls.begin()->first;
    ASSERT_TRUE(Send(SetPartyRequest{.PartyType = "ARENA", .Parties = {{"1", {soul, 0, 0, 0, 0}}}}).IsSucceeded());
    const std::string token = Send(ClanWarStartRequest{}).Result().BattleToken;
    ASSERT_FALSE(token.empty());

    EXPECT_EQ(ErrorOf(ClanWarEndRequest{.BattleToken = token, .ResultClanWar = "win"}), "NotFoundBattle")
        << "a win the moment the battle starts";
    TestRequests::LetBattleRun();
    const std::string seeded = "1.8.8_" + std::string(64, 'A') + "_1";
    // Enough time has passed by now, so this refusal is due to the replay data alone, as its
    // different error shows.
    EXPECT_EQ(ErrorOf(ClanWarEndRequest{.BattleToken = token, .ReplayData = seeded, .ResultClanWar = "win"}),
              "InvalidParameter");
    EXPECT_TRUE(Send(ClanWarInfoRequest{}).Result().WarList.empty()) << "a refusal records nothing";
    // Neither refusal has used up the token, so the honest report still goes through, and the list
    // holds exactly this one battle.
    EXPECT_EQ(ErrorOf(ClanWarEndRequest{.BattleToken = token, .ResultClanWar = "win"}), "");
    EXPECT_EQ(Send(ClanWarInfoRequest{}).Result().WarList.size(), 1u);
}

// Tests the panel's calculations on a season made up here, without opening a window, so the days
// can overlap in a way that shows which phase wins.
TEST_F(Clans, TheClanWarPhaseAndCountdownFollowTheSeasonAndNeverGoNegative)
{
    // Day 3, Wednesday, stands in both lists on purpose, and there the battle takes precedence.
    // Monday is only a ready day, and Sunday, in neither list, counts as closed.
    ClanWarInfo season;
    season.ReadyDay = {1, 2, 3};
    season.BattleDay = {3, 4};
    using State = ClanWarPanel::ClanState;
    EXPECT_EQ(ClanWarPanel::PhaseOf(season, Weekday::Monday), State::Ready);
    EXPECT_EQ(ClanWarPanel::PhaseOf(season, Weekday::Wednesday), State::Battle) << "a battle day before a ready day";
    EXPECT_EQ(ClanWarPanel::PhaseOf(season, Weekday::Sunday), State::Close);
    // From a day upwards only whole days are written, cut off and not rounded: three and a half
    // give "D-3". Below a day the text shows one hour less than the span holds, 5:30:10 becoming
    // "D-04:30:10", while a span under an hour stays at 00 and an expired one is all zeros.
    EXPECT_EQ(ClanWarPanel::CountdownText(TimeSpan::FromDays(3.5)), "D-3");
    EXPECT_EQ(ClanWarPanel::CountdownText(TimeSpan(5, 30, 10)), "D-04:30:10");
    EXPECT_EQ(ClanWarPanel::CountdownText(TimeSpan(0, 20, 0)), "D-00:20:00") << "the last hour";
    EXPECT_EQ(ClanWarPanel::CountdownText(TimeSpan(-3, 0, 0)), "D-00:00:00") << "after the end";
    // A count of -1 is shown as a dash, not as a number.
    EXPECT_EQ(PopupClanWarSetting::CountText(-1), "-");
}

// The war window's header shows the clan's place and how many clans are ranked, also for a new clan below the first
// tier, which the ranking list's rows leave unranked.
TEST_F(Clans, TheClanWarHeaderShowsTheRankAndCountOfEveryClan)
{
    // Opening the window also fills ClanWarPanelInfo, so the reference may be taken only after
    // this call.
    OpenWarOfNewClan();
    const ClanWarInfoData& lobby = *DataManager::UserData()->ClanWarPanelInfo;
    // A tier below 1 is what makes a row of the ranking list show a dash. Without it, the test
    // wouldn't show that the header writes the number all the same.
    ASSERT_LT(lobby.ClanRankTier, 1) << "a new clan";
    ASSERT_GE(lobby.ClanRankCount, 1);
    EXPECT_EQ(Player.Read("Side/Clan/Who/Rank"), std::to_string(lobby.ClanRank));
    EXPECT_EQ(Player.Read("Side/Clan/Who/RankCount"), " / " + std::to_string(lobby.ClanRankCount));
    Shots("clan-war-header");
}

// A player who joins a clan of the development world, whose other members are invented, fights a whole war: they are
// ready with their teams, their master names the roster as the battles begin, and the war is matched and settled.
TEST_F(Clans, AJoinerOfAnInventedClanFightsAWholeWar)
{
    const DateTime tuesday(2027, 1, 5, 10, 0, 0); // A ready day in the sample settings; Thursday is a battle day.
    WallClock::Set(tuesday);
    // The list is copied out of the answer, so the iterator found in it stays valid for the
    // requests below. The search compares the Name of each entry, and a missing clan ends the test
    // before the iterator is used.
    const auto clans = Send(ClanListRequest{.MinIdx = 0, .PagePerCount = 20}).Result().Clans;
    const auto open = std::ranges::find(clans, "Lanternwatch", &ClanListInfoResponse::Name);
    ASSERT_NE(open, clans.end());
    ASSERT_TRUE(Send(ClanJoinRequest{.ClanId = open->ID}).IsSucceeded());
    // The clan lets the player in at once; a request that was merely pending would leave the ID at
    // 0.
    ASSERT_EQ(Send(ClanInfoRequest{}).Result().ClanId, open->ID);

    // A place among the ranked clans, counted from 1 by the window.
    Send(RequestClanWarLobby{}).Result().Apply();
    const ClanWarInfoData& lobby = *DataManager::UserData()->ClanWarPanelInfo;
    EXPECT_GE(lobby.ClanRank, 1);
    EXPECT_LE(lobby.ClanRank, lobby.ClanRankCount);

    const int soul = DataManager::UserData()->AvailableSouls.begin()->first;
    ASSERT_TRUE(Send(RequestClanWarSetParty{.Cp = 4200, .Party = {soul, 0, 0, 0, 0}}).IsSucceeded());
    ASSERT_TRUE(Send(RequestClanWarSetReady{.Ready = 1}).IsSucceeded());
    const uint64_t me = DataManager::UserData()->ID;
    // The player set up only his own team and readiness, so the others in this list must have been
    // made ready by the server. More than two members are required, or the loop would hardly look
    // at anyone else.
    const auto members = Send(RequestClanUserList{}).Result().UserList;
    ASSERT_GT(members.size(), 2u);
    for (const Shared<ClanWarUserData>& member : members)
    {
        EXPECT_EQ(member->isReady, 1) << member->name;
        EXPECT_GT(member->cp, 0) << member->name;
        EXPECT_FALSE(member->listSoulData.empty()) << member->name << "'s team is shown";
    }

    // The clock is set from the fixed Tuesday rather than advanced, so the weekday doesn't depend
    // on how long the requests before took.
    WallClock::Set(tuesday + TimeSpan::FromDays(2));
    const auto battle = Send(RequestClanWarBattleInfo{}).Result();
    EXPECT_FALSE(battle.MatchClanName.empty());
    EXPECT_EQ(battle.ClanWinCount, 0);
    EXPECT_GT(battle.UserAtkCount, 0) << "the player is on the roster";
    // This test never submits a roster, yet the player is included. The roster was therefore named
    // for the clan, with the player at its head.
    const auto setting = Send(RequestClanWarTeamList{}).Result();
    EXPECT_EQ(setting.WarInclude, 1);
    EXPECT_EQ(setting.IncludeUserIds.front(), me) << "the ready player first";
    const auto opponents = Send(RequestClanOppenentUserList{}).Result().OpponentList;
    ASSERT_FALSE(opponents.empty());
    const auto started = Send(RequestClanWarStart{.TargetUserId = opponents.front()->UserId});
    ASSERT_TRUE(started.IsSucceeded());
    TestRequests::LetBattleRun();
    const auto ended = Send(RequestClanWarEnd{.BattleToken = started.Result().BattleToken, .BattleResult = "win"});
    EXPECT_EQ(ended.Result().WinCount, 1);

    WallClock::Set(tuesday + TimeSpan::FromDays(5));
    const auto history = Send(RequestClanWarHistory{}).Result().BattleHistory;
    ASSERT_EQ(history.size(), 1u) << "the war is settled once its battle days are over";
    // Ties the record to the very match seen on the battle day, not just to some war of this clan.
    EXPECT_EQ(history.front()->OtherClanName, battle.MatchClanName);
    WallClock::Reset();
}

// Once the boss has fallen neither a battle nor a sweep can start; the sweep stays in sight, as the best damage does.
TEST_F(Clans, ADefeatedClanRaidBossCanBeNeitherFoughtNorSwept)
{
    Found("Brightwick");
    const auto bosses = Send(ClanRaidInfoRequest{}).Result().ClanRaidInfo;
    ASSERT_FALSE(bosses.empty());
    // Refers to a record owned by bosses, which therefore has to stay alive until the last use of
    // boss.
    const RaidData& boss = *bosses.begin()->second;
    const auto started = Send(ClanRaidStartRequest{.TeamIndex = 1, .RaidID = boss.FindUserID});
    ASSERT_TRUE(started.IsSucceeded());
    ClanRaidEndResultRequest end;
    end.BattleToken = started.Result().BattleToken;
    end.IsWinResult = Enumerations::WinResult::Win;
    // Damage equal to the full health fells the boss with one blow and is still accepted, since it
    // doesn't exceed what the boss has. The array holds the same total as a single entry.
    end.TotalDamage = boss.Proto()->MaxHp;
    end.DamageArray = {static_cast<float>(end.TotalDamage)};
    TestRequests::LetBattleRun();
    ASSERT_TRUE(Send(end).IsSucceeded());

    EnterLobby();
    // The boss is already down when the panel opens, so the buttons must take their state from the
    // data that the panel loads and not from a fight that it watched.
    Navigation::Goto(Enumerations::MainPanelType::ClanRaid);
    Player.Wait("MainClanRaidPanel/Main/Boss/Info/Hp", 60);
    Player.Wait("Actions/Sweep");
    // Looking the button up requires it to exist, and the wait before required it to be visible,
    // so this checks a button that is in sight but closed, not one that is hidden.
    EXPECT_FALSE(The<Button>("Actions/Sweep").Interactable);
    EXPECT_FALSE(The<Button>("Actions/Start").Interactable);
    EXPECT_EQ(Player.Read("Time/Caption"), StringTable::GetString(1020121)) << "the time counts to the next boss";
}

// The clan's own row under the war's ranking lies within the page, its wins and losses in sight, at every shape, and
// stands as broad as the list's rows and as far in, so that on a wide screen its name keeps by its counts as theirs do.
TEST_F(Clans, TheWarRankingsOwnRowFitsItsPage)
{
    OpenWarOfNewClan();
    Player.Tap("MainTabs/Ranking");
    Player.Wait("RankingContents/Mine");
    Player.Wait("RankingContents/List/Clans/ClanRankingListCell");
    // The shapes run from nearly square to very wide: 16:9, 4:3 and about 21:9. After each change
    // of size two frames pass, so that the layout is up to date before anything is measured.
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(1024, 768), std::pair(2560, 1080)})
    {
        Player.Resize(width, height);
        Player.RunFrames(2);
        const Rect page = The<UiRect>("RankingContents").ScreenRect();
        const Rect mine = The<UiRect>("RankingContents/Mine").ScreenRect();
        // A row of the list is found again for every size, because the list may have rebuilt or
        // rearranged its cells for the new width.
        const auto cell = ScreenReader().Find("RankingContents/List/Clans/ClanRankingListCell");
        ASSERT_TRUE(cell) << width;
        const Rect row = cell->Found->Get<UiRect>()->ScreenRect();
        // The overlap with the page is as wide as the row itself only if no part of the row lies
        // outside, to the left or to the right.
        EXPECT_EQ(mine.Intersection(page).Width(), mine.Width()) << width;
        EXPECT_NEAR(mine.Center().x, row.Center().x, 1) << width;
        // No narrower than a row of the list, and no broader than one with the list's margins of 8.
        const float margins = 16 * page.Width() / The<UiRect>("RankingContents").Width();
        // The width is held between two bounds, each with a pixel of tolerance. The margins are
        // converted from layout units to pixels first: on a page 1000 units wide that covers 2000
        // pixels, 16 units become 32.
        EXPECT_GE(mine.Width(), row.Width() - 1) << width;
        EXPECT_LE(mine.Width(), row.Width() + margins + 1) << width;
        for (const char* count : {"Wins", "Losses"})
        {
            // Both counts are looked up inside the own row, since the list's rows have parts of
            // the same names, and each must lie within the page over its full width.
            const Rect shown = Named("RankingContents/Mine").FindDeep(count)->Get<UiRect>()->ScreenRect();
            EXPECT_EQ(shown.Intersection(page).Width(), shown.Width()) << count << ' ' << width;
        }
    }
}
