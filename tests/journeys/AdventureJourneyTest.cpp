/*
 * Plays the adventure mode against the development server, from the lobby through maps,
 * preparation and battle to the result and back. A test opens a screen by taps, reads the numbers
 * it cares about, makes one change and then compares the client's state, the shown text and the
 * requests that the server received. Player drives the interface, DataManager holds the client's
 * state and Game.Server() can be given staged answers, which must be in place before the step that
 * sends the request. Many tests end by comparing the client's state with the server's, so a change
 * made on the client alone would show up there.
 */
#include "adventure/AdventureOpeners.h"
#include "adventure/stages/ChapterClearRewardButton.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/PopupDefeatedTip.h"
#include "adventure/stages/PracticePopup.h"
#include "adventure/stages/PrepareBattleDialog.h"
#include "battle/fighters/BattleControllerBase.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/BattleInfoBase.h"
#include "battle/handoff/NextBattle.h"
#include "battle/model/BattleGroup.h"
#include "battle/view/screen/BattleWindowLinker.h"
#include "core/app/GameInstance.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemData.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "engine/gfx/Sprite.h"
#include "engine/reflect/Json.h"
#include "engine/ui/Image.h"
#include "net/messages/BattleStartMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/StoreMessages.h"
#include "shell/ShellOpeners.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"
#include "tools/driver/OtherPlayer.h"

#include <bit>

namespace
{
// The stage that the button Stage5 of the first chapter prepares on the Easy map. Stage data and
// progress are looked up by this id, while the taps use the button's number.
constexpr int kStage1_5 = 10101051;
constexpr int kStage1_6 = 10101061;
// A kind of item, not the id of a stack, so it goes with Owned, which adds up stacks by their
// ProtoID.
constexpr int kSweepTicket = 232001;
// For waits that span a whole fight. Waits for a scene to open use 30 or 60 instead.
constexpr float kBattleLimit = 300;

// The helpers read the live state at each call and return plain numbers, so a test must store a
// value before the action whose effect it measures.
class AdventureJourney : public LobbyFixture
{
protected:
    // The account can be chosen by a derived fixture, as NewPlayersAdventure does with "new".
    explicit AdventureJourney(std::string account = "veteran") : LobbyFixture(std::move(account)) {}

    static int BattlePoints() { return DataManager::UserData()->BattlePoint.Current; }
    // A stage that is not open yet has no entry and gives null. The boss test relies on this to
    // tell that a stage has been opened.
    static Shared<OpenStageData> Progress(int stageId) { return ValueOr(DataManager::UserData()->OpenStages, stageId); }
    // Adds up the stacks of one kind, since the items are keyed by stack id and a kind may be
    // spread over several. With none owned the result is 0.
    static int Owned(int protoId)
    {
        int count = 0;
        for (const auto& [id, item] : DataManager::UserData()->Items)
            count += item->ProtoID == protoId ? item->Count : 0;
        return count;
    }
    // Goes through the open chapter map to its dialog, so it is called once "Prepare/Start" is on
    // screen.
    static int PreparedStage() { return AdventureOpeners::ChapterMapPanel()->PrepareBattleDialog()->CurrentStageID(); }

    // By real taps: the lobby's adventure button, the first chapter and one of its stages.
    void OpenPreparation(int stageNumber)
    {
        // Each tap waits for the screen that holds the next target. No difficulty is tapped, so
        // the map opens on the one already chosen.
        Player.Tap("Adventure");
        Player.Wait("MainWorldMapPanel/Chapter1");
        Player.Tap("MainWorldMapPanel/Chapter1");
        Player.Wait("MainChapterMapPanel/Stage1");
        // The number is the button's place in the chapter, not a stage id: 5 taps
        // "MainChapterMapPanel/Stage5" and prepares kStage1_5.
        Player.Tap(Format("MainChapterMapPanel/Stage{0}", stageNumber));
        Player.Wait("Prepare/Start");
    }

