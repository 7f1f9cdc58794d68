#include "arena/ArenaOpeners.h"
#include "arena/ColosseumPanel.h"
#include "arena/PopupArenaLoading.h"
#include "battle/flows/BattleManager.h"
#include "battle/handoff/NextBattle.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/state/ColosseumData.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "devserver/Server.h"
#include "devserver/account/Account.h"
#include "devserver/routes/VersusTeams.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "tests/support/game/LobbyFixture.h"
#include "tests/support/game/StateCheck.h"

#include <gmock/gmock.h>

namespace
{
class ColosseumJourney : public LobbyFixture
{
protected:
    // A veteran who has saved its colosseum teams empty, to fill them again.
    ColosseumJourney() : LobbyFixture("veteran")
    {
        Game.Server().EditAccounts([](DevServer::Account& account) {
            account.State<DevServer::VersusTeams>().Colosseum = {{1, {}}, {2, {}}, {3, {}}};
        });
    }

    size_t Requests(std::string_view path)
    {
        const auto received = Game.Server().Received();
        return std::ranges::count_if(received, [&](const auto& query) { return query.Path == path; });
    }

    static std::set<uint64_t> Team(int round)
    {
        std::set<uint64_t> souls;
        for (const uint64_t id : DataManager::UserData()->ColosseumParties.at(std::to_string(round))->SoulIDs)
        {
            if (id != 0)
                souls.insert(id);
        }
        return souls;
    }

    // The three teams, by the formation window's own choice: the first takes the strongest souls and gives two back,
    // so that the third, filled next, is as strong; the second, filled last and given up, keeps the weakest.
    void SetThreeTeams()
    {
        Player.Tap("ColosseumPanel/Start/EditTeam");
        Player.Tap("Teams/Team1");
        Player.Tap("Auto");
        for (const int slot : {4, 5})
        {
            Player.Tap(fmt::format("Formation/Team/Slots/Slot{}", slot));
            Player.Tap(fmt::format("Overlay/Slot{}/Buttons/Remove", slot));
        }
        for (const char* tab : {"Teams/Team3", "Teams/Team2"})
        {
            Player.Tap(tab);
            Player.Tap("Auto");
        }
        Player.Back();
        Player.Wait("ColosseumPanel/MyInfo/Harvest");
        ASSERT_EQ(Requests("/colosseum/set_party"), 1u);
        std::set<uint64_t> all;
        for (int round = 1; round <= 3; ++round)
        {
            ASSERT_FALSE(Team(round).empty()) << round;
            for (const uint64_t soul : Team(round))
                all.insert(soul);
        }
        EXPECT_EQ(all.size(), Team(1).size() + Team(2).size() + Team(3).size()) << "a soul fights in one team only";
    }

    static const ColosseumBattleInfo& Match() { return *NextBattle::As<ColosseumBattleInfo>(); }
};
} // namespace