    // Counts over everything the server still lists as received, not since the last call. A test
    // that expects 1 therefore also says that no earlier step sent such a request.
    int RequestsTo(std::string_view path)
    {
        return static_cast<int>(std::ranges::count(Game.Server().Received(), path, &DevServer::HttpQuery::Path));
    }

    std::string LastBodyTo(std::string_view path)
    {
        // Kept in a local because the iterator below points into it until the body has been copied
        // out.
        const auto received = Game.Server().Received();
        // Searching from the back finds the newest request, which matters where a path is
        // requested more than once.
        const auto last = std::ranges::find(received | std::views::reverse, path, &DevServer::HttpQuery::Path);
        // An empty string means that nothing was sent to the path.
        return last == received.rend() ? std::string() : last->Body;
    }

    // Waits for a button of the result popup, not for a victory. A test that needs a win checks
    // "PopupStageResult_renewal/Victory" itself.
    void WaitForResult() { Player.Wait("PopupStageResult_renewal/Lobby", kBattleLimit); }
};

TEST_F(AdventureJourney, AStageFromTheLobbyAndOnToTheNext)
{
    EnterLobby();
    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Chapter1");
    Shot("adventure-world-map");
    EXPECT_FALSE(Player.IsVisible("MainWorldMapPanel/Chapter2/Lock")) << "every Easy stage is cleared";
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage1");
    Shot("adventure-chapter-map");
    Player.Tap("MainChapterMapPanel/Stage5");
    Player.Wait("Prepare/Start");
    Shot("adventure-preparation");
    EXPECT_EQ(PreparedStage(), kStage1_5);

    Player.Tap("Prepare/HelperTab");
    Player.Tap("Prepare/Helper");
    // The seeded players lend their souls; none is picked.
    Player.Wait("Helpers/List/StageFriendListCell");
    Shot("adventure-helpers");
    Player.Tap("Helpers/Done");
    Player.WaitUntilGone("Helpers/Done");

    // Read before the start is tapped, because the points are already taken when the battle screen
    // appears.
    const int points = BattlePoints();
    const int cost = DataManager::Stages()[kStage1_5]->BattlePoint;
    Player.Tap("Prepare/Start");
    Player.Wait("BattleHudCanvas", 60);
    EXPECT_EQ(BattlePoints(), points - cost);
    // Reads the request as it was sent, so the check covers what the client asked for and not just
    // what it shows.
    const auto start = Json::Read<NetworkMessages::AdventureStartRequest>(LastBodyTo("/adventure/start"));
    EXPECT_EQ(start.FriendNationId, SupportedCountry::UNO) << "no helper";
    // The save counts teams from 0 and the request from 1: index 0 is sent as team 1.
    EXPECT_EQ(start.TeamNumber, GameInstance::GameSave().StageTeamIndex + 1);
    Player.RunSeconds(3);
    Shot("adventure-battle");

    WaitForResult();
    Player.RunSeconds(2);
    Shot("adventure-result");
    // StarCount is a set of bits, one for each star, and not a number of stars. A value of 5 is
    // binary 101 and means two stars, so the bits are counted; popcount takes unsigned types only,
    // hence the cast.
    const int stars = std::popcount(static_cast<unsigned>(Progress(kStage1_5)->StarCount));
    int shown = 0;
    // Compares how many conditions are marked as won, not which ones.
    for (int star = 1; star <= 3; ++star)
        shown += Player.IsVisible(Format("PopupStageResult_renewal/Condition{0}/Won", star)) ? 1 : 0;
    EXPECT_EQ(shown, stars);
    // The level itself depends on the battle's experience, so only the prefix is fixed.
    EXPECT_THAT(Player.Read("PopupStageResult_renewal/Soul1/Level"), testing::StartsWith("Lv."));
    ExpectStateMatchesServer(Player);

    Player.Tap("PopupStageResult_renewal/Next");
    Player.Wait("Prepare/Start", 60);
    EXPECT_EQ(PreparedStage(), kStage1_6);
    Shot("adventure-next-stage");
    Player.RunSeconds(1); // The map rests for a moment after a battle.

    Player.Back();
    Player.WaitUntilGone("Prepare/Start");
    Player.RunSeconds(1); // The map's stage-clear request blocks input while it lasts.
    Player.Back();
    Player.Wait("MainWorldMapPanel/Chapter1");
    Player.Back();
    Player.WaitUntilGone("MainWorldMapPanel");
    EXPECT_TRUE(Player.IsVisible("Adventure"));
    ExpectStateMatchesServer(Player);
}

// Claims the second balloon, then taps it again to show that a taken reward sends no second
// request.
TEST_F(AdventureJourney, AChapterRewardIsClaimedOnce)
{
    EnterLobby();
    OpenPreparation(1);
    Player.Back();
    Player.WaitUntilGone("Prepare/Start");
    // Only a balloon that can be claimed now is lit.
    const auto expectLitWhenClaimable = [] {
        // Two of the three states share the unlit sprite. The lookup below uses at(), so a state
        // missing from this table throws instead of passing unnoticed.
        const std::map<ChapterClearRewardBtnType, std::string> spriteOf = {
            {ChapterClearRewardBtnType::Receive, "chapter_reward_none"},
            {ChapterClearRewardBtnType::PossibleReceive, "chapter_reward_waiting"},
            {ChapterClearRewardBtnType::ImPossibleReceive, "chapter_reward_none"}};
        // Counts the cells by state. A state that no cell has gets no entry, so the callers read
        // it with a default of 0.
        std::map<ChapterClearRewardBtnType, int> seen;
        for (const Ref<Object>& child : AdventureOpeners::ChapterMapPanel()->Owner().FindDeep("Balloons")->Children())
        {
            const Ref<ChapterRewardListCell> cell = child->Get<ChapterRewardListCell>();
            // Children without a reward cell, and inactive ones, are not balloons on screen and
            // would distort the counts.
            if (!cell || !child->IsActive())
                continue;
            const auto& sprite = child->FindDeep("Bg")->Get<Image>()->GetSprite();
            // A missing sprite compares as an empty name, so it fails the check instead of being
            // dereferenced.
            EXPECT_EQ(sprite ? sprite->Name : "", spriteOf.at(cell->State())) << static_cast<int>(cell->State());
            ++seen[cell->State()];
        }
        return seen;
    };
    const auto before = expectLitWhenClaimable();
    // Without a claimable balloon the tap below would prove nothing, so the test stops here.
    ASSERT_GE(ValueOr(before, ChapterClearRewardBtnType::PossibleReceive, 0), 1);
    const int gems = DataManager::UserData()->BonusGem;
    Player.Tap("Rewards/Balloons/Model[1]/Balloon");
    Player.Wait("\"Notice\"");
    Shot("adventure-chapter-reward");
    Player.Back();
    Player.RunSeconds(1);
    EXPECT_EQ(DataManager::UserData()->BonusGem, gems + 100) << "the second reward of the chapter";
    EXPECT_TRUE(Player.IsVisible("Rewards/Balloons/Model[1]/Balloon/Taken"));
    const auto after = expectLitWhenClaimable();
    // Exactly one balloon moves to the taken state: if two were taken before, three are now.
    EXPECT_EQ(ValueOr(after, ChapterClearRewardBtnType::Receive, 0),
              ValueOr(before, ChapterClearRewardBtnType::Receive, 0) + 1)
        << "a taken balloon goes out";
    // This tap must have no effect; the count of 1 below covers both taps.
    Player.Tap("Rewards/Balloons/Model[1]/Balloon");
    Player.RunSeconds(1);
    EXPECT_EQ(RequestsTo("/user/allStageRewards"), 1);
    ExpectStateMatchesServer(Player);
}

TEST_F(AdventureJourney, ThreeSweeps)
{
    EnterLobby();
    OpenPreparation(5);
    // Tickets, remaining sweeps and points are read before the popup opens, as the sweep changes
    // all three.
    const int tickets = Owned(kSweepTicket);
    const int sweepsLeft = Progress(kStage1_5)->SweepCount;
    const int points = BattlePoints();
    Player.Tap("Prepare/Sweep");
    Player.Wait("SweepCount/Sweep");
    // The count starts at 1, so two taps on plus make the three sweeps that the result text names.
    Player.Tap("SweepCount/Plus");
    Player.Tap("SweepCount/Plus");
    Shot("adventure-sweep-count");
    Player.Tap("SweepCount/Sweep");
    Player.Wait("SweepResult/\"Sweeps: 3\"");
    Player.RunSeconds(2);
    EXPECT_EQ(Player.Read("SweepResult/Before"), Format("Lv.{0}", DataManager::UserData()->AccountLevel));
    EXPECT_TRUE(Player.IsVisible("SweepResult/Soul5/Level"));
    Shot("adventure-sweep-result");
    // One ticket, one remaining sweep and the stage's points go for every sweep, so three sweeps
    // take three times each.
    EXPECT_EQ(Owned(kSweepTicket), tickets - 3);
    EXPECT_EQ(Progress(kStage1_5)->SweepCount, sweepsLeft - 3);
    EXPECT_EQ(BattlePoints(), points - 3 * DataManager::Stages()[kStage1_5]->BattlePoint);
    ExpectStateMatchesServer(Player);
}
TEST_F(AdventureJourney, SweepTicketsBoughtInTheStoreCountWhenItCloses)
{
    constexpr int kTenTicketsForGems = 41;
    EnterLobby();
    OpenPreparation(5);
    const int tickets = Owned(kSweepTicket);
    Player.Tap("Prepare/Sweep");
    Player.Wait("SweepCount/Sweep");
    Player.Tap("SweepCount/Shop");
    Player.Wait("GeneralShopPanel/Products");
    // The purchase is sent directly instead of through the shop's buttons, with the shop open over
    // the sweep popup. The sweep popup thus has to notice the new tickets when it returns to view.
    const auto bought = Send(NetworkMessages::ShopBuyRequest{.ItemID = kTenTicketsForGems});
    ASSERT_TRUE(bought.IsSucceeded());
    // A request sent by hand does not change the client's state by itself here; applying the
    // answer adds the tickets that the next line counts.
    bought.Result().Apply();
    ASSERT_EQ(Owned(kSweepTicket), tickets + 10);
    Player.Back();
    Player.Wait("SweepCount/Sweep");
    Player.RunSeconds(0.5f);
    // Only the owned count after the slash is compared. With 30 tickets before, the text must end
    // in "/40"; the slash keeps a longer number such as 140 from matching.
    EXPECT_TRUE(Player.Read("SweepCount/Tickets/Value").ends_with(Format("/{0}", tickets + 10)))
        << "the ticket count read again";
    ExpectStateMatchesServer(Player);
}

TEST_F(AdventureJourney, TheSweepTicketsReadAsPlainNumbers)
{
    // The grant is made on the server, so the client has to log in again to load it. From 1000 on,
    // a thousands separator would show, which smaller counts could not reveal.
    Game.Server().EditAccounts([](DevServer::Account& account) { account.GrantItem(kSweepTicket, 1000); });
    Game.LogIn();
    EnterLobby();
    OpenPreparation(5);
    const int tickets = Owned(kSweepTicket);
    ASSERT_GE(tickets, 1000);
    Player.Tap("Prepare/Sweep");
    Player.Wait("SweepCount/Sweep");
    // The popup opens with a count of 1, so with exactly 1000 tickets the text ends in "1/1000".
    EXPECT_TRUE(Player.Read("SweepCount/Tickets/Value").ends_with(Format("1/{0}", ToText(tickets))))
        << Player.Read("SweepCount/Tickets/Value");
}

TEST_F(AdventureJourney, ALossShowsTipsThatLeadToTheirScreen)
{
    EnterLobby();
    OpenPreparation(5);
    Player.Tap("Prepare/Start");
    Player.Wait("BattleHudCanvas", 60);
    BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
    // The fighters are killed once the fight runs and the enemy side still has someone left, so
    // that the battle ends as a loss.
    Player.WaitUntil([&] { return battle.IsInBattle() && battle.GetGroup(false).HasRemainder(); }, "the fight", 60);
    // Group true is the player's own side. Felling all of it forces the defeat without depending
    // on the fighters' strength.
    for (const FighterRef& soul : FighterList(battle.GetGroup(true).Controllers))
        soul->ForceDead();
    Player.Wait("PopupDefeatedTip/Go", kBattleLimit);
    Player.RunSeconds(1);
    Shot("adventure-defeat-tips");
    EXPECT_FALSE(Player.IsVisible("PopupStageResult_renewal/Victory"));
    // The expected text comes from the popup's own first tip, as which tips apply depends on the
    // account.
    const auto tip = BattleWindowLinker::Instance()->DefeatedTip()->Tips().at(0);
    EXPECT_EQ(Player.Read("PopupDefeatedTip/Tip/Text"),
              StringTable::GetString(StringConstants::DEFEAT_TIP_NAMES.at(tip)));
    Player.Tap("PopupDefeatedTip/Go");
    Player.WaitUntil([] { return ShellOpeners::HasHub(); }, "the lobby", 60);
    Player.RunSeconds(1);
    EXPECT_FALSE(Player.IsVisible("MainWorldMapPanel")) << "the tip's screen opens in place of the maps";
    ExpectStateMatchesServer(Player);
}

// Works on the client's state alone and asks for tips directly. The added rune is unknown to the
// server, so the two states are not compared.
TEST_F(AdventureJourney, TheRuneTipLooksOnlyAtTheRuneSlotsThatTheSettingsOpen)
{
    UserData& user = *DataManager::UserData();
    // A rune in the bag gives the tip something to suggest.
    auto rune = MakeShared<ItemData>();
    rune->ID = 0x7fff0001;
    rune->ProtoID = 400101;
    rune->Count = 1;
    user.Items[rune->ID] = rune;
    // Builds a team of one from a copy, which leaves the user's own soul as it was. Setting the
    // runes to 0 empties the slots but keeps their number, so level and grade are what differs
    // between the two checks.
    const auto soulAt = [&](int level, int grade) {
        auto soul = MakeShared<BaseSoulData>(*user.AvailableSouls.begin()->second);
        soul->Level = level;
        soul->Grade = grade;
        std::ranges::fill(soul->Runes, 0);
        return std::vector{soul};
    };
    // With no slot to fill, every slot is looked at.
    EXPECT_THAT(PopupDefeatedTip::ApplyingTips(soulAt(1, 1)),
                testing::Not(testing::Contains(Enumerations::DefeatedTip::WEAR_RUNE)));
    // The same empty slots and the same bag as above, but at level 10 and grade 3 a slot counts as
    // open, so the tip appears.
    EXPECT_THAT(PopupDefeatedTip::ApplyingTips(soulAt(10, 3)), testing::Contains(Enumerations::DefeatedTip::WEAR_RUNE));
}

TEST_F(AdventureJourney, PracticeReturnsToItsLevelAndElement)
{
    EnterLobby();
    Player.Tap("PvP");
    Player.Tap("Practice");
    Player.Wait("PracticePopup/Start");
    Player.Tap("PracticePopup/Level");
    // Cleared first, so that the typed digits replace the old level instead of joining it.
    Player.ClearText();
    Player.Type("150");
    Player.PressKey(Key::Enter);
    // The entry is limited to 99. The tap on Down then makes it 98, a value that the end of the
    // test can recognise.
    EXPECT_EQ(Player.Read("PracticePopup/Level"), "99");
    Player.Tap("PracticePopup/Down");
    for (int change = 0; change < 3; ++change)
        Player.Tap("PracticePopup/Element");
    Shot("adventure-practice");
    const auto& practice = *AdventureOpeners::PracticePopup();
    EXPECT_EQ(practice.Elemental(), Enumerations::ElementalType::Water);
    // Counted after the popup is set up and before the start, so the comparison below covers just
    // the way into the battle.
    const int requests = std::ssize(Game.Server().Received());

    Player.Tap("PracticePopup/Start");
    Player.Wait("BattleHudCanvas", 60);
    EXPECT_EQ(std::ssize(Game.Server().Received()), requests) << "a practice asks the server nothing";
    BattleGroup& battle = *BattleManager::Instance()->BattleGroups().at(0);
    Player.WaitUntil([&] { return battle.IsInBattle(); }, "the practice", 30);
    Player.RunSeconds(2);
    Shot("adventure-practice-battle");
    // Ends the practice by hand, since its outcome does not matter here.
    battle.EndBattle(true);
    Player.Wait("PopupBattleDetailInfo", 30);
    Player.Back();
    Player.Wait("PracticePopup/Start", 60);
    EXPECT_EQ(Player.Read("PracticePopup/Level"), "98");
    // The popup is fetched anew, because the reference taken before the battle may belong to one
    // that is gone.
    EXPECT_EQ(AdventureOpeners::PracticePopup()->Elemental(), Enumerations::ElementalType::Water);
}

// Plays the six Normal stages of the first chapter in a row. Clearing the last one must open the
// first area of Hard and nothing beyond it.
TEST_F(AdventureJourney, ABossWinOpensTheNextArea)
{
    constexpr int kNormalBoss = 10101062;
    constexpr int kHardFirst = 10101013;
    EnterLobby();
    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Normal");
    Player.Tap("MainWorldMapPanel/Normal");
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage1");
    EXPECT_EQ(Player.Read("MainChapterMapPanel/Difficulty"), "Normal");
    Player.Tap("MainChapterMapPanel/Stage1");
    // Five rounds end with Next, which leads to the following preparation. The sixth leaves the
    // loop right after the start, because the popup for the new area is awaited there in place of
    // the result.
    for (int stage = 1; stage <= 6; ++stage)
    {
        Player.Wait("Prepare/Start", 60);
        Player.RunSeconds(1);
        Player.Tap("Prepare/Start");
        if (stage == 6)
            break;
        WaitForResult();
        // A loss stops the test at the stage where it happened, which the message names.
        ASSERT_TRUE(Player.IsVisible("PopupStageResult_renewal/Victory")) << "stage " << stage;
        EXPECT_FALSE(Player.IsVisible("PopupUnlockArea"));
        Player.Tap("PopupStageResult_renewal/Next");
    }
    Player.Wait("PopupUnlockArea/Burst", kBattleLimit);
    Player.RunSeconds(1);
    Shot("adventure-new-area");
    EXPECT_TRUE(Progress(kNormalBoss)->IsCleared);
    // The entry exists as soon as the stage is open, even though it has not been played.
    EXPECT_NE(Progress(kHardFirst), nullptr);
    // A tap on a bare screen position, as the popup closes without a named button.
    Player.Tap(Vec2{640, 600});
    Player.WaitUntilGone("PopupUnlockArea");
    ExpectStateMatchesServer(Player);

    Player.Tap("PopupStageResult_renewal/WorldMap");
    Player.Wait("MainWorldMapPanel/Hard", 60);
    Player.Tap("MainWorldMapPanel/Hard");
    EXPECT_FALSE(Player.IsVisible("MainWorldMapPanel/Chapter1/Lock")) << "the next area is open";
    // The second chapter must stay locked, which shows that a single area was opened.
    EXPECT_TRUE(Player.IsVisible("MainWorldMapPanel/Chapter2/Lock"));
}

TEST_F(AdventureJourney, RepeatSwitchedOnWithoutPointsIsSavedOff)
{
    EnterLobby();
    OpenPreparation(5);
    Player.Tap("Prepare/Start");
    WaitForResult();
    Player.RunSeconds(2);
    // Short of points now, as if they had been spent elsewhere.
    DataManager::UserData()->BattlePoint.Current = 0;
    // Switching repeat on after the points are gone must both save it as off and start nothing.
    Player.Tap("PopupStageResult_renewal/Repeat");
    Player.RunSeconds(1);
    EXPECT_FALSE(GameInstance::GameSave().RepeatBattle);
    // The one request is the start of the battle that was just played.
    EXPECT_EQ(RequestsTo("/adventure/start"), 1) << "no restart without points";
}

TEST_F(AdventureJourney, AHelperPickedFromTheListJoinsTheBattle)
{
    EnterLobby();
    OpenPreparation(5);
    // A second player of the development server, who starts as the player did, lends one of their souls.
    const uint64_t lender = OtherPlayer::SignUp(Game);
    Shared<BaseSoulData> lent;
    for (const auto& [id, soul] : DataManager::UserData()->AvailableSouls)
    {
        // Souls that are away on an adventure are passed over. If several fit, the last one is
        // taken.
        if (soul->HasSoul() && !soul->IsAdventure())
            lent = soul;
    }
    ASSERT_NE(lent, nullptr);
    std::string souls;
    // Offers the same soul under each key from 0 to 6. Doubled braces print as one, so key 1 adds
    // a comma and then "1": {"skinId": ...}; key 0 has no comma before it.
    for (int job = 0; job <= 6; ++job)
        souls += Format(R"({0}"{1}": {{"skinId": {2}, "level": {3}, "grade": {4}}})", job == 0 ? "" : ", ", job,
                        lent->ProtoID, lent->Level, lent->Grade);
    // Staged before the helper tab is opened, so that the list request meets this answer. The
    // three braces around {1} print one brace, the souls and the closing brace.
    Game.Server().Stage(
        "/friend/soulList",
        {DevServer::Fault::Answer,
         Format(R"({{"friend": [{{"friendId": {0}, "name": "Lender", "nationId": 410, "soulInfos": {{{1}}}}}],
                                    "recommend": []}})",
                lender, souls)});
    Player.Tap("Prepare/HelperTab");
    Player.Tap("Prepare/Helper");
    Player.Wait("Helpers/List/StageFriendListCell");
    Shot("adventure-helper-list");
    Player.Tap("Helpers/List/StageFriendListCell");
    Player.Tap("Helpers/Done");
    Player.Wait("Prepare/Helper/Owner");
    EXPECT_EQ(Player.Read("Prepare/Helper/Owner"), "Lender");
    Shot("adventure-helper-card");

    Player.Tap("Prepare/Start");
    Player.Wait("BattleHudCanvas", 60);
    const auto start = Json::Read<NetworkMessages::AdventureStartRequest>(LastBodyTo("/adventure/start"));
    EXPECT_EQ(start.FriendUserID, lender);
    EXPECT_EQ(start.FriendSoulProtoID, lent->ProtoID);
    // The counterpart of the first test, where UNO stands for a start without a helper.
    EXPECT_NE(start.FriendNationId, SupportedCountry::UNO);
    // Gives null when the pending battle is not of this type, which is why it is checked before
    // use.
    const auto* battle = NextBattle::As<StageBattleInfo>();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->FriendData, nullptr) << "the start's answer brings the helper";
}

TEST_F(AdventureJourney, RepeatUsesOneTicketWhenPointsRunOutAndGoesOn)
{
    constexpr int kTicket = 204001;
    EnterLobby();
    OpenPreparation(5);
    Player.Tap("Prepare/Points/Tickets");
    Player.Tap("Prepare/Repeat");
    // The two taps are toggles, so this makes sure that they left both options on.
    ASSERT_TRUE(GameInstance::OptionSave().IsAutoBPTicketUse);
    ASSERT_TRUE(GameInstance::GameSave().RepeatBattle);
    Player.Tap("Prepare/Start");
    Player.Wait("BattleHudCanvas", 60);
    // Read during the first battle, before its end uses a ticket.
    const int tickets = Owned(kTicket);
    // The battle leaves the player short of points, and the ticket refills them.
    Game.Server().Stage(
        "/adventure/end",
        {DevServer::Fault::Answer,
         R"({"battlePoint": {"cur": 5, "max": 158, "interval": 300, "remainTime": 300, "produce": 1}})"});
    // The staged end answer leaves 5 points, so the restart must first use a ticket.
    WaitForResult();
    // The second start request is the proof of the restart. The ticket has to be used before it,
    // so the counts below can be read at once.
    Player.WaitUntil([&] { return RequestsTo("/adventure/start") == 2; }, "the restart", 30);
    EXPECT_EQ(RequestsTo("/item/use"), 1);
    EXPECT_EQ(Owned(kTicket), tickets - 1);
    const auto use = Json::Read<NetworkMessages::ItemUseRequest>(LastBodyTo("/item/use"));
    EXPECT_EQ(use.UseCount, 1);
    Player.Wait("BattleHudCanvas", 60);
    EXPECT_TRUE(GameInstance::GameSave().RepeatBattle) << "it goes on repeating";
    // Switched off so that the battle now running does not start a third one.
    GameInstance::GameSave().RepeatBattle = false;
    ExpectStateMatchesServer(Player);
}