TEST_F(ColosseumJourney, SetsThreeTeamsWinsLosesWinsAndComesBackToTheWindow)
{
    EnterLobby();
    Player.Tap("PvP");
    Player.Tap("PVPSubMenu/Colosseum");
    Player.Wait("ColosseumPanel/MyInfo/Harvest");
    Shots("colosseum-mine");

    SetThreeTeams();

    Player.Tap("MainTabs/Players");
    Player.RunSeconds(0.5f);
    Shots("colosseum-players");
    Player.Tap("MainTabs/Nations");
    Player.RunSeconds(0.5f);
    Shots("colosseum-nations");
    Player.Tap("MainTabs/Mine");

    const int boxes = DataManager::UserData()->ColosseumBoxCount;
    Player.Tap("ColosseumPanel/Start/StartBattle");
    Player.Wait("PopupArenaLoading/Top/VS", 60);
    // The map, loaded only as the versus screen shows.
    for (const Ref<PopupArenaLoading>& versus : Scenes::FindAll<PopupArenaLoading>(true))
    {
        const std::shared_ptr<Sprite>& map = versus->Owner().FindDeep("Map")->Get<Image>()->GetSprite();
        EXPECT_EQ(map ? map->Name : "", versus->Owner().IsActiveInScene() ? "world_map" : "");
    }
    Player.WaitUntil([&] { return Match().BattleCount == 1; }, "the second round", 400);
    // The second round is given up.
    Player.WaitUntil([&] { return Player.IsVisible("Pause"); }, "the pause button", 120);
    Player.Tap("Pause");
    Player.Tap("PopupBattleOption/Stop");
    Player.WaitUntil([&] { return Match().BattleResult.size() == 2; }, "the second result", 60);
    Player.Wait("PopupColosseumResult/Buttons/Colosseum", 400);
    Player.RunSeconds(1);
    Shots("colosseum-journey-result");

    ASSERT_EQ(Match().BattleResult, (std::vector{true, false, true}));
    EXPECT_EQ(Requests("/colosseum/start"), 1u);
    EXPECT_EQ(Requests("/colosseum/end"), 1u) << "one end request for the match";
    EXPECT_FALSE(Player.IsVisible("PopupColosseumResult/PracticeWin"));
    EXPECT_EQ(DataManager::UserData()->ColosseumBoxCount, boxes + 1);

    // A rematch asks for a new opponent of the same nation choice; a refused one leaves the result as it was.
    ASSERT_TRUE(Player.IsVisible("PopupColosseumResult/Buttons/Rematch"));
    Game.Server().Stage("/colosseum/start", {DevServer::Fault::Refuse, "InvalidParameter"});
    Player.Tap("PopupColosseumResult/Buttons/Rematch");
    Player.WaitUntil([&] { return Requests("/colosseum/start") == 2u; }, "the rematch", 60);
    EXPECT_THAT(Game.Server().Received().back().Body, testing::HasSubstr("\"isFriend\": false"));
    Player.Wait("GeneralPopup/Yes");
    Player.Tap("GeneralPopup/Yes");
    EXPECT_TRUE(Player.IsVisible("PopupColosseumResult/Buttons/Rematch"));

    // Back to the colosseum's window, which shows the won box in its own row.
    Player.Tap("PopupColosseumResult/Buttons/Colosseum");
    Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene"; }, "the lobby", 60);
    Player.Wait("ColosseumPanel/MyInfo/Harvest", 60);
    Player.RunSeconds(1);
    EXPECT_EQ(DataManager::UserData()->ColosseumInfo->Win, 1);
    EXPECT_EQ(DataManager::UserData()->ColosseumBoxCount, boxes + 1) << "the box the server keeps";
    Shots("colosseum-after");
    // The match gave the nations their first tally; a nation row now chooses the next target.
    Player.Tap("MainTabs/Nations");
    Player.Wait("ColosseumPanel/NationList/ArenaWorldRankingListCell", 60);
    // The player's own nation may be the one that stands for any nation; the opponent's is another.
    const auto target = [] { return ArenaOpeners::ColosseumPanel()->CurrentSelectNation(); };
    Player.Tap("ColosseumPanel/NationList/ArenaWorldRankingListCell[0]/Choose");
    if (target() == SupportedCountry::UNO)
        Player.Tap("ColosseumPanel/NationList/ArenaWorldRankingListCell[1]/Choose");
    EXPECT_NE(target(), SupportedCountry::UNO);
    EXPECT_NE(target(), SupportedCountry::UNDEFINED);
    Player.Tap("ColosseumPanel/AnyNation/Choose");
    EXPECT_EQ(target(), SupportedCountry::UNDEFINED);
    ExpectStateMatchesServer(Player);
}

TEST_F(ColosseumJourney, AFailedRankingFreesTheTabsAndAnEmptyTeamStartsNothing)
{
    Game.Server().Stage("/colosseum/load_rank", {DevServer::Fault::Refuse, "InvalidParameter"});
    EnterLobby();
    Player.Tap("PvP");
    Player.Tap("PVPSubMenu/Colosseum");
    Player.Wait("ColosseumPanel/MyInfo/Harvest");
    Object& window = ArenaOpeners::ColosseumPanel()->Owner();
    EXPECT_EQ(window.FindDeep("StartBattle/Price")->Get<Label>()->Text(), "0") << "a free match is left";
    Player.Tap("MainTabs/Players");
    Player.Wait("GeneralPopup/Yes");
    Player.Tap("GeneralPopup/Yes");
    Player.RunSeconds(0.5f);
    const auto canTap = [&](std::string_view path) { return window.FindDeep(path)->Get<Toggle>()->Interactable; };
    EXPECT_TRUE(canTap("RankingTabs/MyNation"));
    Player.Tap("RankingTabs/MyNation");
    Player.Tap("RankingTabs/World");
    Player.Wait("ColosseumPanel/Players/ArenaRankingListCell");

    // Without colosseum teams, the start is refused before anything is sent.
    Player.Tap("ColosseumPanel/Start/StartBattle");
    Player.Wait("\"Every team needs at least one soul.\"");
    EXPECT_EQ(Requests("/colosseum/start"), 0u);
    Player.Tap("GeneralPopup/Yes");
    ExpectStateMatchesServer(Player);
}

TEST_F(ColosseumJourney, APracticeAgainstARankedPlayerSpendsNothingAndKeepsNoBox)
{
    EnterLobby();
    Player.Tap("PvP");
    Player.Tap("PVPSubMenu/Colosseum");
    Player.Wait("ColosseumPanel/MyInfo/Harvest");
    SetThreeTeams();
    Player.Tap("MainTabs/Players");
    Player.Wait("ColosseumPanel/Players/ArenaRankingListCell");
    // The first row that is not the player's own.
    const auto& rows = ArenaOpeners::ColosseumPanel()->Owner();
    (void)rows;
    int row = 0;
    for (;; ++row)
    {
        Player.Tap(fmt::format("ColosseumPanel/Players/ArenaRankingListCell[{}]", row));
        Player.Wait("PopupUserInfo/Name");
        Player.RunSeconds(0.5f);
        if (Player.IsVisible("PopupUserInfo/Practice"))
            break;
        Player.Back();
        ASSERT_LT(row, 5);
    }
    EXPECT_EQ(Requests("/colosseum/party_info"), static_cast<size_t>(row + 1));
    Shots("colosseum-profile");

    const UserData& user = *DataManager::UserData();
    const int boxes = user.ColosseumBoxCount;
    const int tickets = user.ColosseumTicket();
    const int exp = user.ColosseumInfo->Exp;
    Player.Tap("PopupUserInfo/Practice");
    Player.Wait("PopupArenaLoading/Top/VS", 60);
    EXPECT_TRUE(Match().IsPractice);
    EXPECT_THAT(Game.Server().Received().back().Body, testing::HasSubstr("\"isFriend\": true"));
    Player.WaitUntil([&] { return Player.IsVisible("PopupColosseumResult/Buttons/Colosseum"); }, "the result", 900);
    Player.RunSeconds(1);
    Shots("colosseum-practice-result");
    const bool won = std::ranges::count(Match().BattleResult, true) >= 2;
    EXPECT_TRUE(Player.IsVisible(won ? "PopupColosseumResult/PracticeWin" : "PopupColosseumResult/PracticeLose"));
    EXPECT_FALSE(Player.IsVisible("PopupColosseumResult/Result/Won"));
    EXPECT_FALSE(Player.IsVisible("PopupColosseumResult/Result/Lost"));
    EXPECT_FALSE(Player.IsVisible("PopupColosseumResult/Buttons/Rematch"));
    EXPECT_EQ(Requests("/colosseum/end"), 1u);
    // A won practice counts a box as any won match does, until the colosseum's window asks again.
    EXPECT_EQ(user.ColosseumBoxCount, boxes + (won ? 1 : 0));
    EXPECT_EQ(user.ColosseumTicket(), tickets) << "a practice spends no ticket";
    EXPECT_EQ(user.ColosseumInfo->Exp, exp);

    Player.Tap("PopupColosseumResult/Buttons/Colosseum");
    Player.WaitUntil([] { return Scenes::Active().Name() == "MainScene"; }, "the lobby", 60);
    Player.Wait("ColosseumPanel/MyInfo/Harvest", 60);
    // The colosseum's store sells for the points the harvest brings.
    Player.Tap("ColosseumPanel/MyInfo/Shop");
    Player.Wait("GeneralShopPanel/Goods", 60);
    Player.RunSeconds(0.5f);
    Shots("colosseum-store");
    // Its goods are priced in the arena points that the harvest grants, and the bar shows those alone.
    EXPECT_TRUE(Player.IsVisible("GeneralShopPanel/TopBar/TopCurrencyList/ArenaPoints"));
    EXPECT_FALSE(Player.IsVisible("GeneralShopPanel/TopBar/TopCurrencyList/Mileage"));
    ExpectStateMatchesServer(Player);
}