// Reuses the helpers on the "new" account, whose second chapter is still locked.
class NewPlayersAdventure : public AdventureJourney
{
protected:
    // The lessons that lead a new player to this stage have their own tests.
    NewPlayersAdventure() : AdventureJourney("new") { SeeEveryLesson(); }
};

// Plays two stages: the account level stays the same after the first and must have risen after the
// second.
TEST_F(NewPlayersAdventure, TheFirstWinRaisesTheAccountLevel)
{
    EnterLobby();
    const int level = DataManager::UserData()->AccountLevel;
    Player.Tap("Adventure");
    Player.Wait("MainWorldMapPanel/Chapter1");
    EXPECT_TRUE(Player.IsVisible("MainWorldMapPanel/Chapter2/Lock"));
    Player.Tap("MainWorldMapPanel/Chapter1");
    Player.Wait("MainChapterMapPanel/Stage1");
    EXPECT_FALSE(Player.IsVisible("MainChapterMapPanel/Stage2/Stars2/Star1"));
    Player.Tap("MainChapterMapPanel/Stage1");
    Player.Wait("Prepare/Start");
    Shot("adventure-new-preparation");
    Player.Tap("Prepare/Start");
    WaitForResult();
    EXPECT_EQ(DataManager::UserData()->AccountLevel, level) << "not enough experience yet";
    // The souls rose from level 1, and the statistics show them as the result does.
    Player.Wait("PopupStageResult_renewal/Soul1/LevelUp");
    // Kept as text before the details open, so both screens can be compared without knowing the
    // level that the battle gave.
    const std::string raised = Player.Read("PopupStageResult_renewal/Soul1/Level");
    EXPECT_NE(raised, "Lv.1");
    Player.Tap("PopupStageResult_renewal/Details");
    Player.Wait("PopupBattleDetailInfo/Player");
    EXPECT_EQ(Player.Read("PopupBattleDetailInfo/Player/Level[0]"), raised);
    Shot("adventure-new-statistics");
    Player.Back();
    Player.WaitUntilGone("PopupBattleDetailInfo");
    Player.Tap("PopupStageResult_renewal/Next");
    Player.Wait("Prepare/Start", 60);
    Player.RunSeconds(1);
    Player.Tap("Prepare/Start");
    // The long limit covers the whole second battle, as the level popup is the next thing awaited
    // after the start.
    Player.Wait("PopupAccountLevelUp/Caption", kBattleLimit);
    Player.RunSeconds(2);
    Shot("adventure-level-up");
    EXPECT_GT(DataManager::UserData()->AccountLevel, level);
    Player.Tap(Vec2{640, 600});
    Player.WaitUntilGone("PopupAccountLevelUp");
    Shot("adventure-new-result");
    ExpectStateMatchesServer(Player);
}
} // namespace
